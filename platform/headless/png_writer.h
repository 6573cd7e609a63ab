// PNG pictures of the screen, for people to look at and for tests to keep.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lum::platform::headless {

// Writes width by height 0x00RRGGBB pixels (rows from the top) as an 8-bit
// RGB PNG. The file appears whole or not at all: it is written beside its
// final name and renamed into place (see file_replace.h). A link at the path
// is replaced by the picture, never followed; a device, pipe or folder
// there is left alone and the write fails. False when it cannot be written,
// with the reason in *reason when given.
bool write_png(const std::string& path, int width, int height, std::span<const std::uint32_t> rgb,
               std::string* reason = nullptr);

// The screen as it shows now: an indexed PNG of the screen's own pixels and
// colours on 1-, 4- and 8-bit screens, RGB on 32-bit ones (png_encoder.h).
// It decodes to the colours of gdi::screen_rgb.
bool write_screen_png(const std::string& path, std::string* reason = nullptr);

// The screen scaled into a larger picture (png_encoder.h's ScaledPicture),
// indexed like write_screen_png's on indexed screens.
bool write_scaled_screen_png(const std::string& path, int width, int height, int scale,
                             std::string* reason = nullptr);

}  // namespace lum::platform::headless
