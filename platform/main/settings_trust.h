// The settings folder's check that every Linux program makes before it
// reads a setting: a folder that is not the user's own, or that others may
// write to, or a settings file there that is a link, ends the program with
// one line, as a value of the environment it refuses does.
#pragma once

#include <cstdio>

namespace lum::desktop {

// True when the settings may be read; otherwise writes "program: why" on
// `err` and returns false.
bool settings_are_trusted(std::FILE* err, const char* program_name);

}  // namespace lum::desktop
