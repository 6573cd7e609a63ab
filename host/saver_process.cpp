/*
 * Fills the globals through which the window and settings code reach the host, and clears them
 * between runs in one process.
 */
#include "host/saver_process.h"

#include "display/saver_window.h"
#include "host/def_saver_proc.h"
#include "host/password_dialogs.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

void StartSaverProcess(HINSTANCE instance) {
  SaverInstance = instance;
  // Needed before InstallHelpHook, which registers the help message under this name.
  LoadString(instance, IDS_SAVER_SECTION, SaverSection, kSaverSectionSize);
  HostDefaultProc = DefSaverWindowProc;
  HostChangePasswordDialog = reinterpret_cast<FARPROC>(DLGCHANGEPASSWORD);
}

void ResetSaverProcess() {
  ForgetSaverWindowState();
  SaverInstance = nullptr;
  SaverSection[0] = '\0';
  // RemoveHelpHook does nothing once this is zero, so an installed hook must be removed before the
  // reset.
  HelpMessage = 0;
  HostDefaultProc = nullptr;
  HostChangePasswordDialog = nullptr;
  Settings = SaverSettings{0, 1, 1};
  CursorPosKnown = 0;
  FirstCursorPos = POINT{0, 0};
  PromptActive = 0;
  NoticeOpen = 0;
  NoticeDone = 0;
  HelpStarted = FALSE;
}
