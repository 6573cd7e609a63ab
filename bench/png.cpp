// Encoding the screen as PNG, as lumsnap and the headless pictures do: a
// full frame of the saver on screens of each kind at 1920 by 1080 and 3840
// by 2160, written into a stream that keeps nothing. The counter gives the
// file's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "display/frame_composer.h"
#include "platform/gdi/screen.h"
#include "platform/headless/png_encoder.h"
#include "tests/support/saver_run.h"

namespace {

using lum::test::SaverRun;
using lum::test::SaverSetup;

// Counts the bytes written to it and keeps none.
struct Sink {
  static ssize_t write(void* cookie, const char*, size_t size) {
    *static_cast<std::size_t*>(cookie) += size;
    return ssize_t(size);
  }
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

void BM_EncodeScreenPng(benchmark::State& state) {
  SaverSetup setup;
  setup.depth = int(state.range(0));
  setup.width = int(state.range(1));
  setup.height = setup.width * 9 / 16;
  setup.options = "StartupScreen=0\n";
  setup.start.second = 0;
  SaverRun run(setup);
  run.run_until([] { return RememberedMinute != -1; }, 10);
  std::size_t bytes = 0;
  const cookie_io_functions_t sink{nullptr, &Sink::write, nullptr, nullptr};
  std::unique_ptr<std::FILE, FileCloser> out(fopencookie(&bytes, "w", sink));
  for (auto _ : state) {
    bytes = 0;
    if (!lum::platform::headless::encode_screen_png(out.get(), lum::platform::gdi::screen()))
      state.SkipWithError("the encoder failed");
  }
  state.counters["bytes"] = double(bytes);
  state.SetLabel(std::to_string(setup.depth) + "-bit " + std::to_string(setup.width) + "x" +
                 std::to_string(setup.height));
}
BENCHMARK(BM_EncodeScreenPng)
    ->ArgsProduct({{1, 4, 8, 32}, {1920, 3840}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
