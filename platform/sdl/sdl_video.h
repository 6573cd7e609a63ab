// SDL's video, started on the desktop's own display servers only and ended
// with the object, the last part of the backend to go.
#pragma once

#include <string>
#include <string_view>

namespace lum::platform::sdl {

class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Gives SDL the hints a saver needs and starts its video on X when
  // DISPLAY names a server, on Wayland when WAYLAND_DISPLAY names a
  // compositor it can reach (SDL_VIDEODRIVER still wins); false with
  // `error` set when neither is named or none answers.
  bool start(std::string& error);

 private:
  bool started_ = false;
};

// Whether SDL's video runs on the driver `name` ("x11", "wayland").
bool video_driver_is(std::string_view name);


}  // namespace lum::platform::sdl
