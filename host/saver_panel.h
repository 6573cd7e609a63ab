// The screen-saver panel of Linux desktops: what Windows 3.1's Desktop
// control panel shows around a saver, which those desktops do not have.
// The saver or none and the delay in minutes, kept where Windows keeps them
// (WIN.INI's [windows] ScreenSaveActive and ScreenSaveTimeOut, in seconds,
// for the idle watcher to read); Setup opens the settings dialog (2003)
// over it and Test runs the saver ("/s") in a program of its own.
#ifndef LUMATERRA_HOST_SAVER_PANEL_H
#define LUMATERRA_HOST_SAVER_PANEL_H

#include "win16.h"

#ifndef _WIN32

// The delay as the panel shows it: the seconds of ScreenSaveTimeOut as
// whole minutes, brought into 1 to 99 (a text or a negative number reads
// as 0, so as 1 minute).
int PanelDelayMinutes(UINT seconds);

BOOL CALLBACK SAVERPANELDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The panel's program: runs dialog 2010 modally and returns 0.
int PASCAL SaverPanelMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

#endif

#endif
