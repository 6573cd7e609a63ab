// The committed MAPDATA stream: framed as the saver reads it, every position
// on the grid, written by the three writing rules, and exactly what the
// writer makes of its own decoded strokes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <string>

#include "render/outline_stream.h"
#include "tools/outline/outline_stats.h"
#include "tools/outline/outline_writer.h"

namespace {

using outline::Bytes;

// The path falls back to the current directory when LUM_SOURCE_DIR is unset. A failed open is
// recorded with EXPECT, since ASSERT cannot be used in a function that returns a value. The result
// is then empty, so a test still has to check the size before it indexes.
Bytes ReadMapData() {
  const char* root = std::getenv("LUM_SOURCE_DIR");
  const std::string path = std::string(root ? root : ".") + "/resources/mapdata.bin";
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot read " << path << " (LUM_SOURCE_DIR names the source tree)";
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file is read once for the whole suite and shared by the tests through a const reference, so
// no test can alter what the next one sees.
class MapData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bytes_ = new Bytes(ReadMapData()); }
  static void TearDownTestSuite() { delete bytes_; }
  const Bytes& bytes() const { return *bytes_; }
  // The first two bytes count the code bytes, high byte first, and padding is not counted. With
  // 0x72 0x64 the count is 29284 and the codes stop at offset 29286. At least two bytes must be
  // present before this is called.
  std::size_t end() const { return OUTLINE_CODES_OFFSET + (bytes()[0] << 8 | bytes()[1]); }

 private:
  static Bytes* bytes_;
};

Bytes* MapData::bytes_ = nullptr;

TEST_F(MapData, EndsExactlyAtTwoPlusNThenPadsToAParagraph) {
  ASSERT_GE(bytes().size(), 2u);
  // With no callbacks the walk is made only for its result: whether it completed and where it
  // stopped.
  const OutlineSinks none = {nullptr, nullptr, nullptr};
  const OutlineWalk walk = WalkOutlineStream(bytes().data(), bytes().size(), 2048, 1024, none);
  EXPECT_TRUE(walk.complete);
  EXPECT_EQ(walk.stop, end());
  EXPECT_EQ(bytes().size() % 16, 0u);
  // The sizes are unsigned, so the subtraction below would wrap to a huge number if the count ran
  // past the file.
  ASSERT_LE(end(), bytes().size());
  EXPECT_LT(bytes().size() - end(), 16u);
  for (std::size_t i = end(); i < bytes().size(); ++i) EXPECT_EQ(bytes()[i], 0) << "padding byte at " << i;
}

struct Bounds {
  long outside = 0;
  long acrossTheMap = 0;  // drawn segments spanning half the map or more
};

// Gets the Bounds through the untyped context pointer. The map passed to the walk is 2048 by 1024,
// one pixel to a grid unit, so the coordinates can be compared with the grid limits directly.
void CheckMove(void* context, SHORT x, SHORT y) {
  auto& b = *static_cast<Bounds*>(context);
  b.outside += x < 0 || x > 2047 || y < 0 || y > 1023;
}

// Only the end point is tested, because the start is where the pen already stood. A line wrongly
// drawn from column 2047 to column 0 spans 2047 columns and is counted as crossing the map.
void CheckSegment(void* context, SHORT x0, SHORT, SHORT x1, SHORT y1) {
  auto& b = *static_cast<Bounds*>(context);
  CheckMove(context, x1, y1);
  b.acrossTheMap += std::abs(x1 - x0) >= 1024;
}

TEST_F(MapData, EveryPositionLiesOnTheGrid) {
  Bounds b;
  const OutlineSinks sinks = {CheckSegment, CheckMove, &b};
  WalkOutlineStream(bytes().data(), bytes().size(), 2048, 1024, sinks);
  EXPECT_EQ(b.outside, 0) << "positions outside x 0..2047, y 0..1023";
  EXPECT_EQ(b.acrossTheMap, 0) << "drawn segments across the 180 degree meridian";
}

// Both limits are included.
bool Within(int v, int low, int high) {
  return v >= low && v <= high;
}

