#include "commands/image_commands.h"

#include <iostream>

#include "documents/assignments.h"
#include "documents/document_forms.h"
#include "documents/image_diff.h"
#include "documents/image_document.h"
#include "formats/json_reader.h"
#include "input/input_files.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "output/safe_output.h"
#include "values/element_path.h"
#include "values/element_values.h"
#include "values/families.h"

namespace kavrel::tool {
namespace {

constexpr int kImagesDiffer = 1;

struct DumpOptions {
  std::string image;
  std::string csvFamily;
  std::string output;
  std::string format;
  bool showSecrets = false;
};

struct ApplyOptions {
  std::string image;
  std::string document;
  std::string output;
  bool truncate = false;
  bool acceptRewritten = false;
};

struct GetOptions {
  std::string image;
  std::string path;
  bool showSecrets = false;
};

struct SetOptions {
  std::string image;
  std::vector<std::string> assignments;
  std::string output;
  bool truncate = false;
};

struct DiffOptions {
  std::string imageA;
  std::string imageB;
  bool showSecrets = false;
};

const char* const kTruncateHelp =
    "store the low bits of a number that does not fit, the first bytes of a text that is too long";

// The edits of set and apply: a value too large for its element names --truncate, which
// these commands take.
template <class Edit>
void OfferingTruncate(Edit edit) {
  try {
    edit();
  } catch (const DoesNotFit& failure) {
    throw Failure(std::string(failure.what()) + "; --truncate keeps " + failure.kept());
  }
}

void RunDump(const DumpOptions& options) {
  CheckOutput(options.output.empty() ? "-" : options.output, {options.image});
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
  CheckStandardInputOnce({options.image, options.document});
  CheckOutput(options.output, {options.document});
  LoadImageFile(options.image);
  OfferingTruncate([&] {
    ApplyDocumentBytes(ReadFile(options.document),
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
      masked += element.secret && (path.element == nullptr || path.element == &element) ? 1 : 0;
    }
  }
  if (masked == 1 && path.element != nullptr) {
    std::cerr << "kavrel: " << options.path << " is a secret, shown as null; --show-secrets shows it\n";
  } else if (masked > 0) {
    std::cerr << "kavrel: " << masked << " secrets of " << path.family->key
              << " are shown as null; --show-secrets shows them\n";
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
  return report.empty() ? kSucceeded : kImagesDiffer;
}

void AddDump(CLI::App& app, Run& chosen) {
  auto options = std::make_shared<DumpOptions>();
  CLI::App* dump = app.add_subcommand(
      "dump", "Writes every family of an E2 image as JSON or as a workbook, or one slotted family as CSV.");
  dump->add_option("IMAGE", options->image, "E2 image file (32768 bytes)")->required();
  dump->add_option("--csv", options->csvFamily, "write this slotted family as CSV instead (channels, labels, ...)");
  dump->add_flag("--show-secrets", options->showSecrets, "show the pins record's PINs and codes instead of null");
  AddOutputOption(dump, options->output, "write to this file instead of standard output");
  dump->add_option("--format", options->format,
                   "json, or xlsx for a workbook of one sheet per family (the default for -o FILE.xlsx)")
      ->check(CLI::IsMember({"json", "xlsx"}));
  dump->footer(
      "Texts are JSON strings, one character per byte (U+0001 to U+00FF, escaped \\u00XX where not printable);\n"
      "bytes after a text's first zero are not shown and stay in the image through apply.\n"
      "A workbook keeps texts as text cells in text columns, so that a spreadsheet program keeps 007 as it is;\n"
      "CSV writes every text in quotes.\n"
      "Examples:\n  kavrel dump radio.bin > radio.json\n  kavrel dump radio.bin --csv channels > channels.csv\n"
      "  kavrel dump radio.bin -o plan.xlsx");
  Choose(dump, chosen, [options] {
    RunDump(*options);
    return kSucceeded;
  });
}

void AddApply(CLI::App& app, Run& chosen) {
  auto options = std::make_shared<ApplyOptions>();
  CLI::App* apply =
      app.add_subcommand("apply", "Applies a JSON document (all of it or any part) or a CSV onto an E2 image.");
  apply->add_option("IMAGE", options->image, "E2 image file to start from")->required();
  apply
      ->add_option("DOCUMENT", options->document,
                   "JSON document, CSV or workbook (.xlsx); a sheet's first header cell names the family")
      ->required();
  AddOutputOption(apply, options->output, "file to write the edited image to")->required();
  apply->add_flag("--truncate", options->truncate, kTruncateHelp);
  apply->add_flag("--accept-rewritten", options->acceptRewritten,
                  "store texts that look rewritten by a spreadsheet program (0755 as 755, +61 as 61, 3/4 as a date) "
                  "as they stand in the sheet");
  apply->footer(
      "Bits that no element reaches keep their values; null leaves an element as it is.\n"
      "CSV is separated by commas, semicolons or tabs, as its header row is. In CSV and sheets an empty\n"
      "number cell leaves the element, an empty text cell is the empty text.\n"
      "Examples:\n  kavrel apply radio.bin radio.json -o new.bin\n"
      "  echo '{\"channels\": {\"7\": {\"TXFrequency\": 14300000}}}' > edit.json\n"
      "  kavrel apply radio.bin edit.json -o new.bin\n"
      "  kavrel apply radio.bin channels.csv -o new.bin\n"
      "  kavrel apply radio.bin plan.xlsx -o new.bin");
  Choose(apply, chosen, [options] {
    RunApply(*options);
    return kSucceeded;
  });
}

void AddGet(CLI::App& app, Run& chosen) {
  auto options = std::make_shared<GetOptions>();
  CLI::App* get = app.add_subcommand("get", "Prints one element, one slot or one family of an E2 image as JSON.");
  get->add_option("IMAGE", options->image, "E2 image file")->required();
  get->add_option("PATH", options->path, "channels[7].RXFrequency, settings.ScanTable3Label, labels[3], ...")
      ->required();
  get->add_flag("--show-secrets", options->showSecrets, "show the pins record's PINs and codes");
  get->footer(
      "Examples:\n  kavrel get radio.bin 'channels[7].RXFrequency'\n  kavrel get radio.bin settings.ScanTable3Label\n"
      "  kavrel get radio.bin 'menulocks[\"ProtectedMenu.RFSettings.NoiseBlanker\"]'\n  kavrel get radio.bin "
      "'channels[7]'");
  Choose(get, chosen, [options] {
    RunGet(*options);
    return kSucceeded;
  });
}

void AddSet(CLI::App& app, Run& chosen) {
  auto options = std::make_shared<SetOptions>();
  CLI::App* set = app.add_subcommand("set", "Sets elements of an E2 image, all or none, and writes the edited image.");
  set->add_option("IMAGE", options->image, "E2 image file to start from")->required();
  set->add_option("ASSIGNMENTS", options->assignments,
                  "PATH=VALUE ... (or one PATH VALUE): the element, such as channels[7].TXFrequency, and a number\n"
                  "(decimal or 0x hex) or a text (UTF-8 characters U+0001 to U+00FF, \\xHH for any byte)")
      ->required();
  KeepTakingOperands(set);
  AddOutputOption(set, options->output, "file to write the edited image to")->required();
  set->add_flag("--truncate", options->truncate, kTruncateHelp);
  set->footer(
      "Examples:\n  kavrel set radio.bin 'channels[7].TXFrequency' 14300000 -o new.bin\n"
      "  kavrel set radio.bin 'channels[7].Mode=2' 'labels[7]=Harbour' -o radio.bin\n"
      "  kavrel set radio.bin settings.ScanTable3Label 'Marine' -o new.bin");
  Choose(set, chosen, [options] {
    RunSet(*options);
    return kSucceeded;
  });
}

void AddDiff(CLI::App& app, Run& chosen) {
  auto options = std::make_shared<DiffOptions>();
  CLI::App* diff = app.add_subcommand(
      "diff",
      "Lists every element that differs between two E2 images, and the bytes outside all elements that differ.");
  diff->add_option("IMAGE_A", options->imageA, "first E2 image")->required();
  diff->add_option("IMAGE_B", options->imageB, "second E2 image")->required();
  diff->add_flag("--show-secrets", options->showSecrets, "show the values of differing PINs and codes");
  diff->footer(
      "Exit status 0 when the images are the same, 1 when they differ.\n"
      "Example:\n  kavrel diff radio.bin new.bin\n"
      "  channels[7].TXFrequency: 14250000 -> 14300000");
  Choose(diff, chosen, [options] { return RunDiff(*options); });
}

}  // namespace

void AddImageCommands(CLI::App& app, Run& chosen) {
  AddDump(app, chosen);
  AddApply(app, chosen);
  AddGet(app, chosen);
  AddSet(app, chosen);
  AddDiff(app, chosen);
}

}  // namespace kavrel::tool
