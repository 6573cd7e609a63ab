/*
 * Starts from the struct's defaults and overwrites them with what the profile holds, so a zero
 * delay leaves the 600 seconds standing.
 */
#include "platform/main/idle_settings.h"

#include "win16.h"

namespace lum::desktop {

IdleSettings read_idle_settings() {
  IdleSettings settings;
  const UINT seconds = GetProfileInt("windows", "ScreenSaveTimeOut", static_cast<int>(kDefaultIdleDelay.count()));
  if (seconds != 0) settings.delay = std::chrono::seconds(seconds);
  settings.active = GetProfileInt("windows", "ScreenSaveActive", 1) != 0;
  return settings;
}

}  // namespace lum::desktop
