// Drawing a decoded device-independent bitmap onto a context, with the
// colour matching of DIB_RGB_COLORS (nearest colour of the device, through
// the selected palette on an 8-bit screen) and DIB_PAL_COLORS (entries of
// the selected palette).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"

namespace lum::platform::gdi {

class DibColorMatcher {
 public:
  DibColorMatcher(DcState& dc, const DibHeader& header, std::vector<std::uint32_t> table, UINT color_use);
  std::uint32_t operator()(std::uint32_t pixel);
  // The device value of every colour-table index (pictures of up to 8
  // bits), or null for deeper pictures, matched a colour at a time.
  const std::vector<std::uint32_t>* index_values() const { return indexed_ ? &lookup_ : nullptr; }

 private:
  std::uint32_t match_rgb(Rgb color);

  DcState& dc_;
  bool indexed_ = true;
  std::vector<std::uint32_t> lookup_;
  std::vector<Rgb> palette_colors_;
  std::unordered_map<Rgb, std::uint32_t> cache_;
};

// Draws source rectangle (sx, sy, sw, sh) of the decoded picture, in rows
// from its top, into the device rectangle `dest`, dropping or repeating
// rows and columns to fit.
void draw_decoded(DcState& dc, const RECT& dest, const DecodedDib& dib, int sx, int sy, int sw, int sh,
                  DibColorMatcher& match, DWORD rop);

// The scan lines of a picture as they are given: first_scan ..
// first_scan + scan_count - 1 of `header`, within `available` bytes of
// `bits`.
struct DibRows {
  const DibHeader& header;
  const std::uint8_t* bits;
  std::size_t available;
  int first_scan;
  int scan_count;
};

// draw_decoded for the picture in `rows`. An uncompressed 8-bit picture
// copied whole is read in place with no decoded copy: what the colour map
// costs once a minute. Any other is decoded first.
void draw_dib_rows(DcState& dc, const RECT& dest, const DibRows& rows, int sx, int sy, int sw, int sh,
                   DibColorMatcher& match, DWORD rop);

}  // namespace lum::platform::gdi
