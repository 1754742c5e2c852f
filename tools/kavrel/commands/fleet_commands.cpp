#include "commands/fleet_commands.h"

#include "fleet/fleet_build.h"
#include "fleet/fleet_check.h"
#include "fleet/roster_command.h"

namespace kavrel::tool {
namespace {

const char* const kRosterHelp = "roster, one row per radio: CSV (commas, semicolons or tabs) or a workbook (.xlsx)";
const char* const kStartedFromHelp = "E2 image or JSON document the radios started from";

void AddBuild(CLI::App& fleet, Run& chosen) {
  auto options = std::make_shared<FleetBuildOptions>();
  CLI::App* build = fleet.add_subcommand(
      "build", "Writes DIR/NAME.bin for every radio of the roster, or nothing when any row is bad.");
  build->add_option("TEMPLATE", options->templatePath, "E2 image or JSON document every radio starts from")->required();
  build->add_option("ROSTER", options->rosterPath, kRosterHelp)->required();
  AddOutputOption(build, options->directory, "folder for the radios' images (made if missing)", false)
      ->required()
      ->type_name("DIR");
  build->add_option("--ale", options->alePath,
                    "ALE document (as ale dump writes it) for NAME.ale.bin beside each image");
  build->add_flag("--force", options->force, "replace radio images that exist in the folder");
  build->add_flag("--accept-rewritten", options->acceptRewritten,
                  "take texts and radio names that look rewritten by a spreadsheet program (007 as 7, 0755 as "
                  "755), as they stand in the roster");
  build->footer(
      "Radio names become file names (NAME.bin, NAME.ale.bin), so a name may not be empty, hold a path\n"
      "separator, \"..\", a control character or any of <>:\"|?*, begin with a dot, end with a blank, a dot or\n"
      "\".ale\", be a name that Windows reserves (CON, NUL, COM1, COM\u00B9, CONIN$, ...), hold a character that is\n"
      "not seen or turns the text's direction, or repeat another in any letter case or accent encoding.\n"
      "A name or text that looks rewritten by a spreadsheet program (7 beside 007.bin or a row 007, 755501234\n"
      "for the 0755501234 of the template or the radio's image) is refused, as a number cell where a text\n"
      "belongs is; --accept-rewritten takes them.\n"
      "ALE columns (with --ale): ale.AddressTableElement[3] (data bytes 1 on, in hexadecimal; an element the\n"
      "template lacks is added), ale.TxOrderwireMessageElement[0] (the message's text),\n"
      "ale.SystemSettings.ScanRate (a number for a one-byte setting, else hexadecimal; its group must be in\n"
      "the template).\n"
      "Example:\n  kavrel fleet build template.bin roster.csv -o fleet/");
  Choose(build, chosen, [options] {
    BuildFleet(*options);
    return kSucceeded;
  });
}

void AddCheck(CLI::App& fleet, Run& chosen) {
  auto options = std::make_shared<FleetCheckOptions>();
  CLI::App* check =
      fleet.add_subcommand("check", "Lists, radio by radio, every element whose value differs from the plan.");
  check->add_option("TEMPLATE", options->templatePath, kStartedFromHelp)->required();
  check->add_option("ROSTER", options->rosterPath, kRosterHelp)->required();
  check->add_option("IMAGES", options->places, "folder of NAME.bin images, or the image files")->required();
  KeepTakingOperands(check);
  check->add_option("--ale", options->alePath, "ALE document the radios' NAME.ale.bin maps were built from");
  check->add_flag("--json", options->json, "write the report as a JSON document");
  check->add_flag("--show-secrets", options->showSecrets, "show the values of differing PINs and codes");
  check->footer(
      "Each difference reads as diff prints it: the planned value -> the value found.\n"
      "Exit status 0 when every radio matches the plan, 1 when any differs, is missing or has no row.\n"
      "Example:\n  kavrel fleet check template.bin roster.csv fleet/");
  Choose(check, chosen, [options] { return CheckFleet(*options); });
}

void AddRoster(CLI::App& fleet, Run& chosen) {
  auto options = std::make_shared<FleetRosterOptions>();
  CLI::App* roster = fleet.add_subcommand(
      "roster", "Writes the roster of the elements in which a folder's radios differ from the template.");
  roster->add_option("TEMPLATE", options->templatePath, kStartedFromHelp)->required();
  roster->add_option("DIR", options->directory, "folder of NAME.bin images")->required();
  AddOutputOption(roster, options->output,
                  "write the roster to this file instead of standard output (a workbook when it ends in .xlsx)");
  roster->add_option("--ale", options->alePath,
                     "ALE document the radios' NAME.ale.bin maps were built from: their values that differ become "
                     "columns too");
  roster->add_flag("--show-secrets", options->showSecrets, "include PINs and codes (left out otherwise)");
  roster->footer(
      "Texts are written in quotes, or as text cells of text columns in a workbook, so that a spreadsheet program\n"
      "keeps a name such as 007 as it is.\n"
      "Examples:\n  kavrel fleet roster template.bin fleet/ -o roster.csv\n"
      "  kavrel fleet roster template.bin fleet/ -o roster.xlsx");
  Choose(roster, chosen, [options] {
    WriteFleetRoster(*options);
    return kSucceeded;
  });
}

}  // namespace

void AddFleetCommands(CLI::App& app, Run& chosen) {
  CLI::App* fleet =
      app.add_subcommand("fleet", "Programs a net of radios from one template and a roster, and audits them.");
  fleet->require_subcommand(1);
  fleet->footer(
      "A roster is a CSV file or a one-sheet workbook (.xlsx) with one row per radio: a column \"name\"\n"
      "(the radio's file name, NAME.bin) and columns headed by element paths as set takes them\n"
      "(pins.SelcallID1, idbook[0].Label); an empty cell keeps the template's value. A template is an\n"
      "E2 image or a JSON document of one.\n"
      "With --ale ALE.json each radio also gets NAME.ale.bin, and columns may name ALE values:\n"
      "ale.AddressTableElement[3] (data bytes 1 on, in hexadecimal), ale.SystemSettings.ScanRate.\n"
      "Examples:\n  kavrel fleet build template.bin roster.csv -o fleet/\n"
      "  kavrel fleet check template.bin roster.csv fleet/\n"
      "  kavrel fleet roster template.bin fleet/ -o roster.csv");
  AddBuild(*fleet, chosen);
  AddCheck(*fleet, chosen);
  AddRoster(*fleet, chosen);
}

}  // namespace kavrel::tool
