#include "host/command_line.h"

namespace {

struct CommandLineEntry {
  const char* text;
  SaverMode mode;
};

// The control panel starts a saver with "/s" to run it and "/c" for its
// settings; the dash and the bare letter are accepted the same.
const CommandLineEntry kCommandLines[] = {
    {"/s", RunSaver},           {"-s", RunSaver},           {"s", RunSaver},
    {"/c", SettingsOwnedActive}, {"-c", SettingsOwnedActive}, {"c", SettingsOwnedActive},
};

}  // namespace

SaverMode SaverModeOf(LPCSTR commandLine) {
  if (commandLine == nullptr) return SettingsUnowned;
  for (const CommandLineEntry& entry : kCommandLines)
    if (lstrcmpi(commandLine, entry.text) == 0) return entry.mode;
  return SettingsUnowned;
}
