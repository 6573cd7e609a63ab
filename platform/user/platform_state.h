// The platform's start and the resets between tests.
#pragma once

namespace lum::platform::user {

// Makes the screen (through the backend) and registers the platform's own
// window classes, once per run (again after a reset).
void ensure_started();

// Hands the screen's changed rectangles to the backend.
void present_changes();

// Forgets every window, class, message, timer, hook, atom and the cursor
// and focus state; the next call starts afresh (with the backend in use).
void reset_user_state();

}  // namespace lum::platform::user
