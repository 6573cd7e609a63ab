// outline: writes the MAPDATA outline stream from a dump of GSHHG shore
// polygons and reports what it holds.
//
//   outline SHORE_DUMP MAPDATA_OUT PICTURE_DIR
//
// SHORE_DUMP is the text of `gmt coast -M -W ...`. The stream is read back
// through the saver's decoder before it is kept; PICTURE_DIR receives
// pictures of it as decoded at 2048 and 640 pixels wide.
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "tools/outline/map_strokes.h"
#include "tools/outline/outline_picture.h"
#include "tools/outline/outline_stats.h"
#include "tools/outline/outline_writer.h"
#include "tools/outline/shore_join.h"
#include "tools/outline/shore_text.h"

namespace {

using namespace outline;

// Reads the dump, joins its pieces into outlines and cuts these into strokes, keeping the
// outlines' order. One outline may give several strokes, or none, so the two counts need not
// match.
std::vector<Stroke> StrokesOfDump(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::vector<ShorePiece> pieces = ReadShorePieces(in);
  const std::vector<ShorePiece> outlines = JoinShorePieces(pieces);
  long closed = 0;
  std::vector<Stroke> strokes;
  for (const ShorePiece& o : outlines) {
    closed += IsClosed(o);
    for (Stroke& s : StrokesOf(o)) strokes.push_back(std::move(s));
  }
  std::printf("shore pieces %zu, joined into %zu outlines (%ld closed)\n", pieces.size(), outlines.size(), closed);
  return strokes;
}

void Check(const Bytes& resource, const std::vector<Stroke>& strokes) {
  const DecodedOutline decoded = DecodeStrokes(resource);
  // Completeness is tested first, so that a stream that breaks off is reported as such and not as
  // a difference in strokes.
  if (!decoded.walk.complete) throw std::logic_error("the written stream does not decode to its end");
  if (decoded.strokes != strokes) throw std::logic_error("the written stream decodes to other strokes");
}

// A failed open leaves the stream in a failed state in which write does nothing, so the single
// test after it also catches a path that cannot be opened.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

void WritePicture(const std::string& path, const Bytes& resource, int width) {
  std::ofstream out(path, std::ios::binary);
  WriteOutlinePicture(resource, width, out);
  if (!out) throw std::runtime_error("cannot write " + path);
}

void Report(const Bytes& resource, const std::vector<Stroke>& strokes) {
  long vertices = 0, closed = 0, relative = 0;
  // The minima start high and the maxima at 0, so that the first point on the grid sets them. With
  // no strokes the ranges print reversed, as 2047..0 and 1023..0.
  int minX = 2047, maxX = 0, minY = 1023, maxY = 0;
  for (const Stroke& s : strokes) {
    vertices += static_cast<long>(s.size());
    // Relies on strokes not being empty, which StrokesOf ensures by keeping only those of two
    // points or more. This counts strokes closed on the grid, not the closed outlines of
    // StrokesOfDump.
    closed += s.front() == s.back();
    for (const MapPoint& p : s) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  const CodeCounts c = CountCodes(resource);
  relative = c.moveBys;
  std::printf("strokes %zu (%ld from an absolute move, %ld from a relative one; %ld end where they began)\n",
              strokes.size(), c.moveTos, relative, closed);
  // A stroke of n vertices draws n - 1 segments: two strokes of 5 and 3 vertices make 8 - 2 = 6.
  std::printf("vertices %ld, drawn segments %ld\n", vertices, vertices - static_cast<long>(strokes.size()));
  std::printf("codes: two-step %ld, one-step %ld, small-delta %ld (%ld zero-length), 0xC2 %ld, 0xC1 %ld, "
              "0xC3 %ld, 0xC0 %ld, skipped %ld\n",
              c.twoSteps, c.oneSteps, c.smallLines, c.zeroLines, c.lineBys, c.lineTos, c.moveBys, c.moveTos,
              c.skipped);
  std::printf("N %ld code bytes, resource %zu bytes; x %d..%d, y %d..%d\n", c.bytes, resource.size(), minX, maxX,
              minY, maxY);
  for (SHORT width : {SHORT{320}, SHORT{640}, SHORT{2048}}) {
    const BatchCounts b = CountPolylines(resource, width);
    std::printf("width %d: %ld segments, %ld Polyline calls (%ld of 100 points), %ld points\n", width, b.segments,
                b.calls, b.fullCalls, b.points);
  }
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when a step throws and 0 when all is written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: outline SHORE_DUMP MAPDATA_OUT PICTURE_DIR\n");
    return 2;
  }
  try {
    const std::vector<Stroke> strokes = StrokesOfDump(argv[1]);
    const Bytes resource = FrameOutlineResource(EncodeOutline(strokes));
    // Has to come before WriteFile: when it throws, the output path has not been opened and a file
    // already there is kept.
    Check(resource, strokes);
    WriteFile(argv[2], resource);
    const std::string dir = argv[3];
    // The directory must exist already, since ofstream creates none. A failure here comes after
    // the resource has been written.
    WritePicture(dir + "/mapdata.ppm", resource, 2048);
    WritePicture(dir + "/mapdata-640.ppm", resource, 640);
    Report(resource, strokes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "outline: %s\n", e.what());
    return 1;
  }
  return 0;
}
