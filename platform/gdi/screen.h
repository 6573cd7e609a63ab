// The one screen surface, inside GDI.
#pragma once

#include "platform/gdi/surface.h"
#include "win16.h"

namespace lum::platform::gdi {

Surface& screen();
bool is_screen(const Surface& surface);

// Records a changed device rectangle of the screen (already clipped) for
// take_changed_rects; drawing notes its changes through note_drawn.
void note_screen_changed(const RECT& device_rect);

}  // namespace lum::platform::gdi
