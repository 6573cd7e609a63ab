// The outline map: segments gathered into polylines of up to 100 points, the
// program's stream decoded through its resource, and the image built.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"
#include "render/outline_map.h"
#include "render/outline_stream.h"
#include "render/saver_globals.h"
#include "tests/support/res_image.h"

namespace lum::test {
namespace {

struct Polylines {
  std::vector<std::vector<POINT>> lines;
  long segments = 0;
};
// The sink given to DecodeOutline is a plain function with no context argument, so what it records
// has to live in a global. Batched and Decoded clear it before each run.
Polylines Drawn;

// The batch issues a polyline exactly when a segment finds it holding points
// and leaves it holding the two of a fresh start.
void Record(const OutlineBatch& before) {
  // The points are copied because the batch goes on to use its array for the next polyline.
  Drawn.lines.emplace_back(before.points, before.points + before.count);
}

// Works out the polylines from the state of Batch before and after each segment. With 100 points
// held, a further joined segment leaves a count of 2, so the 100 points in the earlier copy are
// recorded as one finished polyline. The very first segment finds a count of 0 and records
// nothing.
void RecordingSink(SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  const OutlineBatch before = Batch;
  AddOutlineSegment(x0, y0, x1, y1);
  ++Drawn.segments;
  // A joined segment leaves at least three points; a fresh start two.
  if (before.count > 0 && Batch.count == 2) Record(before);
}

// The last polyline has no later segment to reveal its end, so it is recorded here, and before
// FlushOutline, while the batch still holds its points.
void Flush() {
  if (Batch.count > 0) Record(Batch);
  FlushOutline();
}

// Feeds the segments to the batch on a memory DC and returns its polylines.
Polylines Batched(const std::vector<std::array<SHORT, 4>>& segments) {
  Drawn = Polylines{};
  // The polylines are read from Batch and not from drawn pixels, so a null argument is enough
  // here.
  ResetOutlineBatch(nullptr);
  for (const auto& s : segments) RecordingSink(s[0], s[1], s[2], s[3]);
  Flush();
  return Drawn;
}

std::vector<int> Sizes(const Polylines& p) {
  std::vector<int> out;
  for (const auto& line : p.lines) out.push_back(static_cast<int>(line.size()));
  return out;
}

// A zigzag of n segments, each starting where the one before ended: (0,0), (1,1), (2,0), (3,1) for
// n = 3. No two points share an x, so a polyline that resumed at the wrong point would be noticed.
std::vector<std::array<SHORT, 4>> JoinedStroke(int n) {
  std::vector<std::array<SHORT, 4>> s;
  for (int i = 0; i < n; ++i) {
    s.push_back({static_cast<SHORT>(i), static_cast<SHORT>(i % 2), static_cast<SHORT>(i + 1),
                 static_cast<SHORT>((i + 1) % 2)});
  }
  return s;
}

TEST(OutlineBatch, JoinedStrokesAreCutIntoPolylinesOfAHundredPoints) {
  struct Case {
    int segments;
    std::vector<int> sizes;
  };
  // A full polyline of 100 points draws 99 segments. So 250 segments make 99 + 99 + 52, the last
  // needing 53 points, and 297 is exactly three full ones with nothing left over.
  const Case cases[] = {{1, {2}}, {99, {100}}, {100, {100, 2}}, {250, {100, 100, 53}}, {297, {100, 100, 100}}};
  for (const Case& c : cases) {
    const Polylines p = Batched(JoinedStroke(c.segments));
    EXPECT_EQ(Sizes(p), c.sizes) << c.segments << " joined segments";
    for (std::size_t i = 1; i < p.lines.size(); ++i) {
      EXPECT_EQ(p.lines[i].front().x, p.lines[i - 1].back().x) << "each goes on where the last ended";
      EXPECT_EQ(p.lines[i].front().y, p.lines[i - 1].back().y);
    }
  }
}

TEST(OutlineBatch, ABreakStartsANewPolylineAndZeroLengthSegmentsStay) {
  // The first three segments join into the four points (0,0), (5,0), (5,0), (9,3). The fourth
  // starts at (20,20) and not at (9,3), which opens a second polyline of three points.
  const Polylines p = Batched({{0, 0, 5, 0}, {5, 0, 5, 0}, {5, 0, 9, 3}, {20, 20, 21, 21}, {21, 21, 22, 22}});
  EXPECT_EQ(Sizes(p), (std::vector<int>{4, 3}));
  EXPECT_EQ(p.lines[0][1].x, p.lines[0][2].x) << "the repeated point is kept";
}

TEST(OutlineBatch, ASegmentFromMinusOneMinusOneStillStartsItsPolyline) {
  // The batch's "last end" starts at (-1, -1); an empty batch still stores
  // the start point, so no segment loses its start.
  const Polylines p = Batched({{-1, -1, 3, 3}});
  ASSERT_EQ(Sizes(p), (std::vector<int>{2}));
  EXPECT_EQ(p.lines[0][0].x, -1);
  EXPECT_EQ(p.lines[0][0].y, -1);
}

// Puts the length of the codes in bytes in front of them as two bytes, the high one first: 14
// bytes of codes give 0, 14. The length has to fit in 16 bits.
std::vector<BYTE> Stream(const std::vector<BYTE>& codes) {
  std::vector<BYTE> bytes = {static_cast<BYTE>(codes.size() >> 8), static_cast<BYTE>(codes.size() & 0xFF)};
  bytes.insert(bytes.end(), codes.begin(), codes.end());
  return bytes;
}

void ToBatch(void*, SHORT x0, SHORT y0, SHORT x1, SHORT y1) { RecordingSink(x0, y0, x1, y1); }

Polylines Decoded(const std::vector<BYTE>& bytes, SHORT width, SHORT height) {
  Drawn = Polylines{};
  ResetOutlineBatch(nullptr);
  // The sinks are the one for segments, the one for moves and the context pointer handed to both.
  // Moves are not recorded here.
  const OutlineSinks sinks = {ToBatch, nullptr, nullptr};
  WalkOutlineStream(bytes.data(), bytes.size(), width, height, sinks);
  Flush();
  return Drawn;
}

TEST(OutlineBatch, AMoveOntoTheLastEndPixelKeepsThePolyline) {
  struct Case {
    const char* name;
    std::vector<BYTE> codes;
    std::vector<int> sizes;
  };
  // At 320 by 160 one pixel is 6.4 map units.
  const Case cases[] = {
      {"relative move within the pixel", {0xC0, 0, 0, 0, 0, 0xC2, 128 + 64, 128, 0xC3, 128 + 2, 128, 0xC2, 128 + 64, 128},
       {3}},
      {"absolute move onto the pixel", {0xC0, 0, 0, 0, 0, 0xC2, 128 + 64, 128, 0xC0, 0, 66, 0, 3, 0xC2, 128 + 64, 128},
       {3}},
      {"relative move to the next pixel", {0xC0, 0, 0, 0, 0, 0xC2, 128 + 64, 128, 0xC3, 128 + 7, 128, 0xC2, 128 + 64, 128},
       {2, 2}},
      {"two moves draw nothing between them", {0xC0, 0, 0, 0, 0, 0xC3, 128 + 100, 128, 0xC3, 128, 128 + 100}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Sizes(Decoded(Stream(c.codes), 320, 160)), c.sizes) << c.name;
}

// A module holding only an outline stream of the given bytes.
HINSTANCE OutlineModule(const std::string& name, const std::vector<BYTE>& bytes) {
  std::vector<std::byte> data(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) data[i] = static_cast<std::byte>(bytes[i]);
  ResImage image;
  // The entry takes the type first and the name second, the reverse of FindResource's order
  // further down.
  image.entry("MAPVECTORS", "MapData", data);
  return image.register_as(name);
}

int Sunk = 0;
void CountSegment(SHORT, SHORT, SHORT, SHORT) { ++Sunk; }

TEST(DecodeOutline, AStreamWithNoCodesOrNoResourceDrawsNothing) {
  struct Case {
    const char* name;
    HINSTANCE module;
  };
  // In the first case a decoder that ignored the zero length would go on into the codes behind it.
  // In the last the length itself is incomplete, since only one of its two bytes is there.
  const Case cases[] = {
      {"N = 0 with codes after it", OutlineModule("maptests-outline-empty", {0, 0, 0xC0, 0, 1, 0, 1, 0x0A, 0x0A})},
      {"no MAPDATA resource", ResImage().register_as("maptests-outline-none")},
      {"a stream cut inside its N", OutlineModule("maptests-outline-cut", {0x01})},
  };
  for (const Case& c : cases) {
    SaverInstance = c.module;
    Sunk = 0;
    DecodeOutline(320, 160, CountSegment);
    EXPECT_EQ(Sunk, 0) << c.name;

    platform::headless::HeadlessOptions o;
    o.screen = {400, 300, 4};
    // The session belongs to one pass of the loop, so each case gets a screen and window of its
    // own.
    platform::headless::HeadlessSession session(o);
    DisplayClass = 16;
    RegisterClass([] {
      // The lambda returns this structure's address, so it has to be static to outlive the call.
      static WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = "MapTestsOutline";
      return &wc;
    }());
    HWND window = CreateWindow("MapTestsOutline", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                               c.module, nullptr);
    HDC screen = GetDC(window);
    OutlineImage image = BuildOutlineImage(screen, window, 320, 160);
    ASSERT_NE(image.memory, nullptr) << c.name;
    // Steps of 9 check 18 rows of 36 pixels, 648 in place of 51200.
    for (int y = 0; y < 160; y += 9) {
      for (int x = 0; x < 320; x += 9) {
        ASSERT_EQ(GetPixel(image.memory, x, y), RGB(0, 0, 255)) << c.name << ": only the sea at " << x << "," << y;
      }
    }
    // The caller owns the image's DC and bitmap. The previous bitmap is selected back first,
    // because a bitmap still selected into a DC cannot be deleted.
    SelectObject(image.memory, image.previous);
    DeleteDC(image.memory);
    DeleteObject(image.bitmap);
    ReleaseDC(window, screen);
    DisplayClass = 0;
  }
  // SaverInstance still names the last case's module, and later tests need the program's own
  // resources.
  SaverInstance = platform::program_instance();
}

TEST(DecodeOutline, ThePolylinesOfTheProgramsStream) {
  SaverInstance = platform::program_instance();
  // What the stream itself holds, at the size of its own grid.
  Drawn = Polylines{};
  Sunk = 0;
  DecodeOutline(2048, 1024, CountSegment);
  const long segments = Sunk;
  // With a nearly empty stream the sums checked below would hold trivially.
  ASSERT_GT(segments, 30000);
  long strokes = 0;
  {
    HRSRC found = FindResource(SaverInstance, "MapData", "MAPVECTORS");
    HGLOBAL loaded = LoadResource(SaverInstance, found);
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(loaded));
    // Without a segment sink the walk only reports moves. The lambda captures nothing, so it
    // converts to a function pointer and counts through the context, which points to strokes.
    const OutlineSinks moves = {nullptr, [](void* n, SHORT, SHORT) { ++*static_cast<long*>(n); }, &strokes};
    WalkOutlineStream(bytes, SizeofResource(SaverInstance, found), 2048, 1024, moves);
    GlobalUnlock(loaded);
    FreeResource(loaded);
  }
  std::string report = "Polyline calls of the committed stream (" + std::to_string(strokes) + " strokes, " +
                       std::to_string(segments) + " segments):";
  for (SHORT width : {320, 640, 2048}) {
    Drawn = Polylines{};
    ResetOutlineBatch(nullptr);
    DecodeOutline(width, static_cast<SHORT>(width / 2), RecordingSink);
    Flush();
    // At width 320 one pixel covers 6.4 map units, so many segments can shrink to a single point.
    // They must still be handed on, or the count would fall with the width.
    EXPECT_EQ(Drawn.segments, segments) << "every segment reaches the batch at width " << width;
    long points = 0, full = 0;
    for (const auto& line : Drawn.lines) {
      points += static_cast<long>(line.size());
      full += line.size() == 100;
      EXPECT_LE(line.size(), 100u);
      EXPECT_GE(line.size(), 2u);
    }
    // Each polyline of n points draws n - 1 segments.
    EXPECT_EQ(points, segments + static_cast<long>(Drawn.lines.size())) << "width " << width;
    report += " width " + std::to_string(width) + ": " + std::to_string(Drawn.lines.size()) + " calls (" +
              std::to_string(full) + " of 100 points, " + std::to_string(points) + " points);";
  }
  std::printf("%s\n", report.c_str());
  RecordProperty("polylines", report);
}

}  // namespace
}  // namespace lum::test
