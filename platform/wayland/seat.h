// One seat of the compositor: its keyboard and its pointer as the
// platform's input, in screen pixels, and the pointer's look over the
// saver's surfaces (hidden, or the theme's arrow). A seat without a
// keyboard or a pointer, or a compositor without any seat, simply brings
// no input of that kind.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "platform/backend/backend.h"
#include "platform/wayland/keyboard.h"
#include "win16.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_seat;
struct wl_surface;

namespace lum::platform::wayland {

// What a seat asks of the backend.
class SeatHost {
 public:
  virtual ~SeatHost() = default;
  // Where (x, y) of `surface`, in the surface's pixels, stands on the
  // screen; none when the surface is not one of the saver's.
  virtual std::optional<POINT> on_screen(wl_surface* surface, double x, double y) const = 0;
  virtual void queue(const InputEvent& e) = 0;
  virtual std::uint64_t now_ms() = 0;
  // The pointer's look as the platform asks it now: the arrow's surface
  // and hot spot, or null for none.
  struct Look {
    wl_surface* surface = nullptr;
    int hot_x = 0, hot_y = 0;
  };
  virtual Look pointer_look() = 0;
};

class Seat {
 public:
  Seat(SeatHost& host, std::uint32_t name, wl_seat* seat);
  ~Seat();
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;

  std::uint32_t name() const { return name_; }
  // Whether the seat's keyboard is on one of the saver's surfaces.
  bool has_keyboard_focus() const { return keyboard_focus_; }
  Keyboard& keys() { return keys_; }
  // Shows the pointer, where it is over the saver, as pointer_look() says.
  void show_pointer_look();

 private:
  friend struct SeatEvents;
  void on_capabilities(std::uint32_t capabilities);
  void pointer_at(wl_surface* surface, double x, double y);

  SeatHost& host_;
  std::uint32_t name_;
  wl_seat* seat_;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  Keyboard keys_;
  bool keyboard_focus_ = false;
  wl_surface* pointer_surface_ = nullptr;  // the saver's surface the pointer is over
  std::uint32_t pointer_serial_ = 0;        // of its entering, for setting its look
  POINT pointer_position_{0, 0};
};

}  // namespace lum::platform::wayland
