// Creating the full-screen saver window.
#ifndef LUMATERRA_HOST_SAVER_WINDOW_CREATE_H
#define LUMATERRA_HOST_SAVER_WINDOW_CREATE_H

#include "win16.h"

// The class every saver of the system registers for its window.
extern const char kSaverClassName[];

// Registers the saver's window class and creates one topmost popup window
// over the whole screen, kept in SaverWindow. FALSE when another copy of the
// program runs (`previous` is not none), or the class or the window cannot
// be made; only one saver runs at a time.
BOOL CreateSaverWindow(HINSTANCE instance, HINSTANCE previous);

#endif
