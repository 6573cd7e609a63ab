// The password prompt (dialog 2001) and the incorrect-password notice
// (dialog 2002) that the saver shows before it ends.
#include "display/settings.h"
#include "host/password.h"
#include "host/password_dialogs.h"
#include "host/password_scramble.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

WORD NoticeOpen = 0;
WORD NoticeDone = 0;

namespace {

const char kPromptCaption[] = "Lumaterra Screen Saver";

// The system uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are cleared before
// comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
WPARAM CommandOf(WPARAM wParam) { return wParam & 0xFFF0; }

// The monitor where the input that asks for the password came: the one
// under the pointer, which a mouse's input moved there and over which the
// keyboard's input is typed; the first monitor when the pointer is off all.
RECT MonitorOfLastInput() {
  const int kMost = 16;
  RECT monitors[kMost];
  int count = LumGetMonitorRects(nullptr, monitors, kMost);
  if (count > kMost) count = kMost;
  POINT pointer = {0, 0};
  GetCursorPos(&pointer);
  for (int i = 0; i < count; ++i) {
    const RECT& m = monitors[i];
    if (pointer.x >= m.left && pointer.x < m.right && pointer.y >= m.top && pointer.y < m.bottom) return m;
  }
  return monitors[0];
}

// Centred on the monitor of the last input (on a screen of one monitor,
// the screen), size unchanged, moved without repainting.
void CentreOnScreen(HWND dialog) {
  RECT r;
  GetWindowRect(dialog, &r);
  const RECT m = MonitorOfLastInput();
  const LONG left = m.left + (m.right - m.left) / 2 + (r.left - r.right) / 2;
  const LONG top = m.top + (m.bottom - m.top) / 2 + (r.top - r.bottom) / 2;
  MoveWindow(dialog, left, top, r.right - r.left, r.bottom - r.top, FALSE);
}

void InitPrompt(HWND dialog) {
  SendDlgItemMessage(dialog, IDC_NOTICE_ICON, STM_SETICON,
                     reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_EXCLAMATION)), 0);
  SetWindowText(dialog, kPromptCaption);
  CentreOnScreen(dialog);
  PostMessage(GetDlgItem(dialog, IDC_PASSWORD), EM_LIMITTEXT, kPasswordLimit, 0);
  ShowWindow(dialog, SW_SHOWNORMAL);
  // Close stays grey until GetSystemMenu with TRUE restores the default menu, on Cancel or after a
  // wrong password.
  EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

void ShowIncorrectPasswordNotice(HWND prompt) {
  const DLGPROC proc =
      reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(DLGINVALIDPASSWORD), SaverInstance));
  // Set before DialogBox, because opening the notice deactivates the prompt and DLGGETPASSWORD
  // must let that pass. DialogBox returns only once the notice has closed.
  NoticeOpen = 1;
  if (proc != nullptr) {
    DialogBox(SaverInstance, MAKEINTRESOURCE(DLG_INVALIDPASSWORD), prompt, proc);
    FreeProcInstance(reinterpret_cast<FARPROC>(proc));
  }
  NoticeOpen = 0;
}

// TRUE when the typed password is the stored one. The user is asked once
// per end attempt: a wrong password closes the prompt after the notice.
BOOL CheckPassword(HWND dialog) {
  char typed[kPasswordBufferSize];
  char stored[kPasswordBufferSize];
  GetDlgItemText(dialog, IDC_PASSWORD, typed, kPasswordBufferSize);
  ReadStoredPassword(stored);
  FoldAndScramble(typed);
  const BOOL right = SameScrambledPassword(stored, typed);
  ClearPasswordBuffer(typed, kPasswordBufferSize);
  ClearPasswordBuffer(stored, kPasswordBufferSize);
  if (right) {
    EndDialog(dialog, 1);
    return TRUE;
  }
  ShowIncorrectPasswordNotice(dialog);
  GetSystemMenu(dialog, TRUE);
  EndDialog(dialog, 0);
  return FALSE;
}

BOOL IsActivationMessage(UINT message) {
  return message == WM_ACTIVATE || message == WM_ACTIVATEAPP || message == WM_NCACTIVATE;
}

}  // namespace

BOOL CALLBACK DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  // A non-zero return keeps the message from the dialog's default handling. Deactivation is held
  // back this way, except while the notice is open and has to become active itself.
  if (IsActivationMessage(message)) return wParam == 0 && !NoticeOpen;
  switch (message) {
    case WM_INITDIALOG:
      InitPrompt(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          return CheckPassword(dialog);
        case IDCANCEL:
          GetSystemMenu(dialog, TRUE);
          EndDialog(dialog, 0);
          return FALSE;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      switch (CommandOf(wParam)) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
          // Switching windows is swallowed unless the notice is open; the commands below are
          // swallowed in either case.
          return !NoticeOpen;
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY:
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

BOOL CALLBACK DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      // The flag may still be 1 from an earlier notice.
      NoticeDone = 0;
      SendDlgItemMessage(dialog, IDC_NOTICE_ICON, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_HAND)),
                         0);
      ShowWindow(dialog, SW_SHOWNORMAL);
      SetWindowText(dialog, kPromptCaption);
      return TRUE;
    case WM_COMMAND:
      // Set before EndDialog, so that the deactivation that comes with closing is no longer held
      // back under WM_NCACTIVATE. The notice ends whichever control sent the command.
      NoticeDone = 1;
      EndDialog(dialog, 1);
      return TRUE;
    case WM_NCACTIVATE:
      return wParam == 0 && !NoticeDone;
    case WM_SYSCOMMAND:
      switch (CommandOf(wParam)) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_TASKLIST:
        case SC_HOTKEY:
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
