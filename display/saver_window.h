// The saver window's own procedure and the display state it prepares.
#ifndef LUMATERRA_DISPLAY_SAVER_WINDOW_H
#define LUMATERRA_DISPLAY_SAVER_WINDOW_H

#include "render/saver_globals.h"
#include "win16.h"

// Ticks still to wait before frames are composed; 0 composes on every tick.
extern SHORT FrameCountdown;

// The value SetTimer returned for the frame timer; non-zero while it runs.
extern UINT TimerFlag;

// The open time-zone notice (dialog 7200), or none.
extern HWND TimeZoneNotice;

// The saver window's procedure: creation, background and start-up sign,
// the frame again where a closed window uncovers it, timer ticks and
// destruction; every message but the background erase then
// goes on to the default saver behaviour.
LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The time-zone notice's dialog procedure.
BOOL CALLBACK NOTZDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Forgets everything a saver window left behind in the process (the map's
// resources, the frames, the Moon icon, the display state), so that the next
// saver window starts as the first of the run does. For programs that run
// the saver more than once in one process, such as the snapshot tool.
void ForgetSaverWindowState();

#endif
