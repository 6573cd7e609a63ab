// The saver's process-wide state: who the program is, its saver window, the
// name of its profile section and of its help message, the host's
// procedures that the floors below it call back, the screen's colour class
// and the text line's height, and the three options. It lives on the lowest
// floor that reads it (the map loads the program's resources, asks the
// screen's class and whether the Moon shows), so that every floor reaches it
// without climbing.
#ifndef LUMATERRA_RENDER_SAVER_GLOBALS_H
#define LUMATERRA_RENDER_SAVER_GLOBALS_H

#include "win16.h"

// The program's instance, kept for loading resources and creating dialogs.
extern HINSTANCE SaverInstance;

// The full-screen saver window; none in settings mode.
extern HWND SaverWindow;

// String IDS_SAVER_SECTION, "Screen Saver.Lumaterra": the saver's own
// section of control.ini and the name of the help message (39 characters at
// most).
const int kSaverSectionSize = 40;
extern char SaverSection[kSaverSectionSize];

// The message number registered under SaverSection; 0 if registration failed.
extern UINT HelpMessage;

// The host's two procedures that the saver window and the settings call
// back: the default saver behaviour (DefSaverWindowProc), to which
// SCREENSAVERPROC passes every message but the background erase, and the
// change-password dialog (DLGCHANGEPASSWORD) behind the settings' "Set
// Password...". The host hands them down when it starts the saver
// (StartSaverProcess), as it hands the platform its window and dialog
// procedures; until then the saver window's messages go to DefWindowProc and
// the settings open no change-password dialog.
typedef LRESULT (*SaverWindowProcedure)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
extern SaverWindowProcedure HostDefaultProc;
extern FARPROC HostChangePasswordDialog;

// The part of the saver window's client area that the frame now drawn
// stands in: one monitor's, as each monitor shows a map of its own. Empty
// between frames (and for pieces drawn alone): the whole client area.
extern RECT FrameArea;

// FrameArea, or the saver window's whole client area while it is empty;
// an empty rectangle when there is no saver window.
RECT CurrentFrameArea();

// Blacks out CurrentFrameArea: the old map and its lines vanish from the
// monitor whose frame is drawn, and from no other.
void ClearFrameArea(HDC dc);

// The screen's colour capability: 1 (monochrome), 16 or 256; 0 until the
// saver window computes it.
extern SHORT DisplayClass;

// Height in pixels of one line of the window's default font (character
// height plus external leading); the text line's band above the map.
extern SHORT TextLineHeight;

// DisplayClass for a screen of `bitsPerPixel` in `planes` colour planes.
SHORT DisplayClassOf(int bitsPerPixel, int planes);

struct SaverSettings {
  WORD PWProtected;    // non-zero: ask for the password before the saver ends
  WORD ShowMoon;       // non-zero: draw the Moon on the map
  WORD StartupScreen;  // non-zero: light grey background and the start-up sign
};

// The options as the settings last read or set them; the defaults until then.
extern SaverSettings Settings;

#endif
