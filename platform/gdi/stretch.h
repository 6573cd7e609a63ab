// Fitting a run of source pixels into a run of destination pixels of
// another length, as the stretching calls do: places are dropped or
// repeated, never blended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lum::platform::gdi {

// The source place that destination place i (0 .. dest - 1) shows when
// `source` places from `start` are fitted into `dest` places. The product
// is taken in 64 bits, as sides up to 32767 may be multiplied.
constexpr int stretched_place(int start, int i, int source, int dest) {
  return start + int(std::int64_t(i) * source / dest);
}

// stretched_place for every destination place, in order.
inline std::vector<int> stretched_places(int start, int source, int dest) {
  std::vector<int> places(static_cast<std::size_t>(dest));
  for (int i = 0; i < dest; ++i) places[std::size_t(i)] = stretched_place(start, i, source, dest);
  return places;
}

}  // namespace lum::platform::gdi
