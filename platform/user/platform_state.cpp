/*
 * Brings the window manager up on demand, hands drawn areas to the backend and clears all state
 * again, with a flag that keeps class registration to one run between resets.
 */
#include "platform/user/platform_state.h"

#include <vector>

#include "platform/backend/backend.h"
#include "platform/gdi/display_surface.h"
#include "platform/user/activation.h"
#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/hooks.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/paint.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/atoms.h"
#include "platform/user/caret.h"
#include "platform/user/system_menu.h"

namespace lum::platform::user {

namespace {
bool& started() {
  static bool s = false;
  return s;
}
}  // namespace

void ensure_started() {
  current_backend().ensure_screen();
  if (started()) return;
  // Set before registering, so a call arriving during registration returns at the test above.
  started() = true;
  register_control_classes();
}

void present_changes() {
  const std::vector<RECT> changed = gdi::take_changed_rects();
  if (!changed.empty()) current_backend().present(changed);
}

void reset_user_state() {
  // Goes before reset_windows, because saved bits are reached through their windows and hold a
  // memory context and bitmap to release.
  release_all_saved_bits();
  reset_windows();
  reset_queue();
  reset_timers();
  reset_hooks();
  reset_atoms();
  reset_cursor();
  reset_input();
  reset_activation();
  reset_system_menus();
  reset_caret();
  reset_help_window();
  started() = false;
}

}  // namespace lum::platform::user
