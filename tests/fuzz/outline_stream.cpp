// Any bytes give a defined walk of the outline stream: no read past the
// buffer or past 2 + N, the stop offset within both, and every segment
// starting where the walk stands.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "render/outline_stream.h"

namespace {

struct Trace {
  bool started = false;
  SHORT x = 0, y = 0;
};

void OnSegment(void* context, SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  auto& t = *static_cast<Trace*>(context);
  if (t.started && (x0 != t.x || y0 != t.y)) std::abort();
  t.started = true;
  t.x = x1;
  t.y = y1;
}

void OnMove(void* context, SHORT x, SHORT y) {
  auto& t = *static_cast<Trace*>(context);
  t.started = true;
  t.x = x;
  t.y = y;
}

void WalkAt(const BYTE* bytes, std::size_t size, SHORT width, SHORT height) {
  Trace trace;
  const OutlineSinks sinks = {OnSegment, OnMove, &trace};
  const OutlineWalk walk = WalkOutlineStream(bytes, size, width, height, sinks);
  if (walk.stop > size && size >= 2) std::abort();
  if (walk.stop > walk.end) std::abort();
  if (walk.complete && (walk.stop != walk.end || walk.end > size)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that the sanitizer sees any read past the end.
  std::unique_ptr<BYTE[]> bytes(new BYTE[size ? size : 1]);
  if (size) std::memcpy(bytes.get(), data, size);
  WalkAt(bytes.get(), size, 2048, 1024);
  WalkAt(bytes.get(), size, 320, 160);
  WalkAt(bytes.get(), size, 32767, 16383);
  WalkAt(bytes.get(), size, -640, -320);
  return 0;
}
