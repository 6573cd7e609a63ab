/*
 * Cuts each area about to be shown down to the box of pixels that differ from its last showing.
 * trim passes every area through trim_one, which finds or claims a slot, compares it with the
 * screen row by row and stores the new pixels as it goes. Only afterwards does trim drop older
 * slots that the showing overlapped, so the comparisons can still use them.
 */
#include "platform/gdi/shown_areas.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/same_rects.h"

namespace lum::platform::gdi {

namespace {

bool overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

long pixels_in(const RECT& r) { return long(r.right - r.left) * long(r.bottom - r.top); }

std::size_t bytes_per_pixel(const Surface& screen) { return screen.is_wide() ? 4 : 1; }

// The bytes of row y from column x on, as the surface stores them.
const std::uint8_t* bytes_at(const Surface& screen, int x, int y) {
  if (screen.is_wide()) return reinterpret_cast<const std::uint8_t*>(screen.row32(y) + x);
  return screen.row8(y) + x;
}

}  // namespace

ShownAreas::Remembered& ShownAreas::slot_for(const RECT& area, bool& found) {
  for (Remembered& slot : slots_) {
    if (slot.used != 0 && same_rect(slot.area, area)) {
      found = true;
      return slot;
    }
  }
  found = false;
  // Free slots have used at 0 and so sort lowest: they are taken before the slot used longest ago
  // is given up.
  return *std::min_element(slots_.begin(), slots_.end(),
                           [](const Remembered& a, const Remembered& b) { return a.used < b.used; });
}

// Compared a row at a time, and within a changed row only its first and
// last differing bytes sought: the clock line is looked at every second.
RECT ShownAreas::trim_one(const Surface& screen, const RECT& area) {
  const RECT clipped{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                     std::min<LONG>(area.right, screen.width()), std::min<LONG>(area.bottom, screen.height())};
  // An area off the screen or above the limit goes back as it came and takes no slot; 256 by 256
  // is exactly 65536 pixels and is still remembered.
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top || pixels_in(clipped) > kMostPixels) return area;
  bool found = false;
  Remembered& slot = slot_for(clipped, found);
  const std::size_t pixel_bytes = bytes_per_pixel(screen);
  const std::size_t row_bytes = std::size_t(clipped.right - clipped.left) * pixel_bytes;
  const std::size_t all_bytes = row_bytes * std::size_t(clipped.bottom - clipped.top);
  // Remembered from a screen of another depth: nothing to compare with.
  found = found && slot.bytes.size() == all_bytes;
  slot.used = ++uses_;
  slot.area = clipped;
  slot.bytes.resize(all_bytes);
  // Starts inside out, so that the first changed row sets all four sides through min and max; if
  // no row changed, right stays below left and the result is empty.
  RECT changed{clipped.right, clipped.bottom, clipped.left, clipped.top};
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    const std::uint8_t* now = bytes_at(screen, int(clipped.left), y);
    std::uint8_t* kept = slot.bytes.data() + std::size_t(y - clipped.top) * row_bytes;
    if (found && std::memcmp(kept, now, row_bytes) == 0) continue;
    if (found) {
      // memcmp found a difference in this row, so both scans stop inside it. At four bytes a
      // pixel, first 9 and last 14 fall in pixels 2 and 3, giving columns 2 up to 4, exclusive.
      std::size_t first = 0;
      while (kept[first] == now[first]) ++first;
      std::size_t last = row_bytes - 1;
      while (kept[last] == now[last]) --last;
      changed = RECT{std::min<LONG>(changed.left, clipped.left + LONG(first / pixel_bytes)),
                     std::min<LONG>(changed.top, y),
                     std::max<LONG>(changed.right, clipped.left + LONG(last / pixel_bytes) + 1),
                     std::max<LONG>(changed.bottom, y + 1)};
    }
    std::memcpy(kept, now, row_bytes);
  }
  if (!found) return area;
  if (changed.right <= changed.left) return RECT{0, 0, 0, 0};
  return changed;
}

std::vector<RECT> ShownAreas::trim(const Surface& screen, const std::vector<RECT>& areas) {
  const std::uint64_t first_use = uses_ + 1;
  std::vector<RECT> out;
  for (const RECT& area : areas) {
    const RECT part = trim_one(screen, area);
    if (part.right > part.left && part.bottom > part.top) out.push_back(part);
  }
  // Slots remembered before this showing hold what it may have covered.
  for (Remembered& slot : slots_) {
    // Stamps from first_use on belong to this showing, and those slots already hold the current
    // pixels.
    if (slot.used == 0 || slot.used >= first_use) continue;
    for (const RECT& area : areas) {
      if (overlap(slot.area, area)) {
        slot = Remembered{};
        break;
      }
    }
  }
  return out;
}

void ShownAreas::forget() {
  for (Remembered& slot : slots_) slot = Remembered{};
}

}  // namespace lum::platform::gdi
