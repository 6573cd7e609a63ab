/*
 * Finds the entry of a colour set closest to a given colour, in one pass over the set.
 */
#include "platform/gdi/colors.h"

namespace lum::platform::gdi {

int color_distance(Rgb a, Rgb b) {
  int dr = red_of(a) - red_of(b);
  int dg = green_of(a) - green_of(b);
  int db = blue_of(a) - blue_of(b);
  return dr * dr + dg * dg + db * db;
}

int nearest_index(std::span<const Rgb> set, Rgb color) {
  int best = 0;
  // Exceeds the largest possible distance, 3 * 255 * 255 = 195075; an empty set gives 0.
  int best_distance = 1 << 30;
  for (std::size_t i = 0; i < set.size(); ++i) {
    int d = color_distance(set[i], color);
    if (d < best_distance) {
      best_distance = d;
      best = int(i);
      if (d == 0) break;
    }
  }
  return best;
}

}  // namespace lum::platform::gdi
