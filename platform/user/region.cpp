/*
 * Does the rectangle arithmetic behind visible parts and update regions, cutting and clipping
 * lists of rectangles so that the pieces stay disjoint.
 */
#include "platform/user/region.h"

namespace lum::platform::user {

RECT offset(RECT r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The right and bottom edges are outside: with left 0 and right 10, x = 9 is in and x = 10 is not.
bool contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Region::Region(const RECT& r) {
  if (!rect_empty(r)) rects_.push_back(r);
}

void Region::subtract(const RECT& cut) {
  if (rect_empty(cut)) return;
  std::vector<RECT> out;
  for (const RECT& r : rects_) gdi::push_difference(r, cut, out);
  rects_ = std::move(out);
}

void Region::add(const RECT& r) {
  if (rect_empty(r)) return;
  // Keep the pieces disjoint: add only what the region does not hold yet.
  std::vector<RECT> pieces{r};
  // Holding 0..10 and adding 5..15 of the same height leaves only 10..15 to append.
  for (const RECT& have : rects_) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) gdi::push_difference(p, have, next);
    pieces = std::move(next);
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::intersect_with(const RECT& clip) {
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    const RECT i = intersect(r, clip);
    if (!rect_empty(i)) out.push_back(i);
  }
  rects_ = std::move(out);
}

}  // namespace lum::platform::user
