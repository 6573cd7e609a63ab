// The monitors of the X screen the saver's one window covers, and their
// changes while it runs, told to the layer above, which lays its maps anew.
#include <algorithm>

#include "platform/backend/same_rects.h"
#include "platform/sdl/sdl_backend.h"

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <SDL_syswm.h>

namespace lum::platform::sdl {

std::vector<RECT> SdlBackend::monitors() {
  if (!monitor_watch_ || windows_.count() == 0) return {};
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(windows_.primary(), &wx, &wy);
  const int s = windows_.scale();
  std::vector<RECT> rects;
  for (const x11::MonitorArea& a : monitor_watch_->monitors()) {
    rects.push_back(RECT{(a.x - wx) / s, (a.y - wy) / s, (a.x - wx + a.width) / s, (a.y - wy + a.height) / s});
  }
  monitors_told_ = rects;
  return rects;
}

void SdlBackend::watch_monitors() {
  if (options_.mode != WindowMode::FullScreen || x_connection_ == nullptr) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  monitor_watch_ = std::make_unique<x11::MonitorWatch>(x_connection_);
  monitors();  // what a change is told against
}

void SdlBackend::look_for_monitor_change(const SDL_SysWMEvent& e) {
  if (!monitor_watch_ || e.msg == nullptr || e.msg->subsystem != SDL_SYSWM_X11) return;
  XEvent event = e.msg->msg.x11.event;
  if (!monitor_watch_->is_layout_change(event)) return;
  // The server tells of every output it looks at again; only a change of
  // what the monitors are is news.
  const std::vector<RECT> before = monitors_told_;
  if (same_rects(before, monitors())) return;
  InputEvent changed;
  changed.kind = InputEvent::Kind::MonitorsChanged;
  pending_.push(changed);
}

}  // namespace lum::platform::sdl
