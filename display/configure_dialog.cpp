#include "display/configure_dialog.h"

#include "display/clock.h"
#include "display/settings.h"
#include "display/sky_dialog.h"
#include "display/sky_settings.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

namespace {

const char kAboutText[] = "Lumaterra: screen saver edition.";
const char kAboutCaption[] = "Lumaterra Screen Saver";

// The OK button, remembered at initialisation; the focus returns to it
// after the change-password dialog.
HWND OkButton = nullptr;

// TRUE once the sky options dialog ended with OK: only then does OK write
// the sky options too.
BOOL SkyChosen = FALSE;

#ifdef LUM_STANDARD_ERROR_UNSEEN
// Posted to the dialog once it is up: a TZ not understood is said over it,
// once, where standard error would reach no user.
const UINT kTellUnknownZone = WM_USER + 28;
BOOL UnknownZoneTold = FALSE;

void TellUnknownZoneOnce(HWND dialog) {
  if (UnknownZoneTold || UnknownZoneLine()[0] == '\0') return;
  UnknownZoneTold = TRUE;
  MessageBox(dialog, UnknownZoneLine(), kAboutCaption, MB_OK | MB_ICONINFORMATION);
}
#endif

void EnableSetPassword(HWND dialog, WORD protectedFlag) {
  EnableWindow(GetDlgItem(dialog, IDC_SET_PASSWORD), protectedFlag != 0);
}

void InitDialog(HWND dialog) {
  LoadSharedTexts();
  ReadSaverSettings();
  ReadSkyOptions();
  SendDlgItemMessage(dialog, IDC_PW_PROTECTED, BM_SETCHECK, Settings.PWProtected, 0);
  SendDlgItemMessage(dialog, IDC_SHOW_MOON, BM_SETCHECK, Settings.ShowMoon, 0);
  SendDlgItemMessage(dialog, IDC_STARTUP_SCREEN, BM_SETCHECK, Settings.StartupScreen, 0);
  EnableSetPassword(dialog, Settings.PWProtected);
  OkButton = GetDlgItem(dialog, IDOK);
  SkyChosen = FALSE;
#ifdef LUM_STANDARD_ERROR_UNSEEN
  if (UnknownZoneLine()[0] != '\0') PostMessage(dialog, kTellUnknownZone, 0, 0);
#endif
}

// The check boxes reach the options only here; the three keys are written
// every time, each as 0 or 1, and reach the file together. When they cannot
// be saved the user is told and the dialog stays, to try again or cancel.
void SaveAndEnd(HWND dialog) {
  Settings.PWProtected = static_cast<WORD>(IsDlgButtonChecked(dialog, IDC_PW_PROTECTED) ? 1 : 0);
  Settings.ShowMoon = static_cast<WORD>(IsDlgButtonChecked(dialog, IDC_SHOW_MOON) ? 1 : 0);
  Settings.StartupScreen = static_cast<WORD>(IsDlgButtonChecked(dialog, IDC_STARTUP_SCREEN) ? 1 : 0);
  BOOL written = WriteSettingValue(Texts.pwProtectedKey, Settings.PWProtected);
  written = WriteSettingValue("ShowMoon", Settings.ShowMoon) && written;
  written = WriteSettingValue("StartupScreen", Settings.StartupScreen) && written;
  if (SkyChosen) written = WriteSkyOptions() && written;
  if (!SaveSettingsOrTell(dialog, kAboutCaption, written)) return;
  EndDialog(dialog, 1);
}

// The box has already changed its own mark; this keeps the option in
// memory and "&Set Password..." in step with it.
void FlipProtection(HWND dialog) {
  Settings.PWProtected = static_cast<WORD>(Settings.PWProtected ^ 1);
  CheckDlgButton(dialog, IDC_PW_PROTECTED, Settings.PWProtected);
  EnableSetPassword(dialog, Settings.PWProtected);
}

void ChangePassword(HWND dialog) {
  if (HostChangePasswordDialog == nullptr) return;
  const DLGPROC proc = reinterpret_cast<DLGPROC>(MakeProcInstance(HostChangePasswordDialog, SaverInstance));
  if (proc == nullptr) return;
  const int result = DialogBox(SaverInstance, MAKEINTRESOURCE(DLG_CHANGEPASSWORD), dialog, proc);
  FreeProcInstance(reinterpret_cast<FARPROC>(proc));
  if (result == -1) return;
  SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(OkButton), TRUE);
}

// The sky options are kept in memory until this dialog's OK.
void ChooseSky(HWND dialog) {
  const DLGPROC proc = reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(SKYOPTIONSDIALOG), SaverInstance));
  if (proc == nullptr) return;
  const int result = DialogBox(SaverInstance, MAKEINTRESOURCE(DLG_SKYOPTIONS), dialog, proc);
  FreeProcInstance(reinterpret_cast<FARPROC>(proc));
  if (result == 1) SkyChosen = TRUE;
  if (result != -1) SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(OkButton), TRUE);
}

}  // namespace

void ShowAboutBox(HWND owner) { MessageBox(owner, kAboutText, kAboutCaption, MB_OK); }

BOOL CALLBACK SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (HelpMessage != 0 && message == HelpMessage) {
    ShowAboutBox(dialog);
    return FALSE;
  }
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog);
      return TRUE;
#ifdef LUM_STANDARD_ERROR_UNSEEN
    case kTellUnknownZone:
      TellUnknownZoneOnce(dialog);
      return TRUE;
#endif
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          SaveAndEnd(dialog);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case IDC_PW_PROTECTED:
          FlipProtection(dialog);
          return FALSE;
        case IDC_SET_PASSWORD:
          ChangePassword(dialog);
          return FALSE;
        case IDC_SKY_OPTIONS:
          ChooseSky(dialog);
          return FALSE;
      }
      return FALSE;
  }
  return FALSE;
}
