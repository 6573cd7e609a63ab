// The idle delay and the switch of the saver, where Windows keeps them:
// ScreenSaveTimeOut (seconds) and ScreenSaveActive in the [windows] section
// of win.ini, read as Windows reads them (GetProfileInt: the leading
// digits, so text reads as 0 and so does a negative number).
#pragma once

#include <chrono>

namespace lum::desktop {

inline constexpr std::chrono::seconds kDefaultIdleDelay{600};

struct IdleSettings {
  std::chrono::seconds delay = kDefaultIdleDelay;
  bool active = true;
};

// Missing keys: 600 s and on. A delay that reads as 0 (0, negative, text)
// is taken as the default, as a missing one: a saver that started again at
// once after every input would leave the desktop unusable. ScreenSaveActive
// is on unless it reads as 0 ("0", "no", "off").
IdleSettings read_idle_settings();

}  // namespace lum::desktop
