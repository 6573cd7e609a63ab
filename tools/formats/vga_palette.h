// The standard 16-colour VGA palette in the platform's colour-table order,
// shared by the 4-bit pictures (the Moon, the start-up sign, the icon).
#pragma once

#include <array>
#include <cstdint>

struct VgaColour {
  std::uint8_t red, green, blue;
};

inline constexpr std::array<VgaColour, 16> kVgaPalette = {{
    {0, 0, 0},        // 0 black
    {128, 0, 0},      // 1 dark red
    {0, 128, 0},      // 2 dark green
    {128, 128, 0},    // 3 dark yellow
    {0, 0, 128},      // 4 dark blue
    {128, 0, 128},    // 5 dark magenta
    {0, 128, 128},    // 6 dark cyan
    {192, 192, 192},  // 7 light grey
    {128, 128, 128},  // 8 dark grey
    {255, 0, 0},      // 9 red
    {0, 255, 0},      // 10 green
    {255, 255, 0},    // 11 yellow
    {0, 0, 255},      // 12 blue
    {255, 0, 255},    // 13 magenta
    {0, 255, 255},    // 14 cyan
    {255, 255, 255},  // 15 white
}};

namespace vga {
inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kDarkRed = 1;
inline constexpr std::uint8_t kDarkGreen = 2;
inline constexpr std::uint8_t kDarkYellow = 3;
inline constexpr std::uint8_t kDarkBlue = 4;
inline constexpr std::uint8_t kDarkMagenta = 5;
inline constexpr std::uint8_t kDarkCyan = 6;
inline constexpr std::uint8_t kLightGrey = 7;
inline constexpr std::uint8_t kDarkGrey = 8;
inline constexpr std::uint8_t kRed = 9;
inline constexpr std::uint8_t kGreen = 10;
inline constexpr std::uint8_t kYellow = 11;
inline constexpr std::uint8_t kBlue = 12;
inline constexpr std::uint8_t kMagenta = 13;
inline constexpr std::uint8_t kCyan = 14;
inline constexpr std::uint8_t kWhite = 15;
}  // namespace vga
