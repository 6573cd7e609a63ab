// lum_read_settings: the saver's options and the stored password as the
// Linux build reads them from control.ini, one "name=value" a line, for the
// tests that let LUMSAVE.SCR write the file under Wine.
#include <cstdio>

#include "display/settings.h"
#include "host/saver_process.h"
#include "platform/kernel/resources/modules.h"
#include "render/saver_globals.h"

int main() {
  StartSaverProcess(lum::platform::program_instance());
  LoadSharedTexts();
  ReadSaverSettings();
  char password[64] = "";
  GetPrivateProfileString(Texts.passwordSection, Texts.passwordKey, "", password, sizeof password, Texts.profileFile);
  std::printf("PWProtected=%u\nShowMoon=%u\nStartupScreen=%u\nPassword=%s\n",
              static_cast<unsigned>(Settings.PWProtected), static_cast<unsigned>(Settings.ShowMoon),
              static_cast<unsigned>(Settings.StartupScreen), password);
  return 0;
}
