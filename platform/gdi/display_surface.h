// What the window manager (platform/user) and the backends need of GDI: the
// screen's pixels, device contexts opened on a window's visible part, and
// the record of what changed since the screen was last shown.
//
// GDI owns the screen surface, made in the format the backend asks for;
// USER decides which part of it a window may paint (its client area less
// the windows above it) and asks GDI for a device context clipped to that;
// GDI hands the backend the screen and its changed rectangles to show.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16.h"

namespace lum::platform::gdi {

// The kinds of screen the platform can run on.
enum class ScreenDepth : int { Mono = 1, Sixteen = 4, Palette = 8, TrueColor = 32 };

// Makes (or remakes) the screen: width by height pixels of the given kind,
// filled black.
void create_screen(int width, int height, ScreenDepth depth);
// Makes the screen in the format of the backend in use, once for each
// backend installed.
void ensure_screen();
int screen_width();
int screen_height();

// The screen as 32-bit 0x00RRGGBB pixels, row by row from the top, with the
// colours each index shows now, for tests that look at what it shows.
std::vector<std::uint32_t> screen_rgb();

// A device context whose origin is `origin` in screen coordinates and whose
// drawing is clipped to the union of `visible` (screen coordinates; an empty
// list clips everything away). Closed with close_dc.
HDC open_dc(POINT origin, std::vector<RECT> visible);
void close_dc(HDC dc);

// Gives an open window context a new origin and visible part, as when the
// windows around its window changed while it was open.
void set_dc_visible(HDC dc, POINT origin, std::vector<RECT> visible);

// Rectangles of the screen changed since the last call (screen coordinates).
std::vector<RECT> take_changed_rects();

// Hands the backend in use the screen and its rectangles changed since the
// last call (when any did), as a backend shows them.
void present_changes();

// Painting windows and dialogs goes through the public calls (FillRect,
// DrawText, DrawIcon, ...); FillRect also takes the system colour numbers
// COLOR_xxx + 1 as brushes, as window classes give them. A dialog's font
// (DS_SETFONT) comes from create_dialog_font in platform/gdi/fonts.h; the
// counts of live device contexts, objects and icons are in
// platform/gdi/objects.h; PNG pictures of the screen in
// platform/headless/png_writer.h.

}  // namespace lum::platform::gdi
