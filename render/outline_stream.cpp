/*
 * Reads the stream one code at a time, applies each to the current position and reports the
 * resulting moves and segments to the sinks. The position stays in map units and is scaled only on
 * its way to a sink, so rounding does not build up along a coastline. Each code that is acted upon
 * takes at least one byte, so the walk always ends.
 */
#include "render/outline_stream.h"

// Both tables share one index: direction 4 is (+1, 0), a step east.
const SHORT OutlineStepDx[8] = {-1, 0, +1, -1, +1, -1, 0, +1};
const SHORT OutlineStepDy[8] = {-1, -1, -1, 0, 0, +1, +1, +1};

namespace {

// Operand bytes that follow each code byte of class 11.
BYTE OperandCount(BYTE code) {
  switch (code) {
    case OUTLINE_CODE_MOVE_TO:
    case OUTLINE_CODE_LINE_TO:
      return 4;
    case OUTLINE_CODE_LINE_BY:
    case OUTLINE_CODE_MOVE_BY:
      return 2;
    default:
      return 0;
  }
}

// Bytes 0x80 0x44 give 0x8044, which is -32700 as a signed value.
SHORT BigEndianShort(const BYTE* p) {
  return static_cast<SHORT>((p[0] << 8) | p[1]);
}

SHORT Excess128(BYTE b) {
  return static_cast<SHORT>(b - 128);
}

OutlineCode ReadPrefixCode(const BYTE* bytes, size_t offset, size_t end) {
  const BYTE code = bytes[offset];
  OutlineCode result = {OUTLINE_SKIPPED, 1, 0, 0, 0, 0};
  const BYTE operands = OperandCount(code);
  if (operands == 0) return result;
  // The code byte counts too: four operands need five bytes left, so with four left the code is
  // truncated. Subtracting cannot wrap, since the walk calls this only with offset below end.
  if (end - offset <= operands) {
    result.kind = OUTLINE_TRUNCATED;
    result.length = 0;
    return result;
  }
  const BYTE* p = bytes + offset + 1;
  result.length = static_cast<BYTE>(1 + operands);
  if (operands == 4) {
    result.kind = code == OUTLINE_CODE_MOVE_TO ? OUTLINE_MOVE_TO : OUTLINE_LINE_TO;
    result.x = BigEndianShort(p);
    result.y = BigEndianShort(p + 2);
  } else {
    result.kind = code == OUTLINE_CODE_MOVE_BY ? OUTLINE_MOVE_BY : OUTLINE_LINE_BY;
    result.x = Excess128(p[0]);
    result.y = Excess128(p[1]);
  }
  return result;
}

// The walk's state: x and y are the position in map units, width and height the map's size in
// pixels. The sinks are borrowed and must outlive the walk.
struct Walker {
  SHORT x;
  SHORT y;
  SHORT width;
  SHORT height;
  const OutlineSinks* sinks;
};

// The position changes even without a move sink, since later relative codes start from it.
void MoveTo(Walker& w, SHORT x, SHORT y) {
  w.x = x;
  w.y = y;
  if (w.sinks->move) w.sinks->move(w.sinks->context, ScaleOutlineX(x, w.width), ScaleOutlineY(y, w.height));
}

// The start of every segment is scaled afresh from the current position.
void LineTo(Walker& w, SHORT x, SHORT y) {
  if (w.sinks->segment) {
    w.sinks->segment(w.sinks->context, ScaleOutlineX(w.x, w.width), ScaleOutlineY(w.y, w.height),
                     ScaleOutlineX(x, w.width), ScaleOutlineY(y, w.height));
  }
  w.x = x;
  w.y = y;
}

// The sum is formed as an int and cut back to 16 bits, which is where the position wraps.
void LineBy(Walker& w, SHORT dx, SHORT dy) {
  LineTo(w, static_cast<SHORT>(w.x + dx), static_cast<SHORT>(w.y + dy));
}

void Step(Walker& w, BYTE direction) {
  LineBy(w, OutlineStepDx[direction], OutlineStepDy[direction]);
}

void Act(Walker& w, const OutlineCode& code) {
  switch (code.kind) {
    case OUTLINE_TWO_STEPS:
      Step(w, code.first);
      Step(w, code.second);
      break;
    case OUTLINE_ONE_STEP:
      Step(w, code.first);
      break;
    case OUTLINE_SMALL_LINE:
    case OUTLINE_LINE_BY:
      LineBy(w, code.x, code.y);
      break;
    case OUTLINE_LINE_TO:
      LineTo(w, code.x, code.y);
      break;
    case OUTLINE_MOVE_TO:
      MoveTo(w, code.x, code.y);
      break;
    case OUTLINE_MOVE_BY:
      MoveTo(w, static_cast<SHORT>(w.x + code.x), static_cast<SHORT>(w.y + code.y));
      break;
    case OUTLINE_SKIPPED:
    case OUTLINE_TRUNCATED:
      break;
  }
}

}  // namespace

