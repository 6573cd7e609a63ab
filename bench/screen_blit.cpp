// Copying the screen out to the desktop's pixels: a whole 1920 by 1080
// screen (what the minute's new frame costs) into a band of 68 rows at a
// time, as the X presenter does, on 8-bit and 32-bit screens, unscaled and
// at scale 2.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/backend/screen_image.h"
#include "platform/gdi/surface_image.h"

namespace {

using lum::platform::gdi::Surface;

void BM_CopyWholeScreenThroughBand(benchmark::State& state) {
  const int bits = int(state.range(0));
  const int scale = int(state.range(1));
  const int width = 1920 / scale, height = 1080 / scale;
  Surface screen(width, height, bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) screen.set(x, y, std::uint32_t(x * 7 + y * 13));
  const std::vector<std::uint32_t> lookup = lum::platform::gdi::colour_lookup(screen);
  const lum::platform::ScreenImage image = lum::platform::gdi::image_of(screen, lookup);
  const int band_rows = 68 / scale;
  std::vector<std::uint32_t> band(std::size_t(1920) * 68);
  for (auto _ : state) {
    for (int top = 0; top < height; top += band_rows) {
      const RECT part{0, top, width, std::min(height, top + band_rows)};
      lum::platform::copy_scaled(image, part, scale, band.data(), 1920);
      benchmark::DoNotOptimize(band.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * 1920 * 1080);
}
BENCHMARK(BM_CopyWholeScreenThroughBand)->Args({8, 1})->Args({32, 1})->Args({8, 2})->Unit(benchmark::kMillisecond);

}  // namespace
