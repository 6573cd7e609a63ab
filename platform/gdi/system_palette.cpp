/*
 * Keeps the colour and the taken flag of each palette slot, with the static colours marked taken
 * at reset. Slots between them go from free to taken one at a time, and two counters tell callers
 * when earlier mappings or looked-up colours are out of date.
 */
#include "platform/gdi/system_palette.h"

namespace lum::platform::gdi {

void SystemPalette::reset() {
  ++epoch_;
  ++changes_;
  colors_.fill(kBlack);
  taken_.fill(false);
  for (int i = 0; i < int(kStaticColors.size()); ++i) {
    colors_[std::size_t(static_slot(i))] = kStaticColors[std::size_t(i)];
    taken_[std::size_t(static_slot(i))] = true;
  }
}

// Leaves colors_ and changes_ alone, as no shown colour alters until take_free_slot overwrites a
// slot.
void SystemPalette::free_dynamic_slots() {
  for (int slot = kStaticLow; slot < kStaticHighStart; ++slot) taken_[std::size_t(slot)] = false;
}

std::optional<int> SystemPalette::take_free_slot(Rgb color) {
  for (int slot = kStaticLow; slot < kStaticHighStart; ++slot) {
    if (!taken_[std::size_t(slot)]) {
      taken_[std::size_t(slot)] = true;
      colors_[std::size_t(slot)] = color;
      ++changes_;
      return slot;
    }
  }
  return std::nullopt;
}

std::optional<int> SystemPalette::find_exact(Rgb color) const {
  for (int slot = 0; slot < 256; ++slot) {
    if (taken_[std::size_t(slot)] && colors_[std::size_t(slot)] == color) return slot;
  }
  return std::nullopt;
}

int SystemPalette::nearest_taken(Rgb color) const {
  int best = 0;
  int best_distance = 1 << 30;
  for (int slot = 0; slot < 256; ++slot) {
    if (!taken_[std::size_t(slot)]) continue;
    int d = color_distance(colors_[std::size_t(slot)], color);
    // Strictly less, so of two equally near colours the lower slot wins.
    if (d < best_distance) {
      best_distance = d;
      best = slot;
    }
  }
  return best;
}

SystemPalette& system_palette() {
  static SystemPalette palette;
  return palette;
}

}  // namespace lum::platform::gdi
