// The size of the desktop window that shows a settings dialog: the dialog's
// own window, so that the desktop shows the dialog and nothing around it
// (the platform keeps the dialogs opened from it on that screen).
#pragma once

#include <optional>

#include "win16.h"

namespace lum::desktop {

// The outer size, in the screen's pixels, of the program's dialog
// `dialog_id` as the platform makes it; nullopt when the program has no
// such dialog.
std::optional<SIZE> dialog_window_size(int dialog_id, int bits_per_pixel);

}  // namespace lum::desktop
