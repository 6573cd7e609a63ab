#include "host/saver_panel.h"

#ifndef _WIN32

#include "display/settings.h"
#include "host/saver_main.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

namespace {

const char kWindowsSection[] = "windows";
const char kTimeoutKey[] = "ScreenSaveTimeOut";
const char kActiveKey[] = "ScreenSaveActive";
const char kWinIni[] = "win.ini";
const char kPanelCaption[] = "Screen Saver";
// Windows' own delay when WIN.INI names none: ten minutes, the saver on.
const int kDefaultTimeoutSeconds = 600;
const int kFewestMinutes = 1;
const int kMostMinutes = 99;

// The name box's items, in this order.
const int kNoneItem = 0;
const int kSaverItem = 1;

struct PanelTexts {
  char none[16];
  char saverName[40];
  char delayRange[120];
  char testFailed[120];
};
PanelTexts PanelText = {};

void LoadPanelTexts() {
  LoadString(SaverInstance, IDS_PANEL_NONE, PanelText.none, sizeof PanelText.none);
  LoadString(SaverInstance, IDS_PANEL_SAVER_NAME, PanelText.saverName, sizeof PanelText.saverName);
  LoadString(SaverInstance, IDS_PANEL_DELAY_RANGE, PanelText.delayRange, sizeof PanelText.delayRange);
  LoadString(SaverInstance, IDS_PANEL_TEST_FAILED, PanelText.testFailed, sizeof PanelText.testFailed);
}

BOOL SaverChosen(HWND panel) {
  return SendDlgItemMessage(panel, IDC_SAVER_NAME, CB_GETCURSEL, 0, 0) == kSaverItem;
}

// Test and Setup belong to a saver; with none they have nothing to do.
void EnableSaverButtons(HWND panel) {
  const BOOL saver = SaverChosen(panel);
  EnableWindow(GetDlgItem(panel, IDC_SAVER_TEST), saver);
  EnableWindow(GetDlgItem(panel, IDC_SAVER_SETUP), saver);
}

// The file is only read here; what it held reaches it again only on OK.
void InitPanel(HWND panel) {
  LoadSharedTexts();
  LoadPanelTexts();
  SendDlgItemMessage(panel, IDC_SAVER_NAME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PanelText.none));
  SendDlgItemMessage(panel, IDC_SAVER_NAME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PanelText.saverName));
  const BOOL active = GetProfileInt(kWindowsSection, kActiveKey, 1) != 0;
  SendDlgItemMessage(panel, IDC_SAVER_NAME, CB_SETCURSEL, active ? kSaverItem : kNoneItem, 0);
  SendDlgItemMessage(panel, IDC_SAVER_DELAY, EM_LIMITTEXT, 2, 0);
  SetDlgItemInt(panel, IDC_SAVER_DELAY,
                static_cast<UINT>(PanelDelayMinutes(GetProfileInt(kWindowsSection, kTimeoutKey, kDefaultTimeoutSeconds))),
                FALSE);
  EnableSaverButtons(panel);
}

// A delay that is no number of minutes from 1 to 99 is told, and the
// field is given the focus with its text selected, to be typed again.
BOOL ReadDelay(HWND panel, int* minutes) {
  BOOL translated = FALSE;
  const UINT typed = GetDlgItemInt(panel, IDC_SAVER_DELAY, &translated, FALSE);
  if (translated && typed >= kFewestMinutes && typed <= kMostMinutes) {
    *minutes = static_cast<int>(typed);
    return TRUE;
  }
  MessageBox(panel, PanelText.delayRange, kPanelCaption, MB_OK | MB_ICONEXCLAMATION);
  SendMessage(panel, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(panel, IDC_SAVER_DELAY)), TRUE);
  return FALSE;
}

// Both keys are written every time and reach the file together; when they
// cannot be saved the user is told and the panel stays.
void SaveAndEnd(HWND panel) {
  int minutes = 0;
  if (!ReadDelay(panel, &minutes)) return;
  char seconds[16];
  wsprintf(seconds, "%d", minutes * 60);
  BOOL written = WriteProfileString(kWindowsSection, kTimeoutKey, seconds);
  written = WriteProfileString(kWindowsSection, kActiveKey, SaverChosen(panel) ? "1" : "0") && written;
  if (!SaveProfileOrTell(panel, kPanelCaption, kWinIni, written)) return;
  EndDialog(panel, 1);
}

// As the control panel tests a saver: this very program with "/s", on its
// own beside the panel, which is there again when the saver ends.
void TestSaver(HWND panel) {
  char program[260];
  GetModuleFileName(SaverInstance, program, sizeof program);
  char line[sizeof program + 8];
  wsprintf(line, "\"%s\" /s", static_cast<LPCSTR>(program));
  if (WinExec(line, SW_SHOWNORMAL) > 31) return;
  MessageBox(panel, PanelText.testFailed, kPanelCaption, MB_OK | MB_ICONSTOP);
}

void Setup(HWND panel) {
  ShowConfigureDialog(SaverInstance, panel);
  SendMessage(panel, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(panel, IDC_SAVER_SETUP)), TRUE);
}

}  // namespace

int PanelDelayMinutes(UINT seconds) {
  const UINT minutes = seconds / 60;
  if (minutes < kFewestMinutes) return kFewestMinutes;
  if (minutes > kMostMinutes) return kMostMinutes;
  return static_cast<int>(minutes);
}

BOOL CALLBACK SAVERPANELDIALOG(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitPanel(panel);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          SaveAndEnd(panel);
          return TRUE;
        case IDCANCEL:
          EndDialog(panel, 0);
          return TRUE;
        case IDC_SAVER_NAME:
          if (HIWORD(lParam) == CBN_SELCHANGE) EnableSaverButtons(panel);
          return TRUE;
        case IDC_SAVER_TEST:
          TestSaver(panel);
          return TRUE;
        case IDC_SAVER_SETUP:
          Setup(panel);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

#endif
