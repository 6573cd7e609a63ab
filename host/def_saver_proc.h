// The default behaviour of the saver window: the cursor hidden, the
// activation held, the platform's own saver and close commands refused, and
// any key, button or movement of more than three pixels ending the saver
// (after the password, when protection is on).
#ifndef LUMATERRA_HOST_DEF_SAVER_PROC_H
#define LUMATERRA_HOST_DEF_SAVER_PROC_H

#include "win16.h"

// Set once the first cursor position has been recorded.
extern WORD CursorPosKnown;
// The cursor's screen position when it was recorded.
extern POINT FirstCursorPos;
// Set while the password is being asked, and for good once it was accepted.
extern WORD PromptActive;

// Handed to the saver window's own procedure at start-up (HostDefaultProc),
// which passes its messages on here.
LRESULT DefSaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#endif
