/*
 * Puts a fresh headless backend in place for the life of the object and gives the previous one
 * back at the end. User state is cleared before each exchange.
 */
#include "platform/headless/headless_session.h"

#include "platform/gdi/display_surface.h"
#include "platform/user/state_reset.h"

namespace lum::platform::headless {

HeadlessSession::HeadlessSession(HeadlessOptions options) {
  user::reset_user_state();
  auto backend = std::make_unique<HeadlessBackend>(options);
  // Taken before the move, which leaves `backend` empty.
  backend_ = backend.get();
  previous_ = install_backend(std::move(backend));
  gdi::ensure_screen();
}

HeadlessSession::~HeadlessSession() {
  user::reset_user_state();
  install_backend(std::move(previous_));
}

int HeadlessSession::run_message_loop() {
  MSG msg{};
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // GetMessage returns zero on the quit message, whose wParam is the exit code.
  return static_cast<int>(msg.wParam);
}

}  // namespace lum::platform::headless
