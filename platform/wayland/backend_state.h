// The inside of the Wayland backend: the connection, what the compositor
// offers, the outputs with their surfaces, the seats, and the input
// waiting to be read. Its parts' events land here (registry.cpp, the
// outputs' and seats' own), and the backend reads them after each look.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/desktop_settings.h"
#include "platform/wayland/globals.h"
#include "platform/wayland/output.h"
#include "platform/wayland/output_layout.h"
#include "platform/wayland/seat.h"

struct wl_cursor_theme;
struct wl_registry;

namespace lum::platform::wayland {

struct BackendState final : SeatHost {
  ~BackendState() override;

  Globals globals;
  wl_registry* registry = nullptr;
  std::string title;
  // Outputs told before the first look is over wait for xdg-output's
  // manager, which may be told after them.
  bool first_look_done = false;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> outputs_told;  // name, version
  std::vector<std::unique_ptr<Output>> outputs;
  std::vector<std::unique_ptr<Seat>> seats;

  // Fixed once the backend is open: the screen keeps its size for the run.
  int scale = 1;
  ScreenLayout layout;
  int depth = 8;
  std::vector<RECT> monitors_told;
  std::size_t outputs_placed = 0;  // the outputs monitors_told was laid out from

  std::deque<InputEvent> pending;
  bool had_keyboard_focus = false;

  // The pointer is seen as the platform asks, but not before the mouse is
  // first used over the saver.
  bool pointer_asked_seen = true;
  bool pointer_held_hidden = true;
  std::optional<POINT> pointer_standing;  // where it first stood over the saver
  wl_cursor_theme* cursor_theme = nullptr;  // loaded when the pointer is first seen
  wl_surface* cursor_surface = nullptr;

  // ---- registry.cpp ----
  static void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                        std::uint32_t version);
  static void on_global_remove(void* data, wl_registry* registry, std::uint32_t name);
  void add_output(std::uint32_t name, std::uint32_t version);

  // ---- wayland_backend.cpp ----
  // One look at the connection, waiting up to `timeout_ms` (-1: for ever)
  // for the compositor to send something; then what it sent is taken in.
  void look(int timeout_ms);
  void after_look();
  void follow_outputs();
  void follow_keyboard_focus();
  bool pointer_seen() const { return pointer_asked_seen && !pointer_held_hidden; }
  void apply_pointer_look();
  // The platform has taken `e`: the mouse may now be in use.
  void note_taken(const InputEvent& e);
  [[noreturn]] void lost() const;

  // ---- SeatHost ----
  std::optional<POINT> on_screen(wl_surface* surface, double x, double y) const override;
  void queue(const InputEvent& e) override { pending.push_back(e); }
  std::uint64_t now_ms() override;
  Look pointer_look() override;
};

}  // namespace lum::platform::wayland
