// The resets between runs and tests: the window manager forgets all it
// holds. It reaches every part of the window manager, so nothing of the
// window manager includes it; the headless session and the hack's runs do.
#pragma once

namespace lum::platform::user {

// Forgets every window, class, message, timer, hook, atom and the cursor
// and focus state; the next call starts afresh (with the backend in use).
void reset_user_state();

}  // namespace lum::platform::user
