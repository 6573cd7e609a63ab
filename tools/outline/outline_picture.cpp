/*
 * Rasterises the segments of an outline stream into a canvas of one flag per pixel, then writes
 * the canvas as a PPM image. WriteOutlinePicture hands DrawLine and the canvas to the stream
 * walker as sink and context, so the pixels are set while the stream is being decoded. Nothing is
 * written to the output until the walk has returned.
 */
#include "tools/outline/outline_picture.h"

#include <cstdlib>
#include <vector>

#include "render/outline_stream.h"

namespace outline {
namespace {

struct Canvas {
  int width;
  int height;
  std::vector<bool> lit;

  // Pixels off the canvas are dropped, so a segment may run past its edges.
  void Plot(int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) lit[static_cast<std::size_t>(y) * width + x] = true;
  }
};

// Both ends included, as a pen would leave them.
void DrawLine(void* context, SHORT x0, SHORT y0, SHORT x1, SHORT y1) {
  Canvas& c = *static_cast<Canvas*>(context);
  int x = x0, y = y0;
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    c.Plot(x, y);
    if (x == x1 && y == y1) break;
    // Bresenham's test: both branches can fire in one pass, which gives a diagonal step.
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x += sx;
    if (twice <= dx) error += dx, y += sy;
  }
}

}  // namespace

void WriteOutlinePicture(const Bytes& resource, int width, std::ostream& out) {
  Canvas canvas{width, width / 2, std::vector<bool>(static_cast<std::size_t>(width) * (width / 2), false)};
  const OutlineSinks sinks = {DrawLine, nullptr, &canvas};
  WalkOutlineStream(resource.data(), resource.size(), static_cast<SHORT>(width),
                    static_cast<SHORT>(width / 2), sinks);
  out << "P6\n" << canvas.width << " " << canvas.height << "\n255\n";
  for (bool on : canvas.lit) {
    const char yellow[3] = {'\xFF', '\xFF', '\x00'};
    const char blue[3] = {'\x00', '\x00', '\xFF'};
    out.write(on ? yellow : blue, 3);
  }
}

}  // namespace outline
