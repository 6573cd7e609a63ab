// lum_read_settings: the saver's options and the stored password as the
// Linux build reads them from control.ini, then the sky options, one
// "name=value" a line, for the tests that let LUMSAVE.SCR write the file
// under Wine.
#include <cstdio>

#include "display/settings.h"
#include "display/sky_settings.h"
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
  ReadSkyOptions();
  std::printf("Twilight=%u\nMoonView=%u\nSunMark=%u\nMyPlace=%u\n", static_cast<unsigned>(SkyView.Twilight),
              static_cast<unsigned>(SkyView.MoonView), static_cast<unsigned>(SkyView.SunMark),
              static_cast<unsigned>(SkyView.MyPlace));
  if (SkyView.PlaceGiven) std::printf("Place=%.4f,%.4f\n", SkyView.PlaceLatitude, SkyView.PlaceLongitude);
  return 0;
}
