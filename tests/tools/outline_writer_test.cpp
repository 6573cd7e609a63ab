// The MAPDATA writer: reading the shore dump, joining its bin pieces, laying
// outlines on the grid with the break at 180 degrees, and coding strokes by
// the writing rules.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/outline/map_strokes.h"
#include "tools/outline/outline_stats.h"
#include "tools/outline/outline_writer.h"
#include "tools/outline/shore_join.h"
#include "tools/outline/shore_text.h"

namespace outline {

// Stands in the namespace of MapPoint and not in the unnamed one below, because argument-dependent
// lookup from inside GoogleTest has to find it. Failures then show coordinates instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const MapPoint& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// Gives two upper-case digits a byte with single spaces between, the form of the expected strings
// below.
std::string Hex(const Bytes& bytes) {
  std::string s;
  const char* digits = "0123456789ABCDEF";
  for (auto b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

// The codes after the absolute move to the stroke's first point.
Bytes StepCodes(const Stroke& stroke) {
  const Bytes codes = EncodeOutline({stroke});
  // The absolute move is five bytes long: C0, then x and y as two bytes each.
  return Bytes(codes.begin() + 5, codes.end());
}

// 04 DE is 1246 and 02 1C is 540. The step (0, -1) stands alone as 88 because (1, -2) after it is
// no unit step. That one becomes 6A, 01 101 010, with 4 added to each part. The last two unit
// steps, (0, -1) and (1, -1), share the byte 0A.
TEST(OutlineWriter, WritesTheWorkedExample) {
  const Stroke stroke = {{1246, 540}, {1246, 539}, {1247, 537}, {1248, 536}, {1249, 534}, {1249, 533}, {1250, 532}};
  EXPECT_EQ(Hex(EncodeOutline({stroke})), "C0 04 DE 02 1C 88 6A 90 6A 0A");
}

// Unit steps go two to a byte, with a class-10 byte for one left over. Other steps from -4 to 3 on
// both axes take one byte: (2, 0) is 01 110 100, or 74. Up to -128 and 127 the code is C2 with 128
// added to each part, so (4, 0) gives 84 80. Anything farther is C1 with the absolute position.
TEST(OutlineWriter, CodesEachStepByTheRules) {
  const struct {
    const char* name;
    Stroke stroke;
    const char* codes;
  } cases[] = {
      {"one unit step", {{100, 100}, {101, 100}}, "A0"},
      {"two unit steps share a byte", {{100, 100}, {101, 100}, {101, 101}}, "26"},
      {"odd run ends with class 10", {{100, 100}, {99, 99}, {99, 98}, {100, 97}}, "01 90"},
      {"run broken by a small step", {{100, 100}, {101, 100}, {103, 100}, {103, 101}}, "A0 74 B0"},
      {"zero step is a small line", {{100, 100}, {100, 100}}, "64"},
      {"small step, far corner", {{100, 100}, {96, 96}}, "40"},
      {"small step, near corner", {{100, 100}, {103, 103}}, "7F"},
      {"plus four is not small", {{100, 100}, {104, 100}}, "C2 84 80"},
      {"minus five is not small", {{100, 100}, {95, 101}}, "C2 7B 81"},
      {"relative line limits", {{200, 200}, {327, 72}}, "C2 FF 00"},
      {"beyond a relative line", {{200, 200}, {328, 200}}, "C1 01 48 00 C8"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(StepCodes(c.stroke)), c.codes) << c.name;
  }
}

// A short move adds 128 to each distance from the end of the last stroke. From (10, 120) to (137,
// -8) the distances are 127 and -128, giving FF 00. One unit more on either axis forces the
// absolute form, where -9 is written in two's complement as FF F7.
TEST(OutlineWriter, MovesAreShortWhenTheyCanBe) {
  const struct {
    const char* name;
    MapPoint next;
    const char* move;
  } cases[] = {
      {"largest short move", {137, -8}, "C3 FF 00"},
      {"smallest short move", {-118, 247}, "C3 00 FF"},
      {"one unit too far east", {138, 120}, "C0 00 8A 00 78"},
      {"one unit too far north", {10, -9}, "C0 00 0A FF F7"},
  };
  for (const auto& c : cases) {
    // The first stroke ends at (10, 120).
    const Stroke first = {{10, 119}, {10, 120}};
    // Going down two rows makes the stroke's only step a small line of one byte, whatever its
    // start, so the tail can be cut at a fixed place.
    const Stroke second = {c.next, {c.next.x, c.next.y + 2}};
    const Bytes codes = EncodeOutline({first, second});
    // Six bytes lead: the five of the first move and one for the first stroke's unit step. The
    // last byte is the second stroke's step.
    const Bytes tail(codes.begin() + 6, codes.end() - 1);
    EXPECT_EQ(Hex(tail), c.move) << c.name;
  }
}

// The two unit steps would fit one byte if no move lay between them. Each therefore gets its own
// A0, and the move of one column to the right is C3 81 80.
TEST(OutlineWriter, RunsDoNotPackAcrossAMove) {
  const Bytes codes = EncodeOutline({{{10, 10}, {11, 10}}, {{12, 10}, {13, 10}}});
  EXPECT_EQ(Hex(codes), "C0 00 0A 00 0A A0 C3 81 80 A0");
}

// A stroke needs two points, or it would be a move that draws nothing. 40000 is beyond the 32767
// that a signed 16-bit coordinate can hold.
TEST(OutlineWriter, RefusesStrokesItCannotWrite) {
  EXPECT_THROW(EncodeOutline({{{1, 1}}}), std::invalid_argument);
  EXPECT_THROW(EncodeOutline({{}}), std::invalid_argument);
  EXPECT_THROW(EncodeOutline({{{0, 0}, {40000, 0}}}), std::invalid_argument);
}

// The size is the codes plus two, rounded up to 16: 14 codes just fill one paragraph and 15 spill
// into a second. The filler 0x8C is not zero, so padding cannot be mistaken for codes. 65536 no
// longer fits the two-byte count.
TEST(OutlineWriter, FramesWithBigEndianLengthAndParagraphPadding) {
  const struct {
    std::size_t codes, framed;
  } cases[] = {{0, 16}, {13, 16}, {14, 16}, {15, 32}, {29284, 29296}};
  for (const auto& c : cases) {
    const Bytes framed = FrameOutlineResource(Bytes(c.codes, 0x8C));
    ASSERT_EQ(framed.size(), c.framed) << c.codes << " code bytes";
    EXPECT_EQ(framed[0], c.codes >> 8) << c.codes << " code bytes";
    EXPECT_EQ(framed[1], c.codes & 0xFF) << c.codes << " code bytes";
    for (std::size_t i = 2 + c.codes; i < framed.size(); ++i) EXPECT_EQ(framed[i], 0) << c.codes << " code bytes";
  }
  EXPECT_THROW(FrameOutlineResource(Bytes(65536, 0x8C)), std::length_error);
}

// The steps are chosen to pass through different codes: single unit steps, a relative line of 4
// columns, an absolute line of 161 rows, a small line and a zero step. The zero step must come
// back as a repeated point.
TEST(OutlineWriter, DecodingGivesTheStrokesBack) {
  const std::vector<Stroke> strokes = {
      {{1246, 540}, {1246, 539}, {1250, 539}, {1250, 700}, {1249, 701}},
      {{2047, 120}, {2046, 121}, {2046, 121}},
      {{0, 121}, {3, 124}}};
  const DecodedOutline decoded = DecodeStrokes(FrameOutlineResource(EncodeOutline(strokes)));
  EXPECT_TRUE(decoded.walk.complete);
  EXPECT_EQ(decoded.strokes, strokes);
}

// Fields may be parted by tabs or blanks, longitude first, and empty lines and # lines are passed
// over. The fractions are exact in binary, so they can be compared with ==.
TEST(ShoreText, ReadsPiecesAndLevels) {
  std::istringstream dump(
      "> Shore Bin # 0, Level 1\n20\t79.5\n18.25\t79.625\n\n"
      "# a comment\n> Shore Bin # 3, Level 2\n-1 -2\n");
  const std::vector<ShorePiece> pieces = ReadShorePieces(dump);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].level, 1);
  ASSERT_EQ(pieces[0].points.size(), 2u);
  EXPECT_EQ(pieces[0].points[1].lon, 18.25);
  EXPECT_EQ(pieces[0].points[1].lat, 79.625);
  EXPECT_EQ(pieces[1].level, 2);
  EXPECT_EQ(pieces[1].points[0].lon, -1);
}

// In order: a point before any header, text in place of numbers, a missing latitude, and a
// latitude beyond 90.
TEST(ShoreText, RefusesMalformedLines) {
  for (const char* text : {"1 2\n", "> Level 1\nabc def\n", "> Level 1\n10\n", "> Level 1\n10 95\n"}) {
    std::istringstream dump(text);
    EXPECT_THROW(ReadShorePieces(dump), std::runtime_error) << text;
  }
}

ShorePiece Piece(int level, std::vector<GeoPoint> points) {
  return {level, std::move(points)};
}

TEST(ShoreJoin, JoinsPiecesCutAtBinEdges) {
  // One square cut by the bin edges 20 E and 80 N into three pieces, listed
  // out of order, and a lake piece touching it that must stay apart.
  const std::vector<ShorePiece> pieces = {
      Piece(1, {{20, 79}, {21, 79}, {21, 80}}),
      Piece(2, {{20, 79}, {19, 78}, {20, 79}}),
      Piece(1, {{19, 80}, {19, 79}, {20, 79}}),
      Piece(1, {{21, 80}, {21, 81}, {19, 81}, {19, 80}}),
  };
  const std::vector<ShorePiece> joined = JoinShorePieces(pieces);
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[0].level, 1);
  // The three level 1 pieces have 3, 4 and 3 points. Two joints are merged, which leaves 8, with
  // the first point repeated at the end to close the ring.
  EXPECT_EQ(joined[0].points.size(), 8u);
  EXPECT_TRUE(IsClosed(joined[0]));
  EXPECT_EQ(joined[1].level, 2);
  EXPECT_TRUE(IsClosed(joined[1]));
}

