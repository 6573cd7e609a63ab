// A Wayland client holding an idle inhibitor on a surface of its own, as a
// video player does, until it is told to let go:
//
//   idle_inhibitor [--window]     (WAYLAND_DISPLAY: the compositor)
//
// The surface is bare, or with --window a small window of its own (an
// xdg_toplevel showing a grey square): KWin honours only the inhibitors of
// windows it shows, sway those of bare surfaces too.
//
// Prints "inhibiting at T" once the compositor has the inhibitor; a line
// "release" on standard input destroys it and prints "released at T" once
// the compositor has seen that (T: the monotonic clock, in ms); the end of
// standard input ends the client. Exit 1 when the compositor offers no
// idle inhibitors (or no window), 2 on a bad command line.
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

struct Globals {
  wl_compositor* compositor = nullptr;
  zwp_idle_inhibit_manager_v1* inhibit_manager = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* wm_base = nullptr;
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    globals.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0) {
    globals.inhibit_manager = static_cast<zwp_idle_inhibit_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    globals.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    globals.wm_base = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  }
}
void on_global_removed(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registry_listener{on_global, on_global_removed};

void on_ping(void*, xdg_wm_base* wm_base, std::uint32_t serial) { xdg_wm_base_pong(wm_base, serial); }
const xdg_wm_base_listener wm_base_listener{on_ping};

void on_surface_configure(void* data, xdg_surface* surface, std::uint32_t serial) {
  xdg_surface_ack_configure(surface, serial);
  *static_cast<bool*>(data) = true;
}
const xdg_surface_listener surface_listener{on_surface_configure};

constexpr int kSide = 64;

// A grey square of kSide pixels, from memory shared with the compositor.
wl_buffer* grey_square(wl_shm* shm) {
  const int stride = kSide * 4, size = stride * kSide;
  const int fd = memfd_create("idle-inhibitor", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels != MAP_FAILED) {
    std::memset(pixels, 0x80, size);
    munmap(pixels, size);
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kSide, kSide, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

// The surface as a window on the screen, once the compositor has it.
bool show_as_window(wl_display* display, const Globals& globals, wl_surface* surface) {
  if (globals.wm_base == nullptr || globals.shm == nullptr) return false;
  xdg_wm_base_add_listener(globals.wm_base, &wm_base_listener, nullptr);
  bool configured = false;
  xdg_surface* shell_surface = xdg_wm_base_get_xdg_surface(globals.wm_base, surface);
  xdg_surface_add_listener(shell_surface, &surface_listener, &configured);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell_surface);
  xdg_toplevel_set_title(toplevel, "idle inhibitor");
  wl_surface_commit(surface);
  while (!configured && wl_display_dispatch(display) >= 0) {
  }
  wl_buffer* buffer = grey_square(globals.shm);
  if (buffer == nullptr) return false;
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, kSide, kSide);
  wl_surface_commit(surface);
  return wl_display_roundtrip(display) >= 0;
}

long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
  const bool as_window = argc == 2 && std::strcmp(argv[1], "--window") == 0;
  if (argc > 2 || (argc == 2 && !as_window)) {
    std::cerr << "usage: idle_inhibitor [--window]\n";
    return 2;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::cerr << "idle_inhibitor: cannot connect to the compositor\n";
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, &globals);
  wl_display_roundtrip(display);
  if (globals.compositor == nullptr || globals.inhibit_manager == nullptr) {
    std::cerr << "idle_inhibitor: the compositor offers no zwp_idle_inhibit_manager_v1\n";
    wl_display_disconnect(display);
    return 1;
  }
  wl_surface* surface = wl_compositor_create_surface(globals.compositor);
  if (as_window && !show_as_window(display, globals, surface)) {
    std::cerr << "idle_inhibitor: cannot show a window (xdg_wm_base, wl_shm)\n";
    wl_display_disconnect(display);
    return 1;
  }
  zwp_idle_inhibitor_v1* inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(globals.inhibit_manager, surface);
  wl_display_roundtrip(display);
  std::cout << "inhibiting at " << now_ms() << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
    if (line == "release" && inhibitor != nullptr) {
      zwp_idle_inhibitor_v1_destroy(inhibitor);
      inhibitor = nullptr;
      wl_display_roundtrip(display);
      std::cout << "released at " << now_ms() << std::endl;
    }
  }
  if (inhibitor != nullptr) zwp_idle_inhibitor_v1_destroy(inhibitor);
  wl_surface_destroy(surface);
  zwp_idle_inhibit_manager_v1_destroy(globals.inhibit_manager);
  wl_compositor_destroy(globals.compositor);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return 0;
}
