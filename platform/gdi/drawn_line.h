// What the last line of text drawn on the screen left there, cell by cell.
// The saver draws its clock line whole every second where only the seconds
// changed; drawn again over itself, with the same font, colours and clip
// and nothing else drawn on the screen in between, a line writes only the
// cells that differ, and only those go to the backend. The pixels are the
// same either way: a cell left alone holds what it would be written with.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/fonts.h"
#include "win16.h"

namespace lum::platform::gdi {

// How a line is drawn, apart from its characters.
struct LineLook {
  const FontFace* face = nullptr;
  std::uint32_t text = 0;        // device values
  std::uint32_t background = 0;
  bool opaque = true;
  std::vector<RECT> clips;       // device coordinates
};

// One cell's visible part as drawn.
struct DrawnCell {
  RECT visible{};
  unsigned char c = 0;
  bool underlined = false;
};

class DrawnLine {
 public:
  // Starts a line of `look`: whether its cells may be compared with the
  // last line's, which holds when the look is the same and the screen has
  // not changed since that line was drawn.
  bool begin(const LineLook& look);
  // Whether the cell, the next of the line, stands on the screen as the
  // last line's cell of that place left it (false when begin said no); it
  // is remembered for the next line either way.
  bool unchanged(const DrawnCell& cell);
  // Ends the line, once its changes are noted on the screen.
  void end();

 private:
  LineLook look_;
  std::vector<DrawnCell> cells_;  // the last line's
  std::vector<DrawnCell> next_;   // the line being drawn
  std::uint64_t changes_ = 0;     // screen_changes() once the last line was drawn
  bool valid_ = false;
  bool comparable_ = false;
};

// The one memory, for lines drawn on the screen.
DrawnLine& drawn_line();

}  // namespace lum::platform::gdi
