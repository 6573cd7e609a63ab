// What the desktop backend is opened for: the saver over the whole
// desktop, or the settings in an ordinary window.
#pragma once

#include <string>

#include "platform/backend/desktop_settings.h"

namespace lum::platform::sdl {

enum class WindowMode { FullScreen, Windowed };

struct SdlOptions {
  WindowMode mode = WindowMode::FullScreen;
  DesktopSettings settings{};
  std::string title = "Lumaterra Screen Saver";
  // The windowed screen's size in logical pixels.
  int windowed_width = 640;
  int windowed_height = 480;
};

}  // namespace lum::platform::sdl
