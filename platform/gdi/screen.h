// The one screen surface, inside GDI.
#pragma once

#include "platform/gdi/surface.h"

namespace lum::platform::gdi {

Surface& screen();
bool is_screen(const Surface& surface);

}  // namespace lum::platform::gdi
