/*
 * Runs the commands on an E2 image. LoadImageFile puts the image into state shared with the
 * document functions, which is why the dump, edit and TakeImage calls name no image and must come
 * after it; diff instead passes both paths on. Output paths are checked before loading, and an
 * edited image is written only after all edits succeed, so a failing edit never reaches the
 * output.
 */
#include "actions/image_actions.h"

#include <cstddef>
#include <string>

#include "actions/command_output.h"
#include "documents/assignments.h"
#include "documents/document_forms.h"
#include "documents/image_diff.h"
#include "documents/image_document.h"
#include "formats/json_reader.h"
#include "input/input_files.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/warning.h"
#include "output/safe_output.h"
#include "values/element_path.h"
#include "values/element_values.h"
#include "values/families.h"

namespace kavrel::tool {
namespace {

constexpr int kImagesSame = 0;
constexpr int kImagesDiffer = 1;

// The edits of set and apply: a value too large for its element names --truncate, which
// these commands take.
template <class Edit>
void OfferingTruncate(Edit edit) {
  // Only a value that does not fit gains the hint, with what truncation would keep; other failures
  // pass through unchanged.
  try {
    edit();
  } catch (const DoesNotFit& failure) {
    throw Failure(std::string(failure.what()) + "; --truncate keeps " + failure.kept());
  }
}

}  // namespace

void RunDump(const DumpOptions& options) {
  CheckOutput(options.output.empty() ? "-" : options.output, {options.image});
  // An explicit format wins over the file name: json with out.xlsx writes JSON, while an empty
  // format with out.xlsx makes a workbook.
  const bool workbook = options.format == "xlsx" || (options.format.empty() && NamesWorkbook(options.output));
  if (workbook && !options.csvFamily.empty()) {
    throw Failure("--csv " + options.csvFamily + ": a workbook holds every family; leave --csv out");
  }
  if (workbook && (options.output.empty() || IsStandardStream(options.output))) {
    throw Failure("a workbook is a file: name it with -o FILE.xlsx");
  }
  LoadImageFile(options.image);
  if (workbook) {
    WriteOutput(options.output, DumpWorkbook(options.showSecrets, options.output));
    return;
  }
  if (!options.csvFamily.empty()) {
    const Family* family;
    // Caught only to put the option in front, so the message shows which argument named the
    // family.
    try {
      family = &FamilyNamed(options.csvFamily);
    } catch (const Failure& failure) {
      throw Failure("--csv " + options.csvFamily + ": " + failure.what());
    }
    Emit(DumpCsv(*family), options.output);
    return;
  }
  Emit(JsonText(DumpImage(options.showSecrets)), options.output);
}

// set and apply may write the edited image over the image itself (an in-place edit).
void RunApply(const ApplyOptions& options) {
  // Either input may be "-", but standard input can be read only once.
  CheckStandardInputOnce({options.image, options.document});
  // Names only the document; the image is left out because it may be its own output.
  CheckOutput(options.output, {options.document});
  LoadImageFile(options.image);
  OfferingTruncate([&] {
    ApplyDocumentBytes(ReadDocumentFile(options.document),
                       SheetRules{.truncate = options.truncate, .acceptRewritten = options.acceptRewritten},
                       options.document == "-" ? "standard input" : ShownPath(options.document));
  });
  WriteOutput(options.output, AsText(TakeImage()));
}

void RunGet(const GetOptions& options) {
  LoadImageFile(options.image);
  const ElementPath path = ParsePath(options.path);
  Json value;
  if (path.element != nullptr) {
    // A path that names an element without a slot reads slot 0.
    value = DumpElement(*path.family, path.slot.value_or(0), *path.element, options.showSecrets);
  } else if (path.slot) {
    value = DumpSlot(*path.family, *path.slot, options.showSecrets);
  } else {
    value = DumpFamily(*path.family, options.showSecrets);
  }
  WriteOutput("-", JsonText(value));
  // A secret shows as null, which could be taken for its value: say what it is.
  std::size_t masked = 0;
  if (!options.showSecrets) {
    for (const Element& element : path.family->elements) {
      // Counts secret elements in the family's definition, not in its slots: two secret elements
      // in a family of 16 slots give 2. An element path counts at most that one element.
      masked += element.secret && (path.element == nullptr || path.element == &element) ? 1 : 0;
    }
  }
  if (masked == 1 && path.element != nullptr) {
    Warn(options.path + " is a secret, shown as null; --show-secrets shows it");
  } else if (masked > 0) {
    Warn(std::to_string(masked) + " secrets of " + path.family->key + " are shown as null; --show-secrets shows them");
  }
}

void RunSet(const SetOptions& options) {
  CheckOutput(options.output, {});
  LoadImageFile(options.image);
  OfferingTruncate([&] { ApplyAssignments(options.assignments, options.truncate); });
  WriteOutput(options.output, AsText(TakeImage()));
}

int RunDiff(const DiffOptions& options) {
  CheckStandardInputOnce({options.imageA, options.imageB});
  const std::string report = DiffImages(options.imageA, options.imageB, options.showSecrets);
  WriteOutput("-", report);
  // An empty report means that nothing differs, so the text itself decides the return value.
  return report.empty() ? kImagesSame : kImagesDiffer;
}

}  // namespace kavrel::tool
