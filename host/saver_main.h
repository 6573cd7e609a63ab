// The program's entry: the command line decides between running the saver
// and showing its settings dialog.
#ifndef LUMATERRA_HOST_SAVER_MAIN_H
#define LUMATERRA_HOST_SAVER_MAIN_H

#include "win16.h"

// The pen extension's "RegisterPenApp" entry, or none.
typedef void(CALLBACK* RegisterPenAppProc)(WORD flags, BOOL registering);
extern RegisterPenAppProc PenEntry;

// Returns the exit code: the quit message's wParam in run mode, the
// result of ShowConfigureDialog in settings mode, 0 when the saver cannot
// start (another copy runs, or its window cannot be made).
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

// Runs the settings dialog (2003) modally, owned by `owner` (none: no
// owner). 0 when its procedure cannot be made callable; 1 otherwise,
// whatever the dialog's result.
int ShowConfigureDialog(HINSTANCE instance, HWND owner);

#endif
