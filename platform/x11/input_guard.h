// What keeps the screen the saver's own on X while it runs: the keyboard
// and the pointer held by an active grab on the saver's window, so that no
// key or click reaches another client (the window manager's Alt+Tab among
// them) and no other client can take them; and the saver's windows kept
// above every other, raised again when another program or the window
// manager maps or raises a window over them.
//
// A grab is refused while another client holds one (an open menu, a drag)
// or while the window is not yet viewable: it is tried again every 100 ms
// until it is granted, as screen savers do, and again whenever the server
// ends it (the window unmapped). The saver's window takes the keyboard's
// focus once it is viewable, and takes it back whenever another window
// takes it while the grabs are held; a focus lost while they are not held
// is reported (take_focus_loss), for the backend to count as input.
//
// The windows are of the saver's own making and are never managed by a
// window manager (override-redirect), or raising them would be the window
// manager's to grant, below its own override-redirect menus and popups.
// Xlib's headers stay out of this one, as out of the presenter's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct _XDisplay;  // Xlib's Display
union _XEvent;     // Xlib's XEvent

namespace lum::platform::x11 {

class InputGuard {
 public:
  // Guards `windows` (the first is the saver's own, over the primary
  // display; the others cover the other displays) and asks the server for
  // the events that tell when they are covered. Takes nothing yet: the
  // first upkeep tries the grabs.
  InputGuard(_XDisplay* display, std::span<const unsigned long> windows);
  InputGuard(const InputGuard&) = delete;
  InputGuard& operator=(const InputGuard&) = delete;

  // One event the connection brought, for any window.
  void look_at(const _XEvent& event);

  // Tries the grabs when a try is due, gives the saver's window the focus
  // when it is due, and raises the windows when one was covered. `now_ms`
  // on the tick clock.
  void upkeep(std::uint64_t now_ms);

  // When upkeep is next due by the clock (a grab to try again, a raise
  // held back), none when only an event can make it due.
  std::optional<std::uint64_t> next_upkeep_ms() const;

  // Both the keyboard and the pointer are the saver's.
  bool holds_input() const { return keyboard_held_ && pointer_held_; }

  // The grabs may have ended by a request of the program's own (SDL lets
  // go of them whenever its window gains or loses the focus): taken again
  // at the next upkeep.
  void grabs_may_have_ended();

  // True once for each time another window took the keyboard's focus from
  // the saver's while the grabs were not held.
  bool take_focus_loss();

  static constexpr std::uint64_t kRetryMs = 100;
  // Two clients that both keep themselves on top trade places at most this
  // often.
  static constexpr std::uint64_t kRaiseSpacingMs = 200;

 private:
  void try_grabs(std::uint64_t now_ms);
  void take_focus();
  bool covered() const;
  void raise(std::uint64_t now_ms);
  bool is_ours(unsigned long window) const;
  void on_focus_change(const _XEvent& event);

  _XDisplay* display_;
  std::vector<unsigned long> windows_;
  unsigned long root_ = 0;
  bool keyboard_held_ = false;
  bool pointer_held_ = false;
  std::uint64_t next_try_ms_ = 0;   // 0: at the next upkeep
  bool look_at_stacking_ = true;    // whether another window may stand over ours
  bool focus_wanted_ = true;        // the saver's window is to take the focus at the next upkeep
  bool focus_lost_ = false;         // lost while the grabs were not held, not yet reported
  std::optional<std::uint64_t> last_raise_ms_;
};

}  // namespace lum::platform::x11
