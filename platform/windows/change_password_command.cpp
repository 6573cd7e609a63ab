// LumRunChangePassword: Windows 95's "/a <window>", the change of the
// screen-saver password on its own, without the settings around it.
#include "display/settings.h"
#include "resources/resource.h"
#include "win16.h"

int LumRunChangePassword(HINSTANCE instance, HWND owner) {
  // The dialog's messages and the password's file and keys are the shared
  // texts the settings dialog loads first.
  LoadSharedTexts();
  const INT_PTR result = DialogBox(instance, MAKEINTRESOURCE(DLG_CHANGEPASSWORD), owner, DLGCHANGEPASSWORD);
  return result == 1 ? 1 : 0;
}
