// A rectangle of pixels: the screen, or a bitmap. A pixel is a device
// value: a colour index for 1, 4 and 8 bits (0/1, one of the sixteen, a
// system palette slot), 0x00RRGGBB for 32 bits. Indexed surfaces hold one
// byte a pixel, 32-bit ones four: a 1920 by 1080 screen and its saved bits
// would otherwise cost four times what they show.
//
// Drawing loops reach the pixels a row at a time through the typed rows
// (row8 on indexed surfaces, row32 on 32-bit ones); for_rows runs one loop
// body over whichever the surface holds, so the choice is made once per
// call and never per pixel.
#pragma once

#include <cstddef>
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
  bool is_wide() const { return bits_ == 32; }
  // All bits of a pixel value set: what DSTINVERT and WHITENESS work with.
  std::uint32_t mask() const { return mask_; }

  std::uint32_t get(int x, int y) const { return is_wide() ? wide_[index(x, y)] : narrow_[index(x, y)]; }
  void set(int x, int y, std::uint32_t value) {
    if (is_wide())
      wide_[index(x, y)] = value & mask_;
    else
      narrow_[index(x, y)] = std::uint8_t(value & mask_);
  }
  // Row y of an indexed surface (1, 4 or 8 bits).
  std::uint8_t* row8(int y) { return narrow_.data() + index(0, y); }
  const std::uint8_t* row8(int y) const { return narrow_.data() + index(0, y); }
  // Row y of a 32-bit surface.
  std::uint32_t* row32(int y) { return wide_.data() + index(0, y); }
  const std::uint32_t* row32(int y) const { return wide_.data() + index(0, y); }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Calls body(rows), where rows(y) gives a pointer to row y typed for
  // this surface's storage (std::uint8_t or std::uint32_t), so one loop
  // written with auto serves both without a per-pixel test.
  template <class Body>
  void for_rows(Body&& body) {
    if (is_wide())
      body([this](int y) { return row32(y); });
    else
      body([this](int y) { return row8(y); });
  }
  template <class Body>
  void for_rows(Body&& body) const {
    if (is_wide())
      body([this](int y) { return row32(y); });
    else
      body([this](int y) { return row8(y); });
  }

  // The colour a device value shows now (8-bit values through the system
  // palette as it stands).
  Rgb color_of(std::uint32_t value) const;
  // The device value nearest to a plain colour: on 8 bits one of the twenty
  // static colours, as the platform matches colours that name no palette;
  // on 1 bit white for a light colour and black for a dark one.
  std::uint32_t value_of(Rgb color) const;

 private:
  std::size_t index(int x, int y) const { return std::size_t(y) * std::size_t(width_) + std::size_t(x); }

  int width_ = 0;
  int height_ = 0;
  int bits_ = 1;
  std::uint32_t mask_ = 1;
  std::vector<std::uint8_t> narrow_;   // indexed surfaces
  std::vector<std::uint32_t> wide_;    // 32-bit surfaces
};

// Bits per pixel that a surface can have.
bool is_supported_depth(int bits);

}  // namespace lum::platform::gdi
