// The desktop windows the platform's screen is shown in. Full screen (the
// saver): on X one borderless window over the whole X screen, whatever
// monitors it spans; elsewhere one over each display, the first over the
// primary one, whose size in logical pixels is the screen's. Windowed (the
// settings): one ordinary window of the desktop that is the whole screen.
// Either way each logical pixel is a square of scale() physical pixels.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/sdl/sdl_options.h"

namespace lum::platform::sdl {

class SdlWindows {
 public:
  SdlWindows() = default;
  ~SdlWindows();
  SdlWindows(const SdlWindows&) = delete;
  SdlWindows& operator=(const SdlWindows&) = delete;

  // False with `error` set when the display has no screens or a window
  // cannot be made.
  bool open(const SdlOptions& options, std::string& error);

  SDL_Window* primary() const { return outputs_.empty() ? nullptr : outputs_.front().window; }
  std::vector<SDL_Window*> all() const;
  int count() const { return static_cast<int>(outputs_.size()); }
  // SDL's id of the window over display `index` (0: the primary); 0 when none is.
  Uint32 id(int index) const;
  // The window of SDL's id, null when it is none of these.
  SDL_Window* find(Uint32 window_id) const;

  int scale() const { return scale_; }
  ScreenFormat format() const { return format_; }

  // A position in the window of SDL's id (the primary when SDL knows none)
  // on the screen, in logical pixels; none before the windows are open.
  std::optional<POINT> logical_position(Uint32 window_id, int x, int y) const;
  // Where the pointer stands over the primary display, in logical pixels.
  // Only X can tell: a Wayland client learns of the pointer when it enters
  // the client's surface (that motion is then the first movement), and SDL
  // reports (0, 0) until then, which would make the real position look
  // like a movement across the screen.
  std::optional<POINT> pointer_over_primary() const;

 private:
  struct Output {
    SDL_Window* window = nullptr;
    SDL_Rect bounds{};  // the display it covers, in desktop coordinates
  };

  bool open_full_screen(const SdlOptions& options, std::string& error);
  bool open_windowed(const SdlOptions& options, std::string& error);
  bool open_over_each_display(const SdlOptions& options, std::string& error);
  bool open_on_x_screen(const SdlOptions& options, const SDL_Rect& primary, std::string& error);

  std::vector<Output> outputs_;
  int scale_ = 1;
  ScreenFormat format_{};
};

}  // namespace lum::platform::sdl
