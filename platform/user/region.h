// Rectangles and regions as lists of disjoint rectangles: the arithmetic of
// visible parts, update regions and exposures.
#pragma once

#include <vector>

#include "platform/gdi/rect_math.h"
#include "win16.h"

namespace lum::platform::user {

using gdi::intersect;
using gdi::rect_empty;
RECT offset(RECT r, LONG dx, LONG dy);
bool contains(const RECT& r, POINT p);

// A region: disjoint, non-empty rectangles.
class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);

  bool empty() const { return rects_.empty(); }
  const std::vector<RECT>& rects() const { return rects_; }
  RECT bounds() const { return gdi::bounding_box(rects_); }

  void add(const RECT& r);
  void subtract(const RECT& r);
  void intersect_with(const RECT& r);
  void clear() { rects_.clear(); }

 private:
  std::vector<RECT> rects_;
};

}  // namespace lum::platform::user
