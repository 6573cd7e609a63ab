/*
 * Asks for the screen on every call, but registers the control classes only on the first call
 * after the start or after forget_started.
 */
#include "platform/user/startup.h"

#include "platform/gdi/display_surface.h"
#include "platform/user/controls.h"

namespace lum::platform::user {

namespace {
bool& started() {
  static bool s = false;
  return s;
}
}  // namespace

void ensure_started() {
  gdi::ensure_screen();
  if (started()) return;
  started() = true;
  register_control_classes();
}

void forget_started() { started() = false; }

}  // namespace lum::platform::user
