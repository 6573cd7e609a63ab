// The last few small areas of the screen handed to the backend, and their
// pixels as they were then: an area shown again (the clock line, once a
// second) goes out trimmed to the pixels that changed in it, usually the
// two digits of the seconds, rather than the whole line each time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi/surface.h"
#include "win16.h"

namespace lum::platform::gdi {

class ShownAreas {
 public:
  // Areas of more pixels than this are not remembered: a frame or a band
  // of the map is new where it is drawn, and its copy would only cost.
  static constexpr long kMostPixels = 64 * 1024;

  // The areas of one showing, trimmed: each to the part whose pixels
  // differ from when that same area was last shown (left out when none
  // do), or whole when it was not among those remembered. Their pixels are
  // remembered as they are now, and a remembered area that another of them
  // overlaps is forgotten, its pixels no longer what the backend shows.
  std::vector<RECT> trim(const Surface& screen, const std::vector<RECT>& areas);
  // After the backend showed the screen as a whole of its own accord, or a
  // change recoloured or replaced it.
  void forget();

 private:
  struct Remembered {
    RECT area{};
    std::vector<std::uint8_t> bytes;    // row by row, as the surface stores them
    std::uint64_t used = 0;             // 0: the slot is free
  };
  Remembered& slot_for(const RECT& area, bool& found);
  RECT trim_one(const Surface& screen, const RECT& area);

  std::array<Remembered, 4> slots_{};
  std::uint64_t uses_ = 0;
};

}  // namespace lum::platform::gdi
