// The saver's process-wide state begun and begun again: what every program
// does before it runs the saver or its settings, and what a process that
// runs the saver more than once (the snapshot tool, the tests) does before
// each run, so that each starts as the first of a fresh process does.
#ifndef LUMATERRA_HOST_SAVER_PROCESS_H
#define LUMATERRA_HOST_SAVER_PROCESS_H

#include "win16.h"

// Keeps the program's instance (SaverInstance), loads the saver's section
// name (SaverSection) from its string table, and hands the floors below the
// host's procedures that they call back (HostDefaultProc,
// HostChangePasswordDialog).
void StartSaverProcess(HINSTANCE instance);

// Everything a run left in the process back to its value at program start:
// the saver window's state (the map's resources, the frames, the Moon icon,
// the screen's class, the countdown and the notice), the window, the
// instance, the section and the help message, the host's procedures, the
// options, the cursor and the password prompt's and notices' flags. The texts, the zone and the
// national formats are not: every saver window reads them anew.
void ResetSaverProcess();

#endif
