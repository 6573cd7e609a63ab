// What the compositor offers, bound as it is told: the globals the saver
// needs once, and the outputs and seats as they come and go.
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

#include "platform/wayland/backend_state.h"
#include <xdg-output-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

namespace lum::platform::wayland {

namespace {

// Binds the lower of the two versions: asking for more than the compositor offers is a protocol
// error, and more than wanted could bring events a listener has no handler for. With 4 wanted, an
// offer of 6 binds 4 and an offer of 2 binds 2.
template <class T>
T* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

void on_ping(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {on_ping};

bool is(const char* interface, const wl_interface& wanted) { return std::strcmp(interface, wanted.name) == 0; }

}  // namespace

// Runs for each global, in the first round trip and whenever one appears later. A singleton
// announced twice is bound the first time only.
void BackendState::on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                                      std::uint32_t version) {
  auto& s = *static_cast<BackendState*>(data);
  Globals& g = s.globals;
  if (is(interface, wl_compositor_interface) && g.compositor == nullptr) {
    g.compositor = bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    // Surfaces made from the compositor inherit this version, which limits the requests they may
    // be sent.
    g.compositor_version = std::min(version, 4u);
  } else if (is(interface, wl_shm_interface) && g.shm == nullptr) {
    g.shm = bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
  } else if (is(interface, xdg_wm_base_interface) && g.wm_base == nullptr) {
    g.wm_base = bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 1);
    xdg_wm_base_add_listener(g.wm_base, &kWmBaseListener, nullptr);
  } else if (is(interface, zxdg_output_manager_v1_interface) && g.output_manager == nullptr) {
    g.output_manager = bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version, 3);
  } else if (is(interface, wl_output_interface)) {
    // An Output is built from the globals, and one of those may be announced after it, so outputs
    // wait in a list until open() has seen the first round trip through.
    if (s.first_look_done)
      s.add_output(name, version);
    else
      s.outputs_told.emplace_back(name, version);
  } else if (is(interface, wl_seat_interface)) {
    s.seats.push_back(std::make_unique<Seat>(s, name, bind<wl_seat>(registry, name, wl_seat_interface, version, 7)));
  }
}

void BackendState::add_output(std::uint32_t name, std::uint32_t version) {
  auto* output = bind<wl_output>(registry, name, wl_output_interface, version, 3);
  outputs.push_back(std::make_unique<Output>(globals, name, output));
}

// The name is a number that says nothing of the global's kind, so all three lists are searched. No
// event is queued here: follow_outputs() notices a lost output by the count.
void BackendState::on_global_remove(void* data, wl_registry*, std::uint32_t name) {
  auto& s = *static_cast<BackendState*>(data);
  std::erase_if(s.outputs, [name](const auto& o) { return o->name() == name; });
  std::erase_if(s.seats, [name](const auto& seat) { return seat->name() == name; });
  std::erase_if(s.outputs_told, [name](const auto& told) { return told.first == name; });
}

}  // namespace lum::platform::wayland
