// The fixed colour sets of the screens: the two of a monochrome screen, the
// sixteen of a 16-colour screen and the twenty static colours that an 8-bit
// screen's system palette keeps for the system, and the search for the
// nearest of a set.
//
// Colours inside GDI are 0x00RRGGBB ("rgb"); a COLORREF is 0x00BBGGRR with
// its high byte saying how to read it, and is converted at the API's edge.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "win16.h"

namespace lum::platform::gdi {

using Rgb = std::uint32_t;  // 0x00RRGGBB

constexpr Rgb make_rgb(int red, int green, int blue) {
  return (Rgb(red & 0xFF) << 16) | (Rgb(green & 0xFF) << 8) | Rgb(blue & 0xFF);
}
constexpr int red_of(Rgb c) { return int((c >> 16) & 0xFF); }
constexpr int green_of(Rgb c) { return int((c >> 8) & 0xFF); }
constexpr int blue_of(Rgb c) { return int(c & 0xFF); }

constexpr Rgb rgb_from_colorref(COLORREF c) { return make_rgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
constexpr COLORREF colorref_from_rgb(Rgb c) { return RGB(red_of(c), green_of(c), blue_of(c)); }

constexpr Rgb kBlack = 0x000000;
constexpr Rgb kWhite = 0xFFFFFF;

// The sixteen colours of a 16-colour screen, in the order of the 16-colour
// display drivers: the dark half first, so that index XOR 15 is the inverse
// (black and white, light and dark grey, dark red and cyan, ...).
inline constexpr std::array<Rgb, 16> kSixteenColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The twenty static colours of an 8-bit screen: ten at the bottom of the
// system palette and ten at its top, so that index XOR 255 is again the
// inverse colour.
inline constexpr int kStaticLow = 10;
inline constexpr int kStaticHighStart = 246;
inline constexpr std::array<Rgb, 20> kStaticColors = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
    0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
// The system palette index of static colour i (0-19).
constexpr int static_slot(int i) { return i < kStaticLow ? i : kStaticHighStart + (i - kStaticLow); }

// Squared distance in RGB space; the nearest colour is the one with the
// smallest, the first of equals winning.
int color_distance(Rgb a, Rgb b);
int nearest_index(std::span<const Rgb> set, Rgb color);

// Whether a colour is light, by its luminance (0.30 red, 0.59 green, 0.11
// blue) reaching half: how a monochrome screen chooses between white and
// black, so that green text and light grey show white, blue and red black.
constexpr bool is_light(Rgb c) { return red_of(c) * 30 + green_of(c) * 59 + blue_of(c) * 11 >= 128 * 100; }

}  // namespace lum::platform::gdi
