// Input as a person gives it, for a KWin that has no input devices (its
// virtual mode), through KDE's fake input protocol (KWin offers it to a
// client like this one only when started with
// KWIN_WAYLAND_NO_PERMISSION_CHECKS=1):
//
//   fake_input     (WAYLAND_DISPLAY: the compositor)
//
// Reads commands on standard input, one a line, and prints "done N" once
// the compositor has handled the Nth:
//   move DX DY   the pointer moves by DX, DY pixels
//   key CODE     the key of evdev code CODE goes down and up
// The device lives as long as the client, so that the seat keeps its
// pointer and keyboard between commands: a client that came and went with
// each would have its input reach the others before they had bound them.
// Prints "ready" once the device is there. Exit 1 when the compositor
// offers no fake input, 2 on a command it does not know.
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "fake-input-client-protocol.h"

namespace {

struct Globals {
  org_kde_kwin_fake_input* fake_input = nullptr;
};

void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
    globals.fake_input =
        static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
  }
}
void on_global_removed(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registry_listener{on_global, on_global_removed};

constexpr std::uint32_t kPressed = 1;
constexpr std::uint32_t kReleased = 0;

// False for a command this client does not know.
bool send(org_kde_kwin_fake_input* input, const std::string& line) {
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "move") {
    double dx = 0, dy = 0;
    if (!(words >> dx >> dy)) return false;
    org_kde_kwin_fake_input_pointer_motion(input, wl_fixed_from_double(dx), wl_fixed_from_double(dy));
    return true;
  }
  if (command == "key") {
    std::uint32_t code = 0;
    if (!(words >> code)) return false;
    org_kde_kwin_fake_input_keyboard_key(input, code, kPressed);
    org_kde_kwin_fake_input_keyboard_key(input, code, kReleased);
    return true;
  }
  return false;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::cerr << "fake_input: cannot connect to the compositor\n";
    return 1;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, &globals);
  wl_display_roundtrip(display);
  if (globals.fake_input == nullptr) {
    std::cerr << "fake_input: the compositor offers no org_kde_kwin_fake_input (version 4)\n";
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 1;
  }
  org_kde_kwin_fake_input_authenticate(globals.fake_input, "lumaterra tests", "input for the saver's tests");
  wl_display_roundtrip(display);
  std::cout << "ready" << std::endl;
  int status = 0;
  int handled = 0;
  for (std::string line; std::getline(std::cin, line);) {
    if (!send(globals.fake_input, line)) {
      std::cerr << "fake_input: unknown command: " << line << "\n";
      status = 2;
      break;
    }
    wl_display_roundtrip(display);
    std::cout << "done " << ++handled << std::endl;
  }
  org_kde_kwin_fake_input_destroy(globals.fake_input);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return status;
}
