// What a written stream holds, read back through the saver's decoder: its
// strokes, its codes by class, and how many polylines the saver's batching
// of up to 100 points joined in pixel space would draw at a given width.
#ifndef LUMATERRA_TOOLS_OUTLINE_OUTLINE_STATS_H
#define LUMATERRA_TOOLS_OUTLINE_OUTLINE_STATS_H

#include <cstddef>

#include "render/outline_stream.h"
#include "tools/outline/outline_writer.h"

namespace outline {

struct DecodedOutline {
  std::vector<Stroke> strokes;  // a move begins one; its drawn segments add points
  OutlineWalk walk;
};

// Decodes a framed resource in map units (a map of 2048 by 1024 pixels).
// Segments drawn before the first move begin a stroke at the start position.
DecodedOutline DecodeStrokes(const Bytes& resource);

struct CodeCounts {
  long twoSteps = 0;     // class 00
  long smallLines = 0;   // class 01
  long zeroLines = 0;    //   of which 0x64, a segment of length zero
  long oneSteps = 0;     // class 10
  long moveTos = 0;      // 0xC0
  long lineTos = 0;      // 0xC1
  long lineBys = 0;      // 0xC2
  long moveBys = 0;      // 0xC3
  long skipped = 0;      // 0xC4-0xFF
  long oneStepsWithLowBits = 0;
  long bytes = 0;        // all code bytes read, operands included
};

CodeCounts CountCodes(const Bytes& resource);

struct BatchCounts {
  long segments = 0;  // reaching the sink
  long calls = 0;     // Polyline calls
  long points = 0;    // points over all calls
  long fullCalls = 0; // calls of the full 100 points
};

// The saver's batching at a map of width by width / 2 pixels: a segment
// that starts on the last end point joins the gathered polyline while it
// holds fewer than 100 points; any other, or one arriving at a full buffer,
// draws the gathered points and starts a polyline of its two ends.
BatchCounts CountPolylines(const Bytes& resource, SHORT width);

}  // namespace outline

#endif
