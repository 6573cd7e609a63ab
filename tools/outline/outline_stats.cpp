/*
 * Measures an encoded outline in three independent ways: as strokes, as counts per code class, and
 * as polyline batches. The stroke and batch counts run the stream walker with sinks that cast the
 * context pointer back to their own collector. The code count steps over the raw bytes itself with
 * ReadOutlineCode, because the sinks are told of moves and segments and not of the codes behind
 * them.
 */
#include "tools/outline/outline_stats.h"

namespace outline {
namespace {

void AddMove(void* context, SHORT x, SHORT y) {
  static_cast<std::vector<Stroke>*>(context)->push_back({{x, y}});
}

void AddSegment(void* context, SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  auto& strokes = *static_cast<std::vector<Stroke>*>(context);
  if (strokes.empty()) strokes.push_back({{x0, y0}});
  strokes.back().push_back({x1, y1});
}

constexpr int kBatchPoints = 100;

struct Batch {
  BatchCounts counts;
  int count = 0;
  SHORT lastX = -1;
  SHORT lastY = -1;

  void Draw() {
    if (count == 0) return;
    ++counts.calls;
    counts.points += count;
    if (count == kBatchPoints) ++counts.fullCalls;
  }
};

void BatchSegment(void* context, SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  Batch& b = *static_cast<Batch*>(context);
  ++b.counts.segments;
  if (b.count < kBatchPoints && x0 == b.lastX && y0 == b.lastY) {
    ++b.count;
  } else {
    // The first segment comes here with count 0, for which Draw records nothing. Joined segments
    // add one point each, so 99 of them make 100 points and the 100th starts a new polyline.
    b.Draw();
    b.count = 2;
  }
  b.lastX = x1;
  b.lastY = y1;
}

}  // namespace

DecodedOutline DecodeStrokes(const Bytes& resource) {
  DecodedOutline decoded;
  const OutlineSinks sinks = {AddSegment, AddMove, &decoded.strokes};
  decoded.walk = WalkOutlineStream(resource.data(), resource.size(), OUTLINE_UNITS_X, OUTLINE_UNITS_Y, sinks);
  return decoded;
}

CodeCounts CountCodes(const Bytes& resource) {
  CodeCounts c;
  if (resource.size() < OUTLINE_CODES_OFFSET) return c;
  // N leaves out the bytes before the codes. Stopping at N keeps the zero padding from being
  // counted as class-00 bytes.
  const std::size_t declared = OUTLINE_CODES_OFFSET + (resource[0] << 8 | resource[1]);
  const std::size_t end = declared < resource.size() ? declared : resource.size();
  for (std::size_t offset = OUTLINE_CODES_OFFSET; offset < end;) {
    const OutlineCode code = ReadOutlineCode(resource.data(), offset, end);
    if (code.kind == OUTLINE_TRUNCATED) break;
    const std::uint8_t byte = resource[offset];
    switch (code.kind) {
      case OUTLINE_TWO_STEPS: ++c.twoSteps; break;
      // 0x64 is 0x40 | 4 << 3 | 4, both deltas being stored with 4 added.
      case OUTLINE_SMALL_LINE: ++c.smallLines; c.zeroLines += byte == 0x64; break;
      case OUTLINE_ONE_STEP: ++c.oneSteps; c.oneStepsWithLowBits += (byte & 7) != 0; break;
      case OUTLINE_MOVE_TO: ++c.moveTos; break;
      case OUTLINE_LINE_TO: ++c.lineTos; break;
      case OUTLINE_LINE_BY: ++c.lineBys; break;
      case OUTLINE_MOVE_BY: ++c.moveBys; break;
      case OUTLINE_SKIPPED: ++c.skipped; break;
      case OUTLINE_TRUNCATED: break;
    }
    c.bytes += code.length;
    offset += code.length;
  }
  return c;
}

BatchCounts CountPolylines(const Bytes& resource, SHORT width) {
  Batch batch;
  const OutlineSinks sinks = {BatchSegment, nullptr, &batch};
  WalkOutlineStream(resource.data(), resource.size(), width, static_cast<SHORT>(width / 2), sinks);
  // The last polyline has no later segment to push it out, so it is drawn here.
  batch.Draw();
  return batch.counts;
}

}  // namespace outline
