// A Wayland client holding an idle inhibitor on a surface of its own, as a
// video player does, until it is told to let go:
//
//   idle_inhibitor     (WAYLAND_DISPLAY: the compositor)
//
// Prints "inhibiting at T" once the compositor has the inhibitor; a line
// "release" on standard input destroys it and prints "released at T" once
// the compositor has seen that (T: the monotonic clock, in ms); the end of
// standard input ends the client. Exit 1 when the compositor offers no
// idle inhibitors.
#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "idle-inhibit-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_compositor* compositor = nullptr;
  zwp_idle_inhibit_manager_v1* inhibit_manager = nullptr;
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    globals.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0) {
    globals.inhibit_manager = static_cast<zwp_idle_inhibit_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
  }
}
void on_global_removed(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registry_listener{on_global, on_global_removed};

long long now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main() {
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
