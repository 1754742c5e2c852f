#include "commands/image_commands.h"

#include <memory>

#include "actions/image_actions.h"

namespace kavrel::tool {
namespace {

const char* const kTruncateHelp =
    "store the low bits of a number that does not fit, the first bytes of a text that is too long";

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
