// The one screen surface, inside GDI.
#pragma once

#include <cstdint>

#include "platform/gdi/surface.h"
#include "win16.h"

namespace lum::platform::gdi {

Surface& screen();
bool is_screen(const Surface& surface);

// Records a changed device rectangle of the screen (already clipped) for
// take_changed_rects; drawing notes its changes through note_drawn.
void note_screen_changed(const RECT& device_rect);
// Counts the changes noted and the screens made: while it stands, the
// screen's pixels are as they were when it was read.
std::uint64_t screen_changes();

}  // namespace lum::platform::gdi
