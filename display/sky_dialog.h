// The sky options dialog (dialog 2004), opened by the settings dialog's
// "S&ky..." button: twilight, the Sun's mark, the hemisphere the Moon is
// seen from, and the user's place.
#ifndef LUMATERRA_DISPLAY_SKY_DIALOG_H
#define LUMATERRA_DISPLAY_SKY_DIALOG_H

#include "win16.h"

// The dialog's procedure. It shows SkyView and, on OK, keeps what was
// chosen in SkyView (ending the dialog with 1); the settings dialog writes
// it to control.ini with its own OK. A latitude or longitude that is not a
// number of degrees in range is refused with a message, and the field
// keeps the focus.
BOOL CALLBACK SKYOPTIONSDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
