// Keyboard navigation of dialogs (IsDialogMessage).
#include "platform/user/dialog.h"

using namespace lum::platform::user;

BOOL IsDialogMessage(HWND, LPMSG) { return FALSE; }
