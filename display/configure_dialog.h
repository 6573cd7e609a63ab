// The settings dialog (dialog 2003) and its about box.
#ifndef LUMATERRA_DISPLAY_CONFIGURE_DIALOG_H
#define LUMATERRA_DISPLAY_CONFIGURE_DIALOG_H

#include "win16.h"

// The settings dialog's procedure: the three options as check boxes, the
// change-password dialog behind "&Set Password...", the about box on F1.
BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The about box, owned by `owner`.
void ShowAboutBox(HWND owner);

#endif
