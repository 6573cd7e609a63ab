// GNOME's session manager, whose inhibitors of idle (a video player's, a
// presentation's, and those GNOME Shell's org.freedesktop.ScreenSaver hands
// on) keep a screen saver off.
#pragma once

#include "platform/idle/session_bus.h"

namespace lum::idle {

inline constexpr BusObject kSessionManager{"org.gnome.SessionManager", "/org/gnome/SessionManager",
                                           "org.gnome.SessionManager"};

// Whether the session manager holds an inhibitor of idle now; false when
// it is not on the bus.
bool session_inhibits_idle(const SessionBus& bus);

}  // namespace lum::idle
