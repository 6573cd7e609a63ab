// The change-password dialog (dialog 2000), opened from the settings.
#include "display/settings.h"
#include "host/password.h"
#include "host/password_dialogs.h"
#include "host/password_scramble.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

BOOL HelpStarted = FALSE;

namespace {

const char kHelpCaption[] = "Lumaterra Screen Saver";

// The stored password (scrambled) as read when the dialog opened.
char StoredPassword[kPasswordBufferSize];

void EnableItem(HWND dialog, int id, BOOL enable) { EnableWindow(GetDlgItem(dialog, id), enable); }

BOOL FieldHasText(HWND dialog, int id) { return GetWindowTextLength(GetDlgItem(dialog, id)) > 0; }

void EnableNewPasswordFields(HWND dialog, BOOL enable) {
  EnableItem(dialog, IDC_NEW_PASSWORD, enable);
  EnableItem(dialog, IDC_NEW_PASSWORD_LABEL, enable);
  EnableItem(dialog, IDC_RETYPE_PASSWORD, enable);
  EnableItem(dialog, IDC_RETYPE_PASSWORD_LABEL, enable);
}

void InitDialog(HWND dialog) {
  PostMessage(GetDlgItem(dialog, IDC_OLD_PASSWORD), EM_LIMITTEXT, kPasswordLimit, 0);
  PostMessage(GetDlgItem(dialog, IDC_NEW_PASSWORD), EM_LIMITTEXT, kPasswordLimit, 0);
  PostMessage(GetDlgItem(dialog, IDC_RETYPE_PASSWORD), EM_LIMITTEXT, kPasswordLimit, 0);
  ReadStoredPassword(StoredPassword);
  if (StoredPassword[0] != '\0') {
    EnableNewPasswordFields(dialog, FALSE);
    SetFocus(GetDlgItem(dialog, IDC_OLD_PASSWORD));
  } else {
    EnableItem(dialog, IDC_OLD_PASSWORD, FALSE);
    EnableItem(dialog, IDC_OLD_PASSWORD_LABEL, FALSE);
    SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
    EnableItem(dialog, IDOK, FALSE);
    SetFocus(GetDlgItem(dialog, IDC_NEW_PASSWORD));
  }
}

// Without a stored password OK stays disabled, and Cancel is the default,
// until the new-password field holds text.
void NewPasswordChanged(HWND dialog) {
  if (StoredPassword[0] != '\0') {
    EnableItem(dialog, IDOK, TRUE);
    return;
  }
  const BOOL hasText = FieldHasText(dialog, IDC_NEW_PASSWORD);
  SendMessage(dialog, DM_SETDEFID, hasText ? IDOK : IDCANCEL, 0);
  EnableItem(dialog, IDOK, hasText);
}

void CloseHelp(HWND dialog) {
  if (HelpStarted) WinHelp(dialog, Texts.helpFile, HELP_QUIT, 0);
}

void StartHelp(HWND dialog) {
  HelpStarted = WinHelp(dialog, Texts.helpFile, HELP_CONTEXT, IDH_CHANGE_PASSWORD);
  if (!HelpStarted) MessageBox(dialog, Texts.noHelpMemory, kHelpCaption, MB_OK);
}

void EmptyField(HWND dialog, int id) { SetDlgItemText(dialog, id, ""); }

// TRUE when the new password was stored; otherwise the dialog stays, with
// the fields named by the message emptied (all kept when the file could not
// be written).
BOOL SavePassword(HWND dialog) {
  char oldText[kPasswordBufferSize];
  char newText[kPasswordBufferSize];
  char retyped[kPasswordBufferSize];
  GetDlgItemText(dialog, IDC_OLD_PASSWORD, oldText, kPasswordBufferSize);
  FoldAndScramble(oldText);
  GetDlgItemText(dialog, IDC_NEW_PASSWORD, newText, kPasswordBufferSize);
  GetDlgItemText(dialog, IDC_RETYPE_PASSWORD, retyped, kPasswordBufferSize);

  BOOL saved = FALSE;
  if (StoredPassword[0] != '\0' && !SameScrambledPassword(oldText, StoredPassword)) {
    MessageBox(dialog, Texts.oldPasswordWrong, Texts.changeCaption, MB_OK | MB_ICONSTOP);
    EmptyField(dialog, IDC_NEW_PASSWORD);
    EmptyField(dialog, IDC_RETYPE_PASSWORD);
    EmptyField(dialog, IDC_OLD_PASSWORD);
    SetFocus(GetDlgItem(dialog, IDC_OLD_PASSWORD));
  } else if (lstrcmpi(newText, retyped) != 0) {
    MessageBox(dialog, Texts.passwordsDiffer, Texts.changeCaption, MB_OK | MB_ICONSTOP);
    EmptyField(dialog, IDC_NEW_PASSWORD);
    EmptyField(dialog, IDC_RETYPE_PASSWORD);
    SetFocus(GetDlgItem(dialog, IDC_NEW_PASSWORD));
  } else {
    // The password counts as changed only once it is in the file; when it
    // cannot be stored the user is told so and the dialog stays.
    FoldAndScramble(newText);
    const BOOL written = WritePrivateProfileString(Texts.passwordSection, Texts.passwordKey, newText, Texts.profileFile);
    if (SaveSettingsOrTell(dialog, Texts.changeCaption, written)) {
      EndDialog(dialog, 1);
      CloseHelp(dialog);
      saved = TRUE;
    }
  }
  ClearPasswordBuffer(oldText, kPasswordBufferSize);
  ClearPasswordBuffer(newText, kPasswordBufferSize);
  ClearPasswordBuffer(retyped, kPasswordBufferSize);
  return saved;
}

}  // namespace

BOOL CALLBACK DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (HelpMessage != 0 && message == HelpMessage) {
    StartHelp(dialog);
    return FALSE;
  }
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return FALSE;  // the focus is placed already
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_OLD_PASSWORD:
          EnableNewPasswordFields(dialog, FieldHasText(dialog, IDC_OLD_PASSWORD));
          return FALSE;
        case IDC_NEW_PASSWORD:
          NewPasswordChanged(dialog);
          return FALSE;
        case IDOK:
          return SavePassword(dialog);
        case IDCANCEL:
          EndDialog(dialog, 0);
          CloseHelp(dialog);
          return FALSE;
        case IDC_PASSWORD_HELP:
          StartHelp(dialog);
          return FALSE;
      }
      return FALSE;
  }
  return FALSE;
}