// Longitudes 180 and -180 are the same place here, so ends that differ only in that sign must
// join. The 7 points lose one at each of the two joints, leaving 5.
TEST(ShoreJoin, JoinsAcrossTheMeridian) {
  const std::vector<ShorePiece> pieces = {
      Piece(1, {{179, 65}, {180, 65.5}}),
      Piece(1, {{-180, 65.5}, {-179, 66}, {-180, 66.5}}),
      Piece(1, {{180, 66.5}, {179, 65}}),
  };
  const std::vector<ShorePiece> joined = JoinShorePieces(pieces);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_TRUE(IsClosed(joined[0]));
  EXPECT_EQ(joined[0].points.size(), 5u);
}

// A degree is 2048 / 360, about 5.689 units, counted from 180 W and 90 N and rounded to the
// nearest. Longitude 39 gives 219 * 5.689 = 1245.9, hence 1246. The east and south edges would
// round to 2048 and 1024 and are held at 2047 and 1023.
TEST(MapStrokes, GridPositions) {
  const struct {
    GeoPoint geo;
    MapPoint map;
  } cases[] = {{{-180, 90}, {0, 0}},     {{0, 0}, {1024, 512}},     {{180, -90}, {2047, 1023}},
               {{179.95, 0}, {2047, 512}}, {{39.0, -4.9}, {1246, 540}}, {{-0.0878, 0.0879}, {1024, 511}}};
  for (const auto& c : cases) {
    EXPECT_EQ(ToMapUnits(c.geo), c.map) << "lon " << c.geo.lon << " lat " << c.geo.lat;
  }
}

