// Shows the platform's screen on a Wayland surface through buffers of
// shared memory (wl_shm) that the compositor reads directly.
//
// Left to itself SDL shows a window's pixels on Wayland through OpenGL:
// with a software renderer that is over a hundred megabytes and a pool of
// threads, and two orders of magnitude more CPU time, for one line of text
// a second. A buffer of the whole surface is the least Wayland allows (a
// buffer is always the whole picture); a second one is made only when the
// compositor still holds the first when the next change comes, as one that
// reads the buffer at every repaint does. Each buffer keeps the list of
// rectangles that changed since it was last written, and catches up from
// the platform's screen when it is written again.
//
// Wayland's headers stay out of this one, as Xlib's stay out of the X
// presenter's.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/screen_presenter.h"
#include "win16.h"

struct wl_display;
struct wl_surface;

namespace lum::platform::wayland {

class WaylandPresenter final : public ScreenPresenter {
 public:
  // A presenter for `surface` of `width` by `height` physical pixels, each
  // logical pixel a square of `scale`; nullptr with `error` set when the
  // compositor offers no shared memory or a buffer cannot be made.
  static std::unique_ptr<WaylandPresenter> open(wl_display* display, wl_surface* surface, int width, int height,
                                                int scale, std::string& error);
  ~WaylandPresenter() override;
  WaylandPresenter(const WaylandPresenter&) = delete;
  WaylandPresenter& operator=(const WaylandPresenter&) = delete;

  void show(const ScreenImage& screen, std::span<const RECT> areas) override;
  // Shows the surface all black (a display other than the saver's).
  void show_black();

  int buffer_count() const;

 private:
  struct State;
  explicit WaylandPresenter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace lum::platform::wayland
