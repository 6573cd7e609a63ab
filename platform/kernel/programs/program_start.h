// Starting another program for WinExec: its words from a command line, and
// the start itself, which tests may take over to see what would be started.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lum::platform {

// The words of a command line as a shell splits them: at blanks and tabs,
// with double quotes keeping blanks inside a word (the quotes go).
std::vector<std::string> command_words(const std::string& line);

// Starts the program `words[0]` (looked up in PATH when it has no slash)
// with the rest as its arguments and the environment of this process, and
// returns at once; false when it cannot be started. The program ends by
// itself; the platform collects its exit on a thread of its own so that it
// leaves no zombie behind.
using ProgramStarter = std::function<bool(const std::vector<std::string>& words)>;

// The starter WinExec uses; an empty one puts back the real start.
void set_program_starter(ProgramStarter starter);

}  // namespace lum::platform
