// Rectangle arithmetic shared by drawing (clip lists, the screen's changed
// areas) and the window manager (visible parts, update regions). A
// rectangle holds the pixels left <= x < right, top <= y < bottom.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "win16.h"

namespace lum::platform::gdi {

inline bool rect_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The common part of a and b; {0, 0, 0, 0} when they do not overlap.
inline RECT intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return rect_empty(r) ? RECT{0, 0, 0, 0} : r;
}

// The smallest rectangle holding all of `rects`; {0, 0, 0, 0} for none.
inline RECT bounding_box(std::span<const RECT> rects) {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  RECT box = rects.front();
  for (const RECT& r : rects) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

// Appends the parts of `r` outside `cut`: at most four disjoint bands (above
// and below across the whole width, then left and right beside the overlap).
inline void push_difference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
  const RECT overlap = intersect(r, cut);
  if (rect_empty(overlap)) {
    out.push_back(r);
    return;
  }
  if (r.top < overlap.top) out.push_back(RECT{r.left, r.top, r.right, overlap.top});
  if (overlap.bottom < r.bottom) out.push_back(RECT{r.left, overlap.bottom, r.right, r.bottom});
  if (r.left < overlap.left) out.push_back(RECT{r.left, overlap.top, overlap.left, overlap.bottom});
  if (overlap.right < r.right) out.push_back(RECT{overlap.right, overlap.top, r.right, overlap.bottom});
}

}  // namespace lum::platform::gdi
