// A picture of a decoded stream for a person to look at: every segment the
// saver would draw, one pixel wide, yellow on blue as on a 16-colour screen.
#ifndef LUMATERRA_TOOLS_OUTLINE_OUTLINE_PICTURE_H
#define LUMATERRA_TOOLS_OUTLINE_OUTLINE_PICTURE_H

#include <ostream>

#include "tools/outline/outline_writer.h"

namespace outline {

// Writes the stream decoded at width by width / 2 pixels as a binary PPM.
void WriteOutlinePicture(const Bytes& resource, int width, std::ostream& out);

}  // namespace outline

#endif
