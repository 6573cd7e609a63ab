// The outline stream carried as the MAPVECTORS resource MAPDATA: how its code
// bytes are read and turned into drawn segments.
//
// Layout: N (unsigned 16-bit, most significant byte first), then N code
// bytes. Bytes after offset 2 + N are padding and are never read. The
// outline lives on a grid of 2048 by 1024 map units (x eastward from 180 W,
// y southward from the North Pole, 0.17578125 degrees a unit); the current
// position is a pair of signed 16-bit values whose additions wrap.
//
// The walk is pure integer logic over a byte buffer: it never reads past
// offset 2 + N nor past the end of the buffer, whatever the bytes hold, and
// a code whose operand bytes would run past either end stops the walk
// before it acts.
#ifndef LUMATERRA_RENDER_OUTLINE_STREAM_H
#define LUMATERRA_RENDER_OUTLINE_STREAM_H

#include "win16.h"

// Size of the grid the stream's positions live on.
enum {
  OUTLINE_UNITS_X = 2048,
  OUTLINE_UNITS_Y = 1024,
  // Both coordinates before the first code: 0x8044 read as signed 16 bits.
  OUTLINE_START_POSITION = -32700,
  // Offset of the first code byte, after N.
  OUTLINE_CODES_OFFSET = 2
};

// The code bytes that are not classes of their own.
enum {
  OUTLINE_CODE_MOVE_TO = 0xC0,  // + X high, X low, Y high, Y low: move to (X, Y)
  OUTLINE_CODE_LINE_TO = 0xC1,  // + X high, X low, Y high, Y low: draw to (X, Y)
  OUTLINE_CODE_LINE_BY = 0xC2,  // + u, v: draw by (u - 128, v - 128)
  OUTLINE_CODE_MOVE_BY = 0xC3,  // + u, v: move by (u - 128, v - 128)
  OUTLINE_CODE_FIRST_SKIPPED = 0xC4
};

// Unit step of each 3-bit direction: the 3 by 3 neighbourhood read row by
// row (north-west first, y growing southward) with its centre left out.
extern const SHORT OutlineStepDx[8];
extern const SHORT OutlineStepDy[8];

// What one code does, as read from the stream.
enum OutlineCodeKind {
  OUTLINE_TWO_STEPS,  // 00aaabbb: unit steps in directions first, then second
  OUTLINE_SMALL_LINE, // 01dddeee: drawn by (dx, dy), each -4..+3
  OUTLINE_ONE_STEP,   // 10aaazzz: unit step in direction first; zzz ignored
  OUTLINE_MOVE_TO,    // 0xC0: move to (x, y)
  OUTLINE_LINE_TO,    // 0xC1: drawn to (x, y)
  OUTLINE_LINE_BY,    // 0xC2: drawn by (dx, dy), each -128..+127
  OUTLINE_MOVE_BY,    // 0xC3: move by (dx, dy), each -128..+127
  OUTLINE_SKIPPED,    // 0xC4-0xFF: no effect
  OUTLINE_TRUNCATED   // operand bytes would run past the end: not acted upon
};

struct OutlineCode {
  OutlineCodeKind kind;
  BYTE length;   // bytes taken, the code byte with its operands; 0 when truncated
  BYTE first;    // direction of the first (or only) unit step
  BYTE second;   // direction of the second unit step
  SHORT x;       // target of MOVE_TO and LINE_TO; delta of the relative codes
  SHORT y;
};

// Reads the code at `offset`; its operands must lie below `end`, which the
// caller keeps within the buffer.
OutlineCode ReadOutlineCode(const BYTE* bytes, size_t offset, size_t end);

// Column and row in pixels of a map-unit position on a map of width by
// height pixels: x * width / 2048 and y * height / 1024, formed in 32 bits,
// truncated toward zero, kept as 16 bits.
SHORT ScaleOutlineX(SHORT x, SHORT width);
SHORT ScaleOutlineY(SHORT y, SHORT height);

// Receivers of the walk, all optional. Coordinates are scaled pixels; on a
// map of 2048 by 1024 pixels they are the map units themselves.
typedef void (*OutlineSegmentSink)(void* context, SHORT x0, SHORT y0, SHORT x1, SHORT y1);
typedef void (*OutlineMoveSink)(void* context, SHORT x, SHORT y);

struct OutlineSinks {
  OutlineSegmentSink segment;  // once per drawn segment, in stream order
  OutlineMoveSink move;        // once per move (0xC0, 0xC3), with its target
  void* context;               // passed back to both
};

struct OutlineWalk {
  size_t end;      // 2 + N as the stream declares it (2 when it has no N)
  size_t stop;     // offset of the first byte not acted upon
  BOOL complete;   // TRUE when every code up to 2 + N was acted upon
};

// Walks the `size` bytes of a stream from the start position, scaling every
// point for a map of width by height pixels. A buffer shorter than 2 + N,
// or a last code whose operands would cross 2 + N, ends the walk early.
OutlineWalk WalkOutlineStream(const BYTE* bytes, size_t size, SHORT width, SHORT height,
                              const OutlineSinks& sinks);

#endif
