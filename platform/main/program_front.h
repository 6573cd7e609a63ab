// What every Linux program of the saver answers the same way: --help and
// --version, and the meaning of its exit codes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace lum::desktop {

// 0: done; 1: the program could not do its work (no display, a file that
// cannot be written, a setting of the environment it refuses); 2: its
// command line is wrong. A failure writes one line to standard error.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

enum class FrontRequest { None, Help, Version };

// "--help" or "-h", "--version" or "-V", as the whole of `arguments`: the
// requests a Linux program answers before a Windows command line is looked
// at. Anything else is None.
FrontRequest front_request(const std::vector<std::string>& arguments);

// "lumsave 2.0", the project's version, on a line of its own.
void print_version(std::FILE* out, const char* program_name);

// One line on `err`: "program: message".
void report_failure(std::FILE* err, const char* program_name, const std::string& message);

}  // namespace lum::desktop
