// The modes the program starts in, from its command line.
#ifndef LUMATERRA_HOST_COMMAND_LINE_H
#define LUMATERRA_HOST_COMMAND_LINE_H

#include "win16.h"

enum SaverMode {
  RunSaver,             // "/s", "-s" or "s"
  SettingsOwnedActive,  // "/c", "-c" or "c": the settings owned by the active window
  SettingsUnowned,      // anything else: the settings without owner
};

// The mode of the whole command line, compared ignoring case: "/s" with
// anything after it (even a blank) is no run command.
SaverMode SaverModeOf(LPCSTR commandLine);

#endif
