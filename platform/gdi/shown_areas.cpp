#include "platform/gdi/shown_areas.h"

#include <algorithm>

namespace lum::platform::gdi {

namespace {

bool same_rect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

long pixels_in(const RECT& r) { return long(r.right - r.left) * long(r.bottom - r.top); }

std::uint32_t pixel_at(const Surface& screen, int x, int y) {
  return screen.is_wide() ? screen.row32(y)[x] : screen.row8(y)[x];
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
  return *std::min_element(slots_.begin(), slots_.end(),
                           [](const Remembered& a, const Remembered& b) { return a.used < b.used; });
}

RECT ShownAreas::trim_one(const Surface& screen, const RECT& area) {
  const RECT clipped{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0),
                     std::min<LONG>(area.right, screen.width()), std::min<LONG>(area.bottom, screen.height())};
  if (clipped.right <= clipped.left || clipped.bottom <= clipped.top || pixels_in(clipped) > kMostPixels) return area;
  bool found = false;
  Remembered& slot = slot_for(clipped, found);
  slot.used = ++uses_;
  slot.area = clipped;
  slot.pixels.resize(std::size_t(pixels_in(clipped)));
  RECT changed{clipped.right, clipped.bottom, clipped.left, clipped.top};
  std::size_t i = 0;
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    for (int x = clipped.left; x < clipped.right; ++x, ++i) {
      const std::uint32_t now = pixel_at(screen, x, y);
      if (found && slot.pixels[i] == now) continue;
      slot.pixels[i] = now;
      changed = RECT{std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                     std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
    }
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
