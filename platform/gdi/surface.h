// A rectangle of pixels: the screen, or a bitmap. Every pixel is held as a
// 32-bit device value whatever the depth, so that one set of drawing loops
// serves all four kinds of screen: a colour index for 1, 4 and 8 bits
// (0/1, one of the sixteen, a system palette slot), 0x00RRGGBB for 32 bits.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/colors.h"

namespace lum::platform::gdi {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, int bits);

  int width() const { return width_; }
  int height() const { return height_; }
  int bits() const { return bits_; }
  // All bits of a pixel value set: what DSTINVERT and WHITENESS work with.
  std::uint32_t mask() const { return mask_; }

  std::uint32_t get(int x, int y) const { return pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]; }
  void set(int x, int y, std::uint32_t value) {
    pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = value & mask_;
  }
  std::uint32_t* row(int y) { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  const std::uint32_t* row(int y) const { return pixels_.data() + std::size_t(y) * std::size_t(width_); }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // The colour a device value shows now (8-bit values through the system
  // palette as it stands).
  Rgb color_of(std::uint32_t value) const;
  // The device value nearest to a plain colour: on 8 bits one of the twenty
  // static colours, as the platform matches colours that name no palette;
  // on 1 bit white for a light colour and black for a dark one.
  std::uint32_t value_of(Rgb color) const;

 private:
  int width_ = 0;
  int height_ = 0;
  int bits_ = 1;
  std::uint32_t mask_ = 1;
  std::vector<std::uint32_t> pixels_;
};

// Bits per pixel that a surface can have.
bool is_supported_depth(int bits);

}  // namespace lum::platform::gdi
