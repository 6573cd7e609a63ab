#include "platform/user/region.h"

#include <algorithm>

namespace lum::platform::user {

bool is_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (is_empty(r)) return RECT{0, 0, 0, 0};
  return r;
}

RECT bounds_of(const std::vector<RECT>& region) {
  if (region.empty()) return RECT{0, 0, 0, 0};
  RECT b = region.front();
  for (const RECT& r : region) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

RECT offset(RECT r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

bool contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Region::Region(const RECT& r) {
  if (!is_empty(r)) rects_.push_back(r);
}

namespace {
// The parts of `r` outside `cut`: at most four bands (above, below, left, right).
void push_difference(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
  const RECT overlap = intersect(r, cut);
  if (is_empty(overlap)) {
    out.push_back(r);
    return;
  }
  if (r.top < overlap.top) out.push_back(RECT{r.left, r.top, r.right, overlap.top});
  if (overlap.bottom < r.bottom) out.push_back(RECT{r.left, overlap.bottom, r.right, r.bottom});
  if (r.left < overlap.left) out.push_back(RECT{r.left, overlap.top, overlap.left, overlap.bottom});
  if (overlap.right < r.right) out.push_back(RECT{overlap.right, overlap.top, r.right, overlap.bottom});
}
}  // namespace

void Region::subtract(const RECT& cut) {
  if (is_empty(cut)) return;
  std::vector<RECT> out;
  for (const RECT& r : rects_) push_difference(r, cut, out);
  rects_ = std::move(out);
}

void Region::add(const RECT& r) {
  if (is_empty(r)) return;
  // Keep the pieces disjoint: add only what the region does not hold yet.
  std::vector<RECT> pieces{r};
  for (const RECT& have : rects_) {
    std::vector<RECT> next;
    for (const RECT& p : pieces) push_difference(p, have, next);
    pieces = std::move(next);
  }
  rects_.insert(rects_.end(), pieces.begin(), pieces.end());
}

void Region::intersect_with(const RECT& clip) {
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    const RECT i = intersect(r, clip);
    if (!is_empty(i)) out.push_back(i);
  }
  rects_ = std::move(out);
}

}  // namespace lum::platform::user
