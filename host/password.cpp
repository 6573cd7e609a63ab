#include "host/password.h"

#include "display/settings.h"
#include "host/password_dialogs.h"
#include "render/saver_globals.h"
#include "resources/resource.h"


void ReadStoredPassword(LPSTR buffer) {
  GetPrivateProfileString(Texts.passwordSection, Texts.passwordKey, "", buffer, kPasswordBufferSize,
                          Texts.profileFile);
}

BOOL SameScrambledPassword(LPCSTR a, LPCSTR b) {
  for (;; ++a, ++b) {
    if (*a != *b) return FALSE;
    if (*a == '\0') return TRUE;
  }
}

void ClearPasswordBuffer(LPSTR buffer, int size) {
  volatile char* p = buffer;
  for (int i = 0; i < size; ++i) p[i] = '\0';
}

// PWProtected is read from the file each time, so that a change made in the
// settings while the saver waits counts at once.
BOOL AskSaverPassword(HWND owner) {
  if (GetPrivateProfileInt(SaverSection, Texts.pwProtectedKey, 0, Texts.profileFile) == 0) return TRUE;
  const DLGPROC proc =
      reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(DLGGETPASSWORD), SaverInstance));
  if (proc == nullptr) return FALSE;
  const int result = DialogBox(SaverInstance, MAKEINTRESOURCE(DLG_GETPASSWORD), owner, proc);
  FreeProcInstance(reinterpret_cast<FARPROC>(proc));
  return result == 1 ? TRUE : FALSE;
}
