// What the command groups share: each group adds its commands to the command line with
// options of their own, and the one the command line chooses runs once parsing is done.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <string>

namespace kavrel::tool {

// A chosen command's work; it returns the exit status.
using Run = std::function<int()>;

inline constexpr int kSucceeded = 0;
inline constexpr int kBadInput = 2;

// When the command line chooses `command`, `chosen` becomes `run`.
void Choose(CLI::App* command, Run& chosen, Run run);

// Makes the command's last operand, a list, take every operand however many come before
// and after --, so that "set IMAGE PATH -- -5" gives -5 to the list rather than refusing it
// (the parser hands what follows -- to the enclosing command once every operand has one).
void KeepTakingOperands(CLI::App* command);

// Adds -o,--output to the command, bound to `output`. An empty name is refused: only "-"
// (or leaving -o out, where the command allows it) stands for standard output, where
// `standardOutput` says the command may write there (not a folder); such a command also
// gets --force, which lets the output replace a read-only file or a hard link.
CLI::Option* AddOutputOption(CLI::App* command, std::string& output, const std::string& help,
                             bool standardOutput = true);

}  // namespace kavrel::tool