// Walks the codes one by one and names every breach of the writing rules.
std::vector<std::string> RuleBreaches(const Bytes& bytes, std::size_t end) {
  std::vector<std::string> breaches;
  // At most 20 breaches are kept, so a stream that is wrong throughout does not flood the test
  // output.
  auto breach = [&](std::size_t offset, const std::string& what) {
    if (breaches.size() < 20) breaches.push_back("offset " + std::to_string(offset) + ": " + what);
  };
  // The pen position is followed because absolute codes are judged by their distance from it. Each
  // check must therefore run before x and y are updated.
  int x = OUTLINE_START_POSITION, y = OUTLINE_START_POSITION;
  OutlineCodeKind previous = OUTLINE_SKIPPED;
  // These starting values let the first move pass as not following another move, while drawing
  // ahead of it is reported.
  bool strokeOpen = false, drewSinceMove = true;
  for (std::size_t offset = OUTLINE_CODES_OFFSET; offset < end;) {
    const OutlineCode c = ReadOutlineCode(bytes.data(), offset, end);
    const bool unit = c.kind == OUTLINE_TWO_STEPS || c.kind == OUTLINE_ONE_STEP;
    // Two unit steps in a row fit one byte, so a single-step byte is right only at the end of a
    // run. A move between them sets `previous` and so ends the run.
    if (previous == OUTLINE_ONE_STEP && unit) breach(offset, "unit step after a class-10 byte");
    switch (c.kind) {
      case OUTLINE_TWO_STEPS:
        x += OutlineStepDx[c.first] + OutlineStepDx[c.second];
        y += OutlineStepDy[c.first] + OutlineStepDy[c.second];
        break;
      case OUTLINE_ONE_STEP:
        // A class-10 byte holds its one direction in bits 3 to 5. A0 is 10 100 000, a step of one
        // column to the right, and the three low bits carry nothing.
        if (bytes[offset] & 7) breach(offset, "class-10 byte with low bits set");
        x += OutlineStepDx[c.first];
        y += OutlineStepDy[c.first];
        break;
      case OUTLINE_SMALL_LINE:
      case OUTLINE_LINE_BY:
        // A step of (0, 0) is exempt: no unit direction stands for it, so a small line has to
        // carry it.
        if (Within(c.x, -1, 1) && Within(c.y, -1, 1) && (c.x || c.y)) breach(offset, "unpacked unit step");
        if (c.kind == OUTLINE_LINE_BY && Within(c.x, -4, 3) && Within(c.y, -4, 3)) breach(offset, "0xC2 for a small step");
        x += c.x;
        y += c.y;
        break;
      case OUTLINE_LINE_TO:
        // A relative line reaches from -128 to 127 on each axis. From x 200, column 327 is still
        // within reach and 328 needs the absolute form.
        if (Within(c.x - x, -128, 127) && Within(c.y - y, -128, 127)) breach(offset, "0xC1 for a relative step");
        x = c.x;
        y = c.y;
        break;
      case OUTLINE_MOVE_TO:
        if (Within(c.x - x, -128, 127) && Within(c.y - y, -128, 127)) breach(offset, "0xC0 for a short move");
        x = c.x;
        y = c.y;
        break;
      case OUTLINE_MOVE_BY:
        x += c.x;
        y += c.y;
        break;
      case OUTLINE_SKIPPED:
        breach(offset, "code from 0xC4 up");
        break;
      case OUTLINE_TRUNCATED:
        breach(offset, "operands past the end");
        // Without its operands the code gives no dependable position to go on from, so the walk
        // ends here.
        return breaches;
    }
    const bool move = c.kind == OUTLINE_MOVE_TO || c.kind == OUTLINE_MOVE_BY;
    if (move && !drewSinceMove) breach(offset, "move after a move");
    if (!move && !strokeOpen) breach(offset, "drawing before the first move");
    if (move) strokeOpen = true;
    drewSinceMove = !move;
    previous = c.kind;
    offset += c.length;
  }
  // A closing move would draw nothing, and no later code is left to expose it inside the loop.
  if (!drewSinceMove) breach(end, "stream ends on a move");
  return breaches;
}

TEST_F(MapData, FollowsTheWritingRules) {
  ASSERT_GT(end(), 2u);
  EXPECT_EQ(bytes()[2], OUTLINE_CODE_MOVE_TO) << "the stream begins with an absolute move";
  const std::vector<std::string> breaches = RuleBreaches(bytes(), end());
  for (const std::string& b : breaches) ADD_FAILURE() << b;
}

TEST_F(MapData, WritingTheDecodedStrokesGivesTheSameBytes) {
  const outline::DecodedOutline decoded = outline::DecodeStrokes(bytes());
  ASSERT_TRUE(decoded.walk.complete);
  const Bytes again = outline::FrameOutlineResource(outline::EncodeOutline(decoded.strokes));
  ASSERT_EQ(again.size(), bytes().size());
  // Compared as a bool so that a mismatch does not print both streams in full.
  EXPECT_TRUE(again == bytes()) << "the rewritten stream differs";
}

// Shorelines are closed, so a stroke that does not end where it began was
// broken at 180 degrees: it ends on one edge column and the outline goes on
// from the other edge at the same row.
TEST_F(MapData, OutlinesAreBrokenOnlyAtTheMeridian) {
  const outline::DecodedOutline decoded = outline::DecodeStrokes(bytes());
  // Holds the first points of the open strokes, the only places where a broken outline can go on.
  std::set<std::pair<int, int>> openStarts;
  for (const auto& s : decoded.strokes) {
    if (!(s.front() == s.back())) openStarts.insert({s.front().x, s.front().y});
  }
  long breaks = 0;
  for (std::size_t i = 0; i < decoded.strokes.size(); ++i) {
    const outline::MapPoint end = decoded.strokes[i].back();
    if (end == decoded.strokes[i].front()) continue;
    ++breaks;
    EXPECT_TRUE(end.x == 0 || end.x == 2047) << "stroke " << i << " ends at x " << end.x;
    // 2047 - x turns one edge column into the other: a stroke ending at (2047, 484) needs an open
    // stroke that starts at (0, 484).
    EXPECT_EQ(openStarts.count({2047 - end.x, end.y}), 1u)
        << "stroke " << i << " ends at (" << end.x << ", " << end.y << ") without going on at the other edge";
  }
  // Without a minimum the test would pass on a stream that had no open strokes at all.
  EXPECT_GE(breaks, 3) << "the Bering Strait region and Antarctica cross the meridian";
}

// The limits are wide on purpose: they catch an outline of quite another level of detail, not
// small changes. A closed stroke counts its first point twice, at the start and at the end.
TEST_F(MapData, IsNearTheCarriedFigures) {
  const outline::DecodedOutline decoded = outline::DecodeStrokes(bytes());
  long vertices = 0;
  for (const auto& s : decoded.strokes) vertices += static_cast<long>(s.size());
  EXPECT_GT(decoded.strokes.size(), 2000u);
  EXPECT_LT(decoded.strokes.size(), 2700u);
  EXPECT_GT(vertices, 35000);
  EXPECT_LT(vertices, 55000);
}

}  // namespace
