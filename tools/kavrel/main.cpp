// kavrel: a command-line host of KavrelDLL. It dumps, edits and restores E2 images and ALE
// maps as JSON and CSV, moving every value through the library's exports. main parses the
// command line and runs the command it chooses; the commands live in commands/.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <string>

#include "commands/ale_commands.h"
#include "commands/command.h"
#include "commands/elements_command.h"
#include "commands/fleet_commands.h"
#include "commands/image_commands.h"
#include "commands/tool_help.h"
#include "commands/usage_formatter.h"
#include "messages/bad_cells.h"
#include "messages/failure.h"
#include "messages/shown_input.h"
#include "messages/suggest.h"

namespace kavrel::tool {
namespace {

// Help ends a footer without a line break.
void EndFooters(CLI::App& command) {
  command.footer(command.get_footer() + "\n");
  for (CLI::App* subcommand : command.get_subcommands({})) {
    EndFooters(*subcommand);
  }
}

// An unknown command word, at any level (kavrel fleet bulid), would otherwise be reported as
// a missing command: it is named with the nearest commands of its level.
void CheckCommandWords(const CLI::App& app, int argc, char** argv) {
  const CLI::App* level = &app;
  std::string words = "kavrel";
  for (int i = 1; i < argc && argv[i][0] != '-'; ++i) {
    const std::vector<const CLI::App*> commands = level->get_subcommands({});
    if (commands.empty()) {
      return;  // the operands of a command
    }
    std::vector<std::string> names;
    const CLI::App* chosen = nullptr;
    for (const CLI::App* command : commands) {
      names.push_back(command->get_name());
      chosen = command->get_name() == argv[i] ? command : chosen;
    }
    if (chosen == nullptr) {
      throw Failure("unknown command " + InQuotes(argv[i]) + (level == &app ? "" : " of " + words) +
                    DidYouMean(argv[i], names) + "; " + words + " --help lists the commands");
    }
    level = chosen;
    words += " " + chosen->get_name();
  }
}

int Main(int argc, char** argv) {
  CLI::App app{ToolDescription(), "kavrel"};
  app.formatter(std::make_shared<UsageFormatter>());
  app.require_subcommand(1);
  app.set_version_flag("--version", "kavrel " + ToolVersion(), "print the version of kavrel and exit");
  app.footer(ToolFooter());
  Run chosen;
  AddImageCommands(app, chosen);
  AddElementsCommand(app, chosen);
  AddAleCommands(app, chosen);
  AddFleetCommands(app, chosen);
  EndFooters(app);

  CheckCommandWords(app, argc, argv);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& success) {
    return app.exit(success);
  } catch (const CLI::ParseError& error) {
    std::string what = error.what();
    std::cerr << "kavrel: " << PrintableLine(what) << " (kavrel --help shows the usage)\n";
    return kBadInput;
  }
  return chosen();
}

}  // namespace
}  // namespace kavrel::tool

int main(int argc, char** argv) {
  // A reader that goes away (kavrel dump IMAGE | head -1) makes a write fail with EPIPE,
  // which is reported like any other failed write, rather than ending the process unseen.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    const int status = kavrel::tool::Main(argc, argv);
    // What went through std::cout (help, versions) may fail only now.
    if (!std::cout.flush()) {
      throw kavrel::tool::Failure("standard output: cannot write");
    }
    return status;
  } catch (const kavrel::tool::BadCells& failures) {
    for (const std::string& line : failures.Lines()) {
      std::cerr << "kavrel: " << kavrel::tool::PrintableLine(line) << "\n";
    }
  } catch (const kavrel::tool::Failure& failure) {
    std::cerr << "kavrel: " << kavrel::tool::PrintableLine(failure.what()) << "\n";
  } catch (const std::exception& error) {
    std::cerr << "kavrel: " << kavrel::tool::PrintableLine(error.what()) << "\n";
  }
  return kavrel::tool::kBadInput;
}
