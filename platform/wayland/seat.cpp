/*
 * Turns one seat's Wayland events into InputEvents queued on its host. The capabilities event
 * makes and drops the keyboard and pointer objects, whose listeners carry the Seat as their data.
 * Keys pass through keys_, which is also given the keymap, modifiers and repeat settings. Pointer
 * positions are turned into screen pixels by the host and remembered, and the surface set on
 * entering decides whether later motion and buttons count.
 */
#include "platform/wayland/seat.h"

#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cmath>

namespace lum::platform::wayland {

// Static functions, because the listener tables take plain C function pointers; a friend of Seat,
// so that they reach its private state.
struct SeatEvents {
  static Seat& of(void* data) { return *static_cast<Seat*>(data); }

  static void capabilities(void* data, wl_seat*, uint32_t caps) { of(data).on_capabilities(caps); }
  // An event without use still needs a handler: libwayland aborts when one arrives for an empty
  // slot.
  static void seat_name(void*, wl_seat*, const char*) {}

  static void keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
      // The descriptor is the client's own once the event arrives, so an unread keymap must be
      // closed too, or each one would leak.
      close(fd);
      return;
    }
    of(data).keys_.use_keymap(fd, size);
  }
  static void keyboard_enter(void* data, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    Seat& s = of(data);
    // Only whether there is an answer counts, so any coordinates do. A surface that is not the
    // saver's gives no focus.
    s.keyboard_focus_ = s.host_.on_screen(surface, 0, 0).has_value();
  }
  static void keyboard_leave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
    of(data).keyboard_focus_ = false;
    // No release is sent for a held key once the focus has gone, so nothing else would end its
    // repeat.
    of(data).keys_.stop_repeat();
  }
  static void key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    Seat& s = of(data);
    std::deque<InputEvent> events;
    // The host's clock is used because the event's own timestamp has no defined base, and
    // after_look() asks for due repeats by the same clock.
    s.keys_.key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED, s.host_.now_ms(), events);
    for (const InputEvent& e : events) s.host_.queue(e);
  }
  static void modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                        uint32_t group) {
    of(data).keys_.set_modifiers(depressed, latched, locked, group);
  }
  static void repeat_info(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
    of(data).keys_.set_repeat(rate, delay);
  }

  static void pointer_enter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                            wl_fixed_t y) {
    Seat& s = of(data);
    // The compositor heeds a cursor only with the serial of the latest entering, so serial and
    // surface are stored before the look is set.
    s.pointer_serial_ = serial;
    s.pointer_surface_ = surface;
    s.show_pointer_look();
    // Where it stands as it comes over the saver: the first movement the
    // platform hears, from which the next ones are measured.
    s.pointer_at(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  // With no surface, motion and buttons are dropped and the look is left alone until the next
  // entering.
  static void pointer_leave(void* data, wl_pointer*, uint32_t, wl_surface*) { of(data).pointer_surface_ = nullptr; }
  static void motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    Seat& s = of(data);
    if (s.pointer_surface_ != nullptr) s.pointer_at(s.pointer_surface_, wl_fixed_to_double(x), wl_fixed_to_double(y));
  }
  static void button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
    Seat& s = of(data);
    if (s.pointer_surface_ == nullptr) return;
    InputEvent e;
    switch (button) {
      case BTN_LEFT: e.button = InputEvent::Button::Left; break;
      case BTN_RIGHT: e.button = InputEvent::Button::Right; break;
      case BTN_MIDDLE: e.button = InputEvent::Button::Middle; break;
      default: return;  // the platform's mouse has three buttons
    }
    e.kind = state == WL_POINTER_BUTTON_STATE_PRESSED ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
    // Wayland's button events carry no position, so the last one from entering or motion is used.
    e.position = s.pointer_position_;
    s.host_.queue(e);
  }
  static void axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
  static void frame(void*, wl_pointer*) {}
  static void axis_source(void*, wl_pointer*, uint32_t) {}
  static void axis_stop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void axis_discrete(void*, wl_pointer*, uint32_t, int32_t) {}
  // Sent from version 8 of the pointer on; the seat is bound at 7 at most and its pointer inherits
  // that, so this only fills the slot.
  static void axis_value120(void*, wl_pointer*, uint32_t, int32_t) {}
};

namespace {

// libwayland calls these by position, so the entries must keep the protocol's event order.
const wl_seat_listener kSeatListener = {SeatEvents::capabilities, SeatEvents::seat_name};
const wl_keyboard_listener kKeyboardListener = {SeatEvents::keymap,    SeatEvents::keyboard_enter,
                                                SeatEvents::keyboard_leave, SeatEvents::key,
                                                SeatEvents::modifiers, SeatEvents::repeat_info};
const wl_pointer_listener kPointerListener = {SeatEvents::pointer_enter, SeatEvents::pointer_leave,
                                              SeatEvents::motion,        SeatEvents::button,
                                              SeatEvents::axis,          SeatEvents::frame,
                                              SeatEvents::axis_source,   SeatEvents::axis_stop,
                                              SeatEvents::axis_discrete, SeatEvents::axis_value120};

}  // namespace

Seat::Seat(SeatHost& host, std::uint32_t name, wl_seat* seat) : host_(host), name_(name), seat_(seat) {
  // The listener keeps this address, so a Seat must stay where it was made: copying is deleted,
  // and the backend holds it by pointer.
  wl_seat_add_listener(seat_, &kSeatListener, this);
}

Seat::~Seat() {
  if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
  if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
  wl_seat_destroy(seat_);
}

// The bits are the whole set each time, not a change. Going from 3 (pointer and keyboard) to 2
// drops the pointer and leaves the keyboard as it is; the same set again does nothing.
void Seat::on_capabilities(std::uint32_t caps) {
  const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (keyboard && keyboard_ == nullptr) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
  } else if (!keyboard && keyboard_ != nullptr) {
    wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    // A destroyed keyboard brings no leave event, so what keyboard_leave() would do is done here.
    keyboard_focus_ = false;
    keys_.stop_repeat();
  }
  if (pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer && pointer_ != nullptr) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    pointer_surface_ = nullptr;
  }
}

void Seat::pointer_at(wl_surface* surface, double x, double y) {
  const std::optional<POINT> p = host_.on_screen(surface, x, y);
  // Off the saver's surfaces nothing is queued, and the last position stays for the buttons.
  if (!p) return;
  pointer_position_ = *p;
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.position = *p;
  host_.queue(e);
}

void Seat::show_pointer_look() {
  // The backend calls this for all seats alike, also those without a pointer or with it elsewhere.
  if (pointer_ == nullptr || pointer_surface_ == nullptr) return;
  const SeatHost::Look look = host_.pointer_look();
  // A null surface hides the pointer.
  wl_pointer_set_cursor(pointer_, pointer_serial_, look.surface, look.hot_x, look.hot_y);
}

}  // namespace lum::platform::wayland
