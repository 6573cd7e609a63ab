// The monitors the screen spans, as the backend reports them, and the
// message that tells the program's windows when they changed.
#pragma once

#include <vector>

#include "win16.h"

namespace lum::platform::user {

// The monitors in screen coordinates, each clipped to the screen, mirrored
// pairs and monitors off the screen left out, the backend's first (its
// primary) first; the whole screen when the backend reports none.
std::vector<RECT> monitor_rects();

// The backend reported that the monitors changed: they are asked again,
// and every top-level window is posted WM_DISPLAYCHANGE, as Windows sends
// it.
void tell_monitors_changed();

}  // namespace lum::platform::user
