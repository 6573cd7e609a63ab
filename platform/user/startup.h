// The window manager's start: the screen (in the backend's format) and the
// platform's own window classes, made on the first call that needs them.
#pragma once

namespace lum::platform::user {

// Makes the screen and registers the platform's own window classes, once
// per run (again after reset_user_state).
void ensure_started();

// Lets the next ensure_started register the classes again.
void forget_started();

}  // namespace lum::platform::user
