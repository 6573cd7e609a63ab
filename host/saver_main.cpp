#include "host/saver_main.h"

#include "display/configure_dialog.h"
#include "host/command_line.h"
#include "host/help_hook.h"
#include "host/saver_input.h"
#include "host/saver_panel.h"
#include "host/saver_process.h"
#include "host/saver_window_create.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

RegisterPenAppProc PenEntry = nullptr;

namespace {

const WORD kRpaDefault = 1;  // RPA_DEFAULT: the pen extension's default handling

// The callable instance of the F1 hook, kept to remove it again.
HOOKPROC HelpHookInstance = nullptr;

void RegisterWithPenExtension() {
  // SM_PENWINDOWS yields the pen extension's module handle, not a measurement, and 0 when there is
  // none. PenEntry then stays null, which also makes WinMain skip the closing call.
  const HMODULE pen = reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(GetSystemMetrics(SM_PENWINDOWS)));
  PenEntry = nullptr;
  if (pen == nullptr) return;
  PenEntry = reinterpret_cast<RegisterPenAppProc>(GetProcAddress(pen, "RegisterPenApp"));
  if (PenEntry != nullptr) PenEntry(kRpaDefault, TRUE);
}

void InstallHelpHook(HINSTANCE instance) {
  HelpMessage = RegisterWindowMessage(SaverSection);
  // RemoveHelpHook tests the same value, so a failed registration leaves it nothing to undo.
  if (HelpMessage == 0) return;
  HelpHookInstance = reinterpret_cast<HOOKPROC>(
      MakeProcInstance(reinterpret_cast<FARPROC>(HELPMESSAGEFILTERHOOKFUNCTION), instance));
  PreviousMsgFilterHook = SetWindowsHook(WH_MSGFILTER, HelpHookInstance);
}

void RemoveHelpHook() {
  if (HelpMessage == 0) return;
  UnhookWindowsHook(WH_MSGFILTER, HelpHookInstance);
  // Freed only after the unhooking, since the system calls the hook through this instance.
  FreeProcInstance(reinterpret_cast<FARPROC>(HelpHookInstance));
  HelpHookInstance = nullptr;
}

int RunSaverLoop(HINSTANCE instance, HINSTANCE previous) {
  if (!CreateSaverWindow(instance, previous)) return 0;
  MSG message;
  while (GetMessage(&message, nullptr, 0, 0)) {
    // Must come before dispatch, because DispatchMessage picks the window procedure from the
    // message's hwnd.
    TakeInputForSaver(&message);
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int ShowConfigureDialog(HINSTANCE instance, HWND owner) {
  const DLGPROC dialogProc =
      reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(SCREENSAVERCONFIGUREDIALOG), instance));
  if (dialogProc == nullptr) return 0;
  SaverWindow = nullptr;
  DialogBox(instance, MAKEINTRESOURCE(DLG_SCRNSAVECONFIGURE), owner, dialogProc);
  // DialogBox returns only once the dialog has closed, so nothing needs the procedure's instance
  // any more.
  FreeProcInstance(reinterpret_cast<FARPROC>(dialogProc));
  return 1;
}

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int /*show*/) {
  StartSaverProcess(instance);
  RegisterWithPenExtension();
  InstallHelpHook(instance);

  int exitCode = 0;
#ifdef _WIN32
  // Today's control panel also starts a saver with "/p <window>" for its
  // small preview and "/c:<window>" for settings owned by that window, and
  // Windows 95's with "/a <window>" to change the password; the preview
  // must never open the settings, as the table below would.
  HWND modernWindow = nullptr;
  const int modern = LumModernCommandLine(commandLine, &modernWindow);
  if (modern == LUM_PREVIEW_MODE) {
    exitCode = LumRunPreview(instance, modernWindow);
  } else if (modern == LUM_SETTINGS_MODE) {
    exitCode = ShowConfigureDialog(instance, modernWindow);
  } else if (modern == LUM_PASSWORD_MODE) {
    exitCode = LumRunChangePassword(instance, modernWindow);
  } else
#endif
  switch (SaverModeOf(commandLine)) {
    case RunSaver:
      exitCode = RunSaverLoop(instance, previous);
      break;
    case SettingsOwnedActive:
      exitCode = ShowConfigureDialog(instance, GetActiveWindow());
      break;
    case SettingsUnowned:
      exitCode = ShowConfigureDialog(instance, nullptr);
      break;
  }

  if (PenEntry != nullptr) PenEntry(kRpaDefault, FALSE);
  RemoveHelpHook();
  return exitCode;
}

#ifndef _WIN32
// Started as the control panel is, not as the saver: it runs no saver of
// its own, so the saver that Test starts beside it is the only one.
int PASCAL SaverPanelMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int /*show*/) {
  StartSaverProcess(instance);
  RegisterWithPenExtension();
  InstallHelpHook(instance);
  const DLGPROC panelProc =
      reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(SAVERPANELDIALOG), instance));
  if (panelProc != nullptr) {
    DialogBox(instance, MAKEINTRESOURCE(DLG_SAVERPANEL), nullptr, panelProc);
    FreeProcInstance(reinterpret_cast<FARPROC>(panelProc));
  }
  if (PenEntry != nullptr) PenEntry(kRpaDefault, FALSE);
  RemoveHelpHook();
  return 0;
}
#endif
