#include "platform/user/startup.h"

#include "platform/backend/backend.h"
#include "platform/user/controls.h"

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
  started() = true;
  register_control_classes();
}

void forget_started() { started() = false; }

}  // namespace lum::platform::user