// The ring's own first point lies in the middle of its eastern part. Starting there would cut that
// part in two and give three strokes, so the ring is turned to begin where it crosses.
TEST(MapStrokes, ClosedOutlineAcrossTheMeridianBeginsAtACrossing) {
  const ShorePiece ring = Piece(1, {{170, 10}, {-170, 10}, {-170, 20}, {170, 20}, {170, 10}});
  const std::vector<Stroke> strokes = StrokesOf(ring);
  const std::vector<Stroke> expected = {{{2047, 398}, {1991, 398}, {1991, 455}, {2047, 455}},
                                        {{0, 455}, {57, 455}, {57, 398}, {0, 398}}};
  EXPECT_EQ(strokes, expected);
}

// Halfway between latitudes 0 and 10 the crossing is at 5, which is row 85 * 5.689 = 483.6, or
// 484. Both strokes get that row, one on each edge column. An outline that touches the meridian
// and turns back stays one stroke.
TEST(MapStrokes, CrossingRowIsInterpolatedOrTakenFromAPointOnTheMeridian) {
  const struct {
    const char* name;
    std::vector<GeoPoint> points;
    std::vector<Stroke> strokes;
  } cases[] = {
      {"between points", {{175, 0}, {-175, 10}}, {{{2020, 512}, {2047, 484}}, {{0, 484}, {28, 455}}}},
      {"on the meridian as 180", {{170, 0}, {180, 5}, {-170, 10}}, {{{1991, 512}, {2047, 484}}, {{0, 484}, {57, 455}}}},
      {"on the meridian as -180", {{170, 0}, {-180, 5}, {-170, 10}}, {{{1991, 512}, {2047, 484}}, {{0, 484}, {57, 455}}}},
      {"westward", {{-170, 10}, {-180, 5}, {170, 0}}, {{{57, 455}, {0, 484}}, {{2047, 484}, {1991, 512}}}},
      {"not crossing", {{-170, 10}, {-180, 5}, {-170, 0}}, {{{57, 455}, {0, 484}, {57, 512}}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrokesOf(Piece(1, c.points)), c.strokes) << c.name;
  }
}

// A hundredth of a degree is about 0.06 unit, so the whole island falls on one grid point and
// leaves nothing to draw. On the coast, 0.2 and 0.21 degrees both round to column 1025, which is
// kept once.
TEST(MapStrokes, RepeatedGridPointsAndTinyOutlinesAreDropped) {
  const ShorePiece island = Piece(1, {{10, 10}, {10.01, 10.01}, {10.02, 10}, {10, 10}});
  EXPECT_TRUE(StrokesOf(island).empty());
  const ShorePiece coast = Piece(1, {{0, 0}, {0.01, 0}, {0.2, 0}, {0.21, 0}});
  EXPECT_EQ(StrokesOf(coast), (std::vector<Stroke>{{{1024, 512}, {1025, 512}}}));
}

// The saver's batching: polylines of up to 100 points joined in pixel space.
TEST(OutlineBatching, LongStrokesSplitAtOneHundredPoints) {
  // A full polyline of 100 points covers 99 segments, and the next one repeats its last point. So
  // 250 segments split into 99, 99 and 52, with 100 + 100 + 53 = 253 points.
  const struct {
    int segments;
    long calls, points, full;
  } cases[] = {{99, 1, 100, 1}, {100, 2, 102, 1}, {250, 3, 253, 2}};
  for (const auto& c : cases) {
    Stroke stroke;
    for (int i = 0; i <= c.segments; ++i) stroke.push_back({100 + i, 500});
    const BatchCounts b = CountPolylines(FrameOutlineResource(EncodeOutline({stroke})), 2048);
    EXPECT_EQ(b.calls, c.calls) << c.segments << " segments";
    EXPECT_EQ(b.points, c.points) << c.segments << " segments";
    EXPECT_EQ(b.fullCalls, c.full) << c.segments << " segments";
  }
}

TEST(OutlineBatching, MoveOntoTheLastPixelKeepsThePolyline) {
  // At 320 pixels a map unit is 0.156 pixel: units 1000 and 1003 share pixel 156.
  const std::vector<Stroke> strokes = {{{990, 500}, {1000, 500}}, {{1003, 500}, {1020, 500}}, {{1100, 500}, {1120, 500}}};
  const Bytes resource = FrameOutlineResource(EncodeOutline(strokes));
  // The third stroke still needs its own call: unit 1020 falls on pixel 159 and unit 1100 on 171.
  // At 2048 pixels each unit has its own pixel, so no strokes join.
  EXPECT_EQ(CountPolylines(resource, 320).calls, 2);
  EXPECT_EQ(CountPolylines(resource, 2048).calls, 3);
}

// The framed resource is still 16 zero bytes. A zero byte read as a code would be two unit steps
// up and to the left, so the count of 0 has to stop the walk before the padding.
TEST(OutlineBatching, EmptyStreamDrawsNothing) {
  const BatchCounts b = CountPolylines(FrameOutlineResource({}), 640);
  EXPECT_EQ(b.calls, 0);
  EXPECT_EQ(b.segments, 0);
}

}  // namespace
}  // namespace outline
