/*
 * Tests the decoder of the outline stream by feeding it small hand-made byte strings. Stream puts
 * the length in front of a list of codes, Walk runs the decoder with two recording sinks, and the
 * tests compare the segments, moves and stopping point that come back. A walk is done at 2048 by
 * 1024 unless a test says otherwise, so that pixels equal map units and expected values can be
 * read straight from the codes. Further tests cover scaling, 16-bit wrapping, damaged lengths and
 * the reading of a single code.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "render/outline_stream.h"

namespace {

struct Segment {
  SHORT x0, y0, x1, y1;
  // Memberwise equality lets gtest compare whole vectors of segments at once.
  bool operator==(const Segment&) const = default;
};

// gtest uses this to print a failing segment as coordinates instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Segment& s) {
  return os << "(" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
}

struct Point {
  SHORT x, y;
  bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Point& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

// Everything a walk hands out, in order.
struct Recording {
  std::vector<Segment> segments;
  std::vector<Point> moves;
  // What the walker returns: whether it reached the declared end, where that end is, and the
  // offset at which it stopped.
  OutlineWalk walk;
};

// The context is the Recording that Walk passes in its sinks. Keep the two in step, as the cast is
// unchecked.
void RecordSegment(void* context, SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  static_cast<Recording*>(context)->segments.push_back({x0, y0, x1, y1});
}

void RecordMove(void* context, SHORT x, SHORT y) {
  static_cast<Recording*>(context)->moves.push_back({x, y});
}

// A stream of the given codes, N set to their count.
std::vector<BYTE> Stream(const std::vector<BYTE>& codes) {
  // N counts code bytes only, not its own two, so a complete walk stops at 2 + N.
  std::vector<BYTE> bytes = {static_cast<BYTE>(codes.size() >> 8), static_cast<BYTE>(codes.size() & 0xFF)};
  bytes.insert(bytes.end(), codes.begin(), codes.end());
  return bytes;
}

// The default size makes the scale 1, so recorded coordinates are map units.
Recording Walk(const std::vector<BYTE>& bytes, SHORT width = 2048, SHORT height = 1024) {
  Recording r;
  const OutlineSinks sinks = {RecordSegment, RecordMove, &r};
  r.walk = WalkOutlineStream(bytes.data(), bytes.size(), width, height, sinks);
  return r;
}

// The position after the walk, learned by appending a move by (0, 0).
Point EndPosition(std::vector<BYTE> codes) {
  // Drawing codes report both ends of a segment but a stream may also end in a move or hold no
  // drawing at all; a move by nothing reports the position in each case. The bytes are 128 because
  // deltas are stored with 128 added.
  codes.insert(codes.end(), {OUTLINE_CODE_MOVE_BY, 128, 128});
  const Recording r = Walk(Stream(codes));
  return r.moves.back();
}

// A move to (0x04DE, 0x021C) = (1246, 540), then one step north, a small line by (1, -2), one step
// north-east, the same small line again, and a two-step code going north and then north-east. That
// makes six segments.
const std::vector<BYTE> kWorkedExample = {0xC0, 0x04, 0xDE, 0x02, 0x1C, 0x88, 0x6A, 0x90, 0x6A, 0x0A};

// Positions are kept in map units and only the ends handed out are scaled: 1246 * 320 / 2048 =
// 194.7 gives 194, and 540 * 160 / 1024 = 84.4 gives 84. Several steps therefore fall within one
// pixel and come out with zero length, yet are still passed on. The stop is 2 + 10 = 12.
TEST(OutlineStream, WorkedExampleAt320By160) {
  const Recording r = Walk(Stream(kWorkedExample), 320, 160);
  const std::vector<Segment> expected = {
      {194, 84, 194, 84}, {194, 84, 194, 83}, {194, 83, 195, 83},
      {195, 83, 195, 83}, {195, 83, 195, 83}, {195, 83, 195, 83}};
  EXPECT_EQ(r.segments, expected);
  ASSERT_EQ(r.moves.size(), 1u);
  EXPECT_EQ(r.moves[0], (Point{194, 84}));
  EXPECT_TRUE(r.walk.complete);
  EXPECT_EQ(r.walk.stop, 12u);
}

TEST(OutlineStream, WorkedExamplePositionsInMapUnits) {
  // Each prefix of the example ends at the position of its row.
  const struct {
    size_t codes;
    Point position;
  } rows[] = {{5, {1246, 540}}, {6, {1246, 539}}, {7, {1247, 537}},
              {8, {1248, 536}}, {9, {1249, 534}}, {10, {1250, 532}}};
  for (const auto& row : rows) {
    // The prefix lengths end on whole codes: the move takes five bytes and each later code takes
    // one.
    const std::vector<BYTE> prefix(kWorkedExample.begin(), kWorkedExample.begin() + static_cast<long>(row.codes));
    EXPECT_EQ(EndPosition(prefix), row.position) << "after the first " << row.codes << " code bytes";
  }
}

TEST(OutlineStream, FullSizeMapIsInMapUnits) {
  const Recording r = Walk(Stream(kWorkedExample), 2048, 1024);
  ASSERT_EQ(r.segments.size(), 6u);
  EXPECT_EQ(r.segments.front(), (Segment{1246, 540, 1246, 539}));
  EXPECT_EQ(r.segments.back(), (Segment{1249, 533, 1250, 532}));
}

TEST(OutlineStream, EmptyStreamDrawsNothing) {
  // N is zero, so the bytes after it, which would draw if read, lie beyond the declared end. The
  // walk counts as complete and stops right after N.
  const std::vector<BYTE> bytes = {0x00, 0x00, 0x88, 0x6A, 0xC1, 0, 1, 0, 1};
  const Recording r = Walk(bytes);
  EXPECT_TRUE(r.segments.empty());
  EXPECT_TRUE(r.moves.empty());
  EXPECT_TRUE(r.walk.complete);
  EXPECT_EQ(r.walk.stop, 2u);
}

TEST(OutlineStream, BufferWithoutLengthDrawsNothing) {
  // N needs two bytes. With fewer there is no declared end to reach, so the walk is not complete
  // and stops at 0.
  for (const std::vector<BYTE>& bytes : {std::vector<BYTE>{}, std::vector<BYTE>{0x00}}) {
    const Recording r = Walk(bytes);
    EXPECT_TRUE(r.segments.empty()) << bytes.size() << " bytes";
    EXPECT_FALSE(r.walk.complete) << bytes.size() << " bytes";
    EXPECT_EQ(r.walk.stop, 0u) << bytes.size() << " bytes";
  }
}

TEST(OutlineStream, EveryCodeOfClassesZeroToTwo) {
  // Walk each one-byte drawing code from (100, 100) and compare its segments
  // with the direction table and the small-delta form.
  for (int code = 0x00; code <= 0xBF; ++code) {
    const std::vector<BYTE> codes = {OUTLINE_CODE_MOVE_TO, 0, 100, 0, 100, static_cast<BYTE>(code)};
    const Recording r = Walk(Stream(codes));
    std::vector<Segment> expected;
    SHORT x = 100, y = 100;
    // Builds the expected segment and moves x and y along, so the second step of a two-step code
    // starts where the first ended.
    auto step = [&](SHORT dx, SHORT dy) {
      expected.push_back({x, y, static_cast<SHORT>(x + dx), static_cast<SHORT>(y + dy)});
      x = static_cast<SHORT>(x + dx);
      y = static_cast<SHORT>(y + dy);
    };
    // Two fields of three bits. For 0x0A they are 1 and 2: north, then north-east.
    const int a = (code >> 3) & 7, b = code & 7;
    if (code < 0x40) {
      step(OutlineStepDx[a], OutlineStepDy[a]);
      step(OutlineStepDx[b], OutlineStepDy[b]);
    } else if (code < 0x80) {
      // Each field has 4 added, so a small line reaches from -4 to 3 on each axis. 0x6A has 5 and
      // 2, which gives (1, -2).
      step(static_cast<SHORT>(a - 4), static_cast<SHORT>(b - 4));
    } else {
      step(OutlineStepDx[a], OutlineStepDy[a]);
    }
    EXPECT_EQ(r.segments, expected) << "code 0x" << std::hex << code;
  }
}

TEST(OutlineStream, DirectionTableHeadings) {
  // The directions run row by row through the eight neighbours of a point, leaving out the centre.
  // y grows downwards, so north is -1.
  const struct {
    const char* heading;
    SHORT dx, dy;
  } table[] = {{"north-west", -1, -1}, {"north", 0, -1}, {"north-east", +1, -1}, {"west", -1, 0},
               {"east", +1, 0},        {"south-west", -1, +1}, {"south", 0, +1}, {"south-east", +1, +1}};
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(OutlineStepDx[d], table[d].dx) << "direction " << d << " " << table[d].heading;
    EXPECT_EQ(OutlineStepDy[d], table[d].dy) << "direction " << d << " " << table[d].heading;
  }
}

TEST(OutlineStream, ZeroLengthSegmentIsPassedOn) {
  // 0x64 has 4 in both fields, a small line by (0, 0). It must reach the sink as a segment that
  // starts and ends at (10, 20).
  const Recording r = Walk(Stream({OUTLINE_CODE_MOVE_TO, 0, 10, 0, 20, 0x64}));
  EXPECT_EQ(r.segments, (std::vector<Segment>{{10, 20, 10, 20}}));
}

// A one-step code uses only bits 3 to 5 for its direction. The same code with any low bits set
// must draw the same.
TEST(OutlineStream, OneStepLowBitsAreIgnored) {
  for (BYTE low = 1; low < 8; ++low) {
    for (BYTE direction = 0; direction < 8; ++direction) {
      const BYTE clear = static_cast<BYTE>(0x80 | direction << 3);
      const BYTE noisy = static_cast<BYTE>(clear | low);
      const std::vector<BYTE> prefix = {OUTLINE_CODE_MOVE_TO, 0, 50, 0, 50};
      std::vector<BYTE> a = prefix, b = prefix;
      // A second code, a small line by (-3, 0), follows, so a low bit that upset the position or
      // the reading of the next byte would show too.
      a.insert(a.end(), {clear, 0x4C});
      b.insert(b.end(), {noisy, 0x4C});
      EXPECT_EQ(Walk(Stream(a)).segments, Walk(Stream(b)).segments)
          << "byte 0x" << std::hex << int(noisy) << " against 0x" << int(clear);
    }
  }
}

TEST(OutlineStream, BytesFromC4UpAreSkipped) {
  for (int code = OUTLINE_CODE_FIRST_SKIPPED; code <= 0xFF; ++code) {
    // The last code, one step north, proves that a skipped byte takes up exactly one byte and
    // leaves the position alone: the step still runs from (7, 9) to (7, 8).
    const std::vector<BYTE> codes = {OUTLINE_CODE_MOVE_TO, 0, 7, 0, 9, static_cast<BYTE>(code), 0x8C};
    const Recording r = Walk(Stream(codes));
    EXPECT_EQ(r.segments, (std::vector<Segment>{{7, 9, 7, 8}})) << "code 0x" << std::hex << code;
    EXPECT_EQ(r.moves.size(), 1u) << "code 0x" << std::hex << code;
    EXPECT_TRUE(r.walk.complete) << "code 0x" << std::hex << code;
  }
}

TEST(OutlineStream, PrefixCodesAndTheirOperands) {
  // Absolute operands are two bytes each, high byte first and signed, so 0xFFFE is -2. Relative
  // ones are a single byte with 128 added, so 0x00 is -128 and 0xFF is +127: from (100, 100) they
  // lead to (-28, 227).
  const struct {
    const char* name;
    std::vector<BYTE> codes;
    std::vector<Segment> segments;
    std::vector<Point> moves;
  } cases[] = {
      {"absolute move", {0xC0, 0x07, 0xFF, 0x03, 0xE7}, {}, {{2047, 999}}},
      {"absolute line", {0xC0, 0, 1, 0, 2, 0xC1, 0x01, 0x00, 0x00, 0x03}, {{1, 2, 256, 3}}, {{1, 2}}},
      {"relative line", {0xC0, 0, 100, 0, 100, 0xC2, 0x00, 0xFF}, {{100, 100, -28, 227}}, {{100, 100}}},
      {"relative move", {0xC0, 0, 100, 0, 100, 0xC3, 0xFF, 0x00}, {}, {{100, 100}, {227, -28}}},
      {"move after move", {0xC0, 0, 5, 0, 5, 0xC3, 0x81, 0x81, 0x88}, {{6, 6, 6, 5}}, {{5, 5}, {6, 6}}},
      {"absolute target is signed", {0xC0, 0xFF, 0xFE, 0x80, 0x00}, {}, {{-2, -32768}}},
  };
  for (const auto& c : cases) {
    const Recording r = Walk(Stream(c.codes));
    EXPECT_EQ(r.segments, c.segments) << c.name;
    EXPECT_EQ(r.moves, c.moves) << c.name;
    EXPECT_TRUE(r.walk.complete) << c.name;
  }
}

TEST(OutlineStream, DrawingBeforeAnyMoveStartsFarOffTheMap) {
  // The position starts at (-32700, -32700), and a step drawn from there is handed out like any
  // other. The walker does not clip.
  const Recording units = Walk(Stream({0x8C}));
  EXPECT_EQ(units.segments, (std::vector<Segment>{{-32700, -32700, -32700, -32701}}));
  // -32700 * 320 / 2048 = -5109.375 and -32700 * 160 / 1024 = -5109.375,
  // truncated toward zero.
  const Recording pixels = Walk(Stream({0x8C}), 320, 160);
  EXPECT_EQ(pixels.segments, (std::vector<Segment>{{-5109, -5109, -5109, -5109}}));
}

TEST(OutlineStream, PositionWrapsAtSixteenBits) {
  // 32767 + 1 wraps to -32768; -32768 - 1 wraps to 32767.
  EXPECT_EQ(EndPosition({0xC0, 0x7F, 0xFF, 0x80, 0x00, 0x90}), (Point{-32768, 32767}));
  // 0xA8 steps south-west, by (-1, +1), so each axis crosses the limit opposite to the case above.
  EXPECT_EQ(EndPosition({0xC0, 0x80, 0x00, 0x7F, 0xFF, 0xA8}), (Point{32767, -32768}));
  // A relative line wraps as a single step does: 0x7FF0 is 32752, plus 127 is 32879, less 65536 is
  // -32657.
  EXPECT_EQ(EndPosition({0xC0, 0x7F, 0xF0, 0, 0, 0xC2, 0xFF, 128}), (Point{-32657, 0}));
}

TEST(OutlineStream, ScalingTruncatesTowardZero) {
  const struct {
    SHORT units, size, expected;
  } xs[] = {{2047, 320, 319}, {2048, 320, 320}, {1, 2047, 0}, {-1, 320, 0}, {-2048, 320, -320}, {1024, 640, 320}};
  // Rounding down would differ for negative positions: -1 at width 320 is -0.16 and must give 0,
  // and -7 at height 160 is -1.09 and must give -1. Position 2048 gives the full size, one past
  // the last pixel.
  for (const auto& c : xs) {
    EXPECT_EQ(ScaleOutlineX(c.units, c.size), c.expected) << "x " << c.units << " at width " << c.size;
  }
  const struct {
    SHORT units, size, expected;
  } ys[] = {{1023, 160, 159}, {540, 160, 84}, {-7, 160, -1}, {1024, 1024, 1024}};
  for (const auto& c : ys) {
    EXPECT_EQ(ScaleOutlineY(c.units, c.size), c.expected) << "y " << c.units << " at height " << c.size;
  }
  // The 32-bit product of the largest values does not overflow.
  EXPECT_EQ(ScaleOutlineX(32767, 32767), static_cast<SHORT>(32767L * 32767 / 2048));
}

// A code whose operands cross 2 + N, or a buffer shorter than 2 + N, stops
// the walk before that code acts; everything before it has been drawn.
TEST(OutlineStream, TruncatedOperandsStopSafely) {
  // A move to (10, 10) and one step north: the part that must be drawn in full before the broken
  // code.
  const std::vector<BYTE> lead = {0xC0, 0, 10, 0, 10, 0x8C};
  // The absolute codes C0 and C1 need four operand bytes and the relative C2 and C3 need two. Each
  // tail here has at least one too few.
  const std::vector<std::vector<BYTE>> tails = {
      {0xC0}, {0xC0, 1}, {0xC0, 1, 2}, {0xC0, 1, 2, 3}, {0xC1}, {0xC1, 1, 2, 3}, {0xC2}, {0xC2, 1}, {0xC3}, {0xC3, 1}};
  for (const auto& tail : tails) {
    std::vector<BYTE> codes = lead;
    codes.insert(codes.end(), tail.begin(), tail.end());
    // Declared length ends inside the operands; the buffer holds more bytes
    // that look like the missing operands and must not be read.
    std::vector<BYTE> bytes = Stream(codes);
    bytes.insert(bytes.end(), {0x40, 0x40, 0x40, 0x40});
    const Recording r = Walk(bytes);
    const std::string name = "tail of " + std::to_string(tail.size()) + " bytes from 0x" + std::to_string(tail[0]);
    EXPECT_EQ(r.segments, (std::vector<Segment>{{10, 10, 10, 9}})) << name;
    EXPECT_EQ(r.moves.size(), 1u) << name;
    EXPECT_FALSE(r.walk.complete) << name;
    // The stop points at the code byte that could not be read whole, not at the end of the data: 2
    // + 6 = 8.
    EXPECT_EQ(r.walk.stop, 2 + lead.size()) << name;
  }
}

TEST(OutlineStream, BufferShorterThanDeclaredLength) {
  // N says 100 code bytes, the buffer holds six; an exact-size heap copy lets
  // the sanitizers see any read past it.
  std::vector<BYTE> bytes = {0x00, 100, 0xC0, 0, 10, 0, 10, 0x8C};
  const Recording r = Walk(bytes);
  EXPECT_EQ(r.segments.size(), 1u);
  EXPECT_FALSE(r.walk.complete);
  // The end comes from N alone, 2 + 100, even though the buffer has only eight bytes. The stop
  // shows how far the walk really got.
  EXPECT_EQ(r.walk.end, 102u);
  EXPECT_EQ(r.walk.stop, 8u);
  bytes.resize(6);  // cut inside the move's operands
  const Recording cut = Walk(bytes);
  EXPECT_TRUE(cut.segments.empty());
  EXPECT_TRUE(cut.moves.empty());
  // Five bytes are needed for the move and four are left, so the walk stops at the move itself, at
  // offset 2.
  EXPECT_EQ(cut.walk.stop, 2u);
}

TEST(OutlineStream, SinksAreOptional) {
  const std::vector<BYTE> bytes = Stream(kWorkedExample);
  // With no sinks nothing is reported, but the codes are still read and the walk reaches the end.
  // Counting only moves or only segments is possible by leaving the other sink null.
  const OutlineSinks none = {nullptr, nullptr, nullptr};
  const OutlineWalk walk = WalkOutlineStream(bytes.data(), bytes.size(), 320, 160, none);
  EXPECT_TRUE(walk.complete);
  EXPECT_EQ(walk.stop, bytes.size());
}

// Reads one code at offset 0, with the buffer's size as the end. The length includes the code
// byte, so adding it leads to the next code. A cut code has length 0, so a caller must check for
// OUTLINE_TRUNCATED before going on, or it would stay at the same offset for good.
TEST(OutlineStream, ReadOutlineCodeReportsLengths) {
  const struct {
    std::vector<BYTE> bytes;
    OutlineCodeKind kind;
    BYTE length;
  } cases[] = {
      {{0x0A}, OUTLINE_TWO_STEPS, 1}, {{0x6A}, OUTLINE_SMALL_LINE, 1}, {{0x88}, OUTLINE_ONE_STEP, 1},
      {{0xC0, 0, 0, 0, 0}, OUTLINE_MOVE_TO, 5}, {{0xC1, 0, 0, 0, 0}, OUTLINE_LINE_TO, 5},
      {{0xC2, 0, 0}, OUTLINE_LINE_BY, 3}, {{0xC3, 0, 0}, OUTLINE_MOVE_BY, 3}, {{0xC4}, OUTLINE_SKIPPED, 1},
      {{0xFF}, OUTLINE_SKIPPED, 1}, {{0xC2, 0}, OUTLINE_TRUNCATED, 0}};
  for (const auto& c : cases) {
    const OutlineCode code = ReadOutlineCode(c.bytes.data(), 0, c.bytes.size());
    EXPECT_EQ(code.kind, c.kind) << "code 0x" << std::hex << int(c.bytes[0]);
    EXPECT_EQ(code.length, c.length) << "code 0x" << std::hex << int(c.bytes[0]);
  }
}

}  // namespace
