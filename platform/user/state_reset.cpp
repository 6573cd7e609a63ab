/*
 * Empties the window manager one store after another, then drops the started flag so that the next
 * ensure_started registers the control classes again.
 */
#include "platform/user/state_reset.h"

#include "platform/user/activation.h"
#include "platform/user/atoms.h"
#include "platform/user/caret.h"
#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/hooks.h"
#include "platform/user/input.h"
#include "platform/user/message_queue.h"
#include "platform/user/saved_bits.h"
#include "platform/user/startup.h"
#include "platform/user/system_menu.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"

namespace lum::platform::user {

void reset_user_state() {
  // First, while the windows still exist: saved bits are found through them and hold GDI objects
  // that must be released.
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
  forget_started();
}

}  // namespace lum::platform::user
