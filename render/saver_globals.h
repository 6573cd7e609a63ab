// The program's process-wide state of its start-up: who it is, its saver
// window, the name of its profile section and of its help message.
#ifndef LUMATERRA_RENDER_SAVER_GLOBALS_H
#define LUMATERRA_RENDER_SAVER_GLOBALS_H

#include "win16.h"

// The program's instance, kept for loading resources and creating dialogs.
extern HINSTANCE SaverInstance;

// The full-screen saver window; none in settings mode.
extern HWND SaverWindow;

// String 1007, "Screen Saver.Lumaterra": the saver's own section of
// control.ini and the name of the help message (39 characters at most).
const int kSaverSectionSize = 40;
extern char SaverSection[kSaverSectionSize];

// The message number registered under SaverSection; 0 if registration failed.
extern UINT HelpMessage;

#endif
