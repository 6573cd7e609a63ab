// The compositor's globals the saver's backend binds, shared by its
// outputs and seats.
#pragma once

#include <cstdint>

struct wl_compositor;
struct wl_display;
struct wl_shm;
struct xdg_wm_base;
struct zxdg_output_manager_v1;

namespace lum::platform::wayland {

struct Globals {
  wl_display* display = nullptr;
  wl_compositor* compositor = nullptr;
  std::uint32_t compositor_version = 0;  // 4 and later: damage in the buffer's pixels
  wl_shm* shm = nullptr;
  xdg_wm_base* wm_base = nullptr;
  zxdg_output_manager_v1* output_manager = nullptr;  // none where the compositor lacks xdg-output
};

}  // namespace lum::platform::wayland
