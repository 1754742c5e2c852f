// kavrel: a command-line host of KavrelDLL. It dumps, edits and restores E2 images and ALE
// maps as JSON and CSV, moving every value through the library's exports.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "commands/fleet.h"
#include "documents/ale_document.h"
#include "documents/assignments.h"
#include "documents/catalog.h"
#include "documents/csv_document.h"
#include "documents/document_text.h"
#include "documents/element_path.h"
#include "documents/element_reference.h"
#include "documents/element_values.h"
#include "documents/image_diff.h"
#include "documents/image_document.h"
#include "documents/json_reader.h"
#include "documents/text_codec.h"
#include "output/failure.h"
#include "output/files.h"
#include "output/messages.h"
#include "output/safe_output.h"
#include "output/suggest.h"

namespace kavrel::tool {
namespace {

constexpr int kBadInput = 2;
constexpr int kImagesDiffer = 1;

std::string FamilyList() {
  std::string list;
  for (const Family& family : Catalog()) {
    list += "  " + family.key + std::string(family.key.size() < 16 ? 16 - family.key.size() : 1, ' ') +
            (family.Slotted() ? std::to_string(family.slots) + " slots: " : "one record: ") + family.description + "\n";
  }
  return list;
}

// Text output goes to standard output unless -o names a file.
void Emit(const std::string& text, const std::string& output) { WriteOutput(output.empty() ? "-" : output, text); }

std::string JsonText(const Json& json) { return json.dump(json.is_structured() ? 2 : -1, ' ', true) + "\n"; }

struct Options {
  std::string image;
  std::string imageB;
  std::string document;
  std::string output;
  std::string path;
  std::vector<std::string> assignments;
  std::string csvFamily;
  bool showSecrets = false;
  bool truncate = false;
  std::string family;
  bool json = false;
  bool markdown = false;
  bool force = false;
};

void RunDump(const Options& options) {
  CheckOutput(options.output.empty() ? "-" : options.output, {options.image});
  LoadImageFile(options.image);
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
void RunApply(const Options& options) {
  CheckStandardInputOnce({options.image, options.document});
  CheckOutput(options.output, {options.document});
  LoadImageFile(options.image);
  const std::string document = ReadDocument(options.document);
  if (LooksLikeCsv(document)) {
    ApplyCsv(document, options.truncate, options.document);
  } else {
    ApplyDocument(ParseJsonDocument(document, options.document), options.truncate, options.document);
  }
  WriteOutput(options.output, AsText(TakeImage()));
}

void RunGet(const Options& options) {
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

void RunSet(const Options& options) {
  CheckOutput(options.output, {});
  LoadImageFile(options.image);
  ApplyAssignments(options.assignments, options.truncate);
  WriteOutput(options.output, AsText(TakeImage()));
}

int RunDiff(const Options& options) {
  CheckStandardInputOnce({options.image, options.imageB});
  const std::string report = DiffImages(options.image, options.imageB, options.showSecrets);
  WriteOutput("-", report);
  return report.empty() ? 0 : kImagesDiffer;
}

void RunElements(const Options& options) {
  CheckOutput(options.output.empty() ? "-" : options.output, {});
  if (options.json || options.markdown) {
    if (!options.family.empty()) {
      throw Failure("family \"" + options.family + "\": --json and --markdown write every family; leave it out");
    }
    Emit(options.json ? JsonText(ElementCatalog()) : ElementReferencePage(), options.output);
    return;
  }
  if (options.family == kAleReferenceKey) {
    Emit(AleItemTable(), options.output);
    return;
  }
  Emit(ElementTable(options.family.empty() ? nullptr : &FamilyNamed(options.family)), options.output);
}

void RunAleDump(const Options& options) {
  CheckOutput(options.output.empty() ? "-" : options.output, {options.image});
  const Json document = DumpAleMap(options.image, options.force);
  Emit(JsonText(document), options.output);
  if (const std::size_t raw = RawEntries(document); raw > 0) {
    std::cerr << "kavrel: " << PrintableLine(options.image) << ": " << raw << " of " << document["Records"].size()
              << " entries kept as raw bytes (see their Reason); ale build gives the same bytes back\n";
  }
}

void RunAleBuild(const Options& options) {
  CheckOutput(options.output, {options.document});
  const Json document = ParseJsonDocument(ReadDocument(options.document), options.document);
  WriteOutput(options.output, AsText(BuildAleMap(document, options.document)));
}

int Main(int argc, char** argv) {
  CLI::App app{"kavrel: dump, edit and restore E2 images (" + std::to_string(kImageSize) +
                   " bytes) and ALE maps of the HF radio as JSON and CSV, through KavrelDLL.",
               "kavrel"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("kavrel ") + KAVREL_VERSION, "print the version of kavrel and exit");
  app.footer("Families of the E2 image:\n" + FamilyList() +
             "\nExamples:\n"
             "  kavrel dump radio.bin > radio.json\n"
             "  kavrel get radio.bin 'channels[7].RXFrequency'\n"
             "  kavrel set radio.bin 'channels[7].TXFrequency' 14300000 -o edited.bin\n"
             "  kavrel diff radio.bin edited.bin\n"
             "\nExit status: 0 success, 1 images differ (diff), 2 bad input.");
  Options options;
  int status = 0;

  CLI::App* dump =
      app.add_subcommand("dump", "Writes every family of an E2 image as JSON, or one slotted family as CSV.");
  dump->add_option("IMAGE", options.image, "E2 image file (32768 bytes)")->required();
  dump->add_option("--csv", options.csvFamily, "write this slotted family as CSV instead (channels, labels, ...)");
  dump->add_flag("--show-secrets", options.showSecrets, "show the pins record's PINs and codes instead of null");
  dump->add_option("-o,--output", options.output, "write to this file instead of standard output");
  dump->footer(
      "Texts are JSON strings, one character per byte (U+0001 to U+00FF, escaped \\u00XX where not printable);\n"
      "bytes after a text's first zero are not shown and stay in the image through apply.\n"
      "Examples:\n  kavrel dump radio.bin > radio.json\n  kavrel dump radio.bin --csv channels > channels.csv");
  dump->callback([&] { RunDump(options); });

  CLI::App* apply =
      app.add_subcommand("apply", "Applies a JSON document (all of it or any part) or a CSV onto an E2 image.");
  apply->add_option("IMAGE", options.image, "E2 image file to start from")->required();
  apply->add_option("DOCUMENT", options.document, "JSON document or CSV (first header cell names the family)")
      ->required();
  apply->add_option("-o,--output", options.output, "file to write the edited image to")->required();
  apply->add_flag("--truncate", options.truncate,
                  "store the low bits of a number that does not fit, the first bytes of a text that is too long");
  apply->footer(
      "Bits that no element reaches keep their values; null leaves an element as it is.\n"
      "Examples:\n  kavrel apply radio.bin radio.json -o new.bin\n"
      "  echo '{\"channels\": {\"7\": {\"TXFrequency\": 14300000}}}' > edit.json\n"
      "  kavrel apply radio.bin edit.json -o new.bin\n"
      "  kavrel apply radio.bin channels.csv -o new.bin");
  apply->callback([&] { RunApply(options); });

  CLI::App* get = app.add_subcommand("get", "Prints one element, one slot or one family of an E2 image as JSON.");
  get->add_option("IMAGE", options.image, "E2 image file")->required();
  get->add_option("PATH", options.path, "channels[7].RXFrequency, settings.ScanTable3Label, labels[3], ...")
      ->required();
  get->add_flag("--show-secrets", options.showSecrets, "show the pins record's PINs and codes");
  get->footer(
      "Examples:\n  kavrel get radio.bin 'channels[7].RXFrequency'\n  kavrel get radio.bin settings.ScanTable3Label\n"
      "  kavrel get radio.bin 'menulocks[\"ProtectedMenu.RFSettings.NoiseBlanker\"]'\n  kavrel get radio.bin "
      "'channels[7]'");
  get->callback([&] { RunGet(options); });

  CLI::App* set = app.add_subcommand("set", "Sets elements of an E2 image, all or none, and writes the edited image.");
  set->add_option("IMAGE", options.image, "E2 image file to start from")->required();
  set->add_option("ASSIGNMENTS", options.assignments,
                  "PATH=VALUE ... (or one PATH VALUE): the element, such as channels[7].TXFrequency, and a number\n"
                  "(decimal or 0x hex) or a text (UTF-8 characters U+0001 to U+00FF, \\xHH for any byte)")
      ->required();
  set->add_option("-o,--output", options.output, "file to write the edited image to")->required();
  set->add_flag("--truncate", options.truncate,
                "store the low bits of a number that does not fit, the first bytes of a text that is too long");
  set->footer(
      "Examples:\n  kavrel set radio.bin 'channels[7].TXFrequency' 14300000 -o new.bin\n"
      "  kavrel set radio.bin 'channels[7].Mode=2' 'labels[7]=Harbour' -o radio.bin\n"
      "  kavrel set radio.bin settings.ScanTable3Label 'Marine' -o new.bin");
  set->callback([&] { RunSet(options); });

  CLI::App* diff = app.add_subcommand(
      "diff",
      "Lists every element that differs between two E2 images, and the bytes outside all elements that differ.");
  diff->add_option("IMAGE_A", options.image, "first E2 image")->required();
  diff->add_option("IMAGE_B", options.imageB, "second E2 image")->required();
  diff->add_flag("--show-secrets", options.showSecrets, "show the values of differing PINs and codes");
  diff->footer(
      "Exit status 0 when the images are the same, 1 when they differ.\n"
      "Example:\n  kavrel diff radio.bin new.bin\n"
      "  channels[7].TXFrequency: 14250000 -> 14300000");
  diff->callback([&] { status = RunDiff(options); });

  CLI::App* elements =
      app.add_subcommand("elements", "Lists every element of every family: kind, place in the record and width.");
  elements->add_option("FAMILY", options.family,
                       "only this family (channels, settings, ...), or ale for the ALE items");
  CLI::Option* json = elements->add_flag("--json", options.json, "write the catalog as JSON for programs");
  elements->add_flag("--markdown", options.markdown, "write the reference page for host authors")->excludes(json);
  elements->add_option("-o,--output", options.output, "write to this file instead of standard output");
  elements->footer(
      "Columns: byte is the record byte offset of a number's 32-bit little-endian word, of a text or of a\n"
      "byte; bit is a number's first bit in that word; bits its width; value bytes what one get delivers.\n"
      "Examples:\n  kavrel elements channels\n  kavrel elements --json > elements.json");
  elements->callback([&] { RunElements(options); });

  CLI::App* ale = app.add_subcommand("ale", "Dumps and builds ALE maps.");
  ale->require_subcommand(1);
  ale->footer("Examples:\n  kavrel ale dump ale.bin > ale.json\n  kavrel ale build ale.json -o ale.bin");
  CLI::App* aleDump = ale->add_subcommand(
      "dump", "Writes an ALE map as JSON: every record in map order, raw bytes where no record can be named.");
  aleDump->add_option("MAP", options.image, "ALE map file (at most 32768 bytes)")->required();
  aleDump->add_option("-o,--output", options.output, "write to this file instead of standard output");
  aleDump->add_flag("--force", options.force, "dump a file in which no ALE record can be named, as raw bytes");
  aleDump->footer(AleDocumentHelp() + "\nExample:\n  kavrel ale dump ale.bin > ale.json");
  aleDump->callback([&] { RunAleDump(options); });
  CLI::App* aleBuild = ale->add_subcommand("build", "Builds an ALE map from a JSON document through the appends.");
  aleBuild->add_option("DOCUMENT", options.document, "JSON document as ale dump writes it")->required();
  aleBuild->add_option("-o,--output", options.output, "file to write the map to")->required();
  aleBuild->footer(AleDocumentHelp() + "\nExample:\n  kavrel ale build ale.json -o ale.bin");
  aleBuild->callback([&] { RunAleBuild(options); });

  FleetOptions fleetOptions;
  CLI::App* fleet =
      app.add_subcommand("fleet", "Programs a net of radios from one template and a roster, and audits them.");
  fleet->require_subcommand(1);
  fleet->footer(
      "A roster is a CSV file with one row per radio: a column \"name\" (the radio's file name, NAME.bin)\n"
      "and columns headed by element paths as set takes them (pins.SelcallID1, idbook[0].Label);\n"
      "an empty cell keeps the template's value. A template is an E2 image or a JSON document of one.\n"
      "With --ale ALE.json each radio also gets NAME.ale.bin, and columns may name ALE values:\n"
      "ale.AddressTableElement[3] (data bytes 1 on, in hexadecimal), ale.SystemSettings.ScanRate.\n"
      "Examples:\n  kavrel fleet build template.bin roster.csv -o fleet/\n"
      "  kavrel fleet check template.bin roster.csv fleet/\n"
      "  kavrel fleet roster template.bin fleet/ -o roster.csv");
  CLI::App* fleetBuild = fleet->add_subcommand(
      "build", "Writes DIR/NAME.bin for every radio of the roster, or nothing when any row is bad.");
  fleetBuild->add_option("TEMPLATE", fleetOptions.templatePath, "E2 image or JSON document every radio starts from")
      ->required();
  fleetBuild->add_option("ROSTER", fleetOptions.rosterPath, "CSV roster, one row per radio")->required();
  fleetBuild->add_option("-o,--output", fleetOptions.output, "folder for the radios' images (made if missing)")
      ->required();
  fleetBuild->add_option("--ale", fleetOptions.alePath,
                         "ALE document (as ale dump writes it) for NAME.ale.bin beside each image");
  fleetBuild->add_flag("--force", fleetOptions.force, "replace radio images that exist in the folder");
  fleetBuild->footer("Example:\n  kavrel fleet build template.bin roster.csv -o fleet/");
  fleetBuild->callback([&] { RunFleetBuild(fleetOptions); });
  CLI::App* fleetCheck =
      fleet->add_subcommand("check", "Lists, radio by radio, every element whose value differs from the plan.");
  fleetCheck->add_option("TEMPLATE", fleetOptions.templatePath, "E2 image or JSON document the radios started from")
      ->required();
  fleetCheck->add_option("ROSTER", fleetOptions.rosterPath, "CSV roster, one row per radio")->required();
  fleetCheck->add_option("IMAGES", fleetOptions.places, "folder of NAME.bin images, or the image files")->required();
  fleetCheck->add_option("--ale", fleetOptions.alePath, "ALE document the radios' NAME.ale.bin maps were built from");
  fleetCheck->add_flag("--json", fleetOptions.json, "write the report as a JSON document");
  fleetCheck->add_flag("--show-secrets", fleetOptions.showSecrets, "show the values of differing PINs and codes");
  fleetCheck->footer(
      "Each difference reads as diff prints it: the planned value -> the value found.\n"
      "Exit status 0 when every radio matches the plan, 1 when any differs, is missing or has no row.\n"
      "Example:\n  kavrel fleet check template.bin roster.csv fleet/");
  fleetCheck->callback([&] { status = RunFleetCheck(fleetOptions); });
  CLI::App* fleetRoster = fleet->add_subcommand(
      "roster", "Writes the roster of the elements in which a folder's radios differ from the template.");
  fleetRoster->add_option("TEMPLATE", fleetOptions.templatePath, "E2 image or JSON document the radios started from")
      ->required();
  fleetRoster->add_option("DIR", fleetOptions.places, "folder of NAME.bin images")->required()->expected(1);
  fleetRoster->add_option("-o,--output", fleetOptions.output,
                          "write the roster to this file instead of standard output");
  fleetRoster->add_flag("--show-secrets", fleetOptions.showSecrets, "include PINs and codes (left out otherwise)");
  fleetRoster->footer("Example:\n  kavrel fleet roster template.bin fleet/ -o roster.csv");
  fleetRoster->callback([&] { RunFleetRoster(fleetOptions); });

  // Help ends its footer without a line break.
  for (CLI::App* command : {&app, dump, apply, get, set, diff, elements, ale, aleDump, aleBuild, fleet, fleetBuild,
                            fleetCheck, fleetRoster}) {
    command->footer(command->get_footer() + "\n");
  }

  // An unknown command word would otherwise be reported as a missing command.
  if (argc > 1 && argv[1][0] != '-') {
    std::vector<std::string> commands;
    for (const CLI::App* command : app.get_subcommands({})) {
      commands.push_back(command->get_name());
    }
    if (std::find(commands.begin(), commands.end(), argv[1]) == commands.end()) {
      throw Failure("unknown command " + InQuotes(argv[1]) + DidYouMean(argv[1], commands) +
                    "; kavrel --help lists the commands");
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& success) {
    return app.exit(success);
  } catch (const CLI::ParseError& error) {
    std::string what = error.what();
    std::cerr << "kavrel: " << PrintableLine(what) << " (kavrel --help shows the usage)\n";
    return kBadInput;
  }
  return status;
}

}  // namespace
}  // namespace kavrel::tool

int main(int argc, char** argv) {
  try {
    return kavrel::tool::Main(argc, argv);
  } catch (const kavrel::tool::Failure& failure) {
    std::cerr << "kavrel: " << kavrel::tool::PrintableLine(failure.what()) << "\n";
  } catch (const std::exception& error) {
    std::cerr << "kavrel: " << kavrel::tool::PrintableLine(error.what()) << "\n";
  }
  return kavrel::tool::kBadInput;
}
