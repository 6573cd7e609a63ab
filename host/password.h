// Password protection: the check before the saver ends.
#ifndef LUMATERRA_HOST_PASSWORD_H
#define LUMATERRA_HOST_PASSWORD_H

#include "win16.h"

// Non-zero when the saver may end: protection is off (PWProtected is read
// afresh from control.ini), or the user typed the right password.
BOOL AskSaverPassword(HWND owner);

#endif
