/*
 * Compares each cell of a line with the cell at the same index in the line before; the caller runs
 * begin, then unchanged for every cell in order, then end.
 */
#include "platform/gdi/drawn_line.h"

#include <algorithm>

#include "platform/backend/same_rects.h"
#include "platform/gdi/screen.h"

namespace lum::platform::gdi {

namespace {

bool same_look(const LineLook& a, const LineLook& b) {
  return a.face == b.face && a.text == b.text && a.background == b.background && a.opaque == b.opaque &&
         std::equal(a.clips.begin(), a.clips.end(), b.clips.begin(), b.clips.end(), same_rect);
}

bool same_cell(const DrawnCell& a, const DrawnCell& b) {
  return a.c == b.c && a.underlined == b.underlined && same_rect(a.visible, b.visible);
}

}  // namespace

bool DrawnLine::begin(const LineLook& look) {
  comparable_ = valid_ && changes_ == screen_changes() && same_look(look_, look);
  look_ = look;
  next_.clear();
  return comparable_;
}

bool DrawnLine::unchanged(const DrawnCell& cell) {
  const std::size_t index = next_.size();
  next_.push_back(cell);
  return comparable_ && index < cells_.size() && same_cell(cells_[index], cell);
}

void DrawnLine::end() {
  cells_.swap(next_);
  // Taken after the line's own changes are noted; an earlier count would make the next begin
  // mistake them for other drawing and refuse to compare.
  changes_ = screen_changes();
  valid_ = true;
}

DrawnLine& drawn_line() {
  static DrawnLine line;
  return line;
}

}  // namespace lum::platform::gdi