// The top two bits choose the class and the rest splits into two 3-bit fields. 0x4A is 01 001 010,
// so its fields 1 and 2 give a line by (-3, -2).
OutlineCode ReadOutlineCode(const BYTE* bytes, size_t offset, size_t end) {
  const BYTE code = bytes[offset];
  const BYTE high = static_cast<BYTE>((code >> 3) & 7);
  const BYTE low = static_cast<BYTE>(code & 7);
  switch (code >> 6) {
    case 0:
      return {OUTLINE_TWO_STEPS, 1, high, low, 0, 0};
    case 1:
      return {OUTLINE_SMALL_LINE, 1, 0, 0, static_cast<SHORT>(high - 4), static_cast<SHORT>(low - 4)};
    case 2:
      return {OUTLINE_ONE_STEP, 1, high, 0, 0, 0};
    default:
      return ReadPrefixCode(bytes, offset, end);
  }
}

// The product needs 32 bits: 1025 * 400 is 410000, and dividing by 2048 gives column 200.
SHORT ScaleOutlineX(SHORT x, SHORT width) {
  return static_cast<SHORT>(static_cast<LONG>(x) * width / OUTLINE_UNITS_X);
}

SHORT ScaleOutlineY(SHORT y, SHORT height) {
  return static_cast<SHORT>(static_cast<LONG>(y) * height / OUTLINE_UNITS_Y);
}

OutlineWalk WalkOutlineStream(const BYTE* bytes, size_t size, SHORT width, SHORT height,
                              const OutlineSinks& sinks) {
  OutlineWalk walk = {OUTLINE_CODES_OFFSET, 0, FALSE};
  // Without both bytes of N nothing is read, and the result stays at end 2, stop 0, not complete.
  if (bytes == nullptr || size < OUTLINE_CODES_OFFSET) return walk;
  walk.end = OUTLINE_CODES_OFFSET + ((static_cast<size_t>(bytes[0]) << 8) | bytes[1]);
  // The walk keeps to the nearer of the declared end and the buffer's end.
  const size_t end = walk.end < size ? walk.end : size;
  Walker w = {OUTLINE_START_POSITION, OUTLINE_START_POSITION, width, height, &sinks};
  size_t offset = OUTLINE_CODES_OFFSET;
  while (offset < end) {
    const OutlineCode code = ReadOutlineCode(bytes, offset, end);
    // Leaving before the offset advances makes stop point at the truncated code itself.
    if (code.kind == OUTLINE_TRUNCATED) break;
    Act(w, code);
    offset += code.length;
  }
  walk.stop = offset;
  // Compared with the declared end, not the nearer one: if N is 10 but the buffer holds 8 bytes,
  // the walk stops by 8, short of 12, and is not complete.
  walk.complete = offset == walk.end;
  return walk;
}
