// Whether rectangles are the same, edge for edge: RECT has no comparison of
// its own.
#pragma once

#include <algorithm>
#include <span>

#include "win16.h"

namespace lum::platform {

inline bool same_rect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The same rectangles in the same order.
inline bool same_rects(std::span<const RECT> a, std::span<const RECT> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_rect);
}

}  // namespace lum::platform
