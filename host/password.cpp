#include "host/password.h"

#include "display/settings.h"
#include "host/password_scramble.h"
#include "host/saver_globals.h"

void FoldAndScramble(LPSTR text) {
  AnsiUpper(text);
  ScrambleText(text);
}

BOOL AskSaverPassword(HWND /*owner*/) {
  if (GetPrivateProfileInt(SaverSection, Texts.pwProtectedKey, 0, Texts.profileFile) == 0) return TRUE;
  // The password prompt needs the modal dialogs; until they exist the
  // prompt cannot be shown, which counts as a refused password.
  return FALSE;
}
