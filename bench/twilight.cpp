// A full frame with the twilight bands on, through the real saver window, on
// a 1920 by 1080 screen of each depth: the bands are drawn pixel for pixel
// at the map's size, and the frame has to stay within 5 ms for the minute.
#include <benchmark/benchmark.h>

#include <string>

#include "display/frame_composer.h"
#include "tests/support/saver_run.h"

namespace {

using lum::test::SaverRun;
using lum::test::SaverSetup;

void BM_TwilightFrame(benchmark::State& state) {
  SaverSetup setup;
  setup.width = 1920;
  setup.height = 1080;
  setup.depth = static_cast<int>(state.range(0));
  setup.options = "StartupScreen=0\nTwilight=1\n";
  setup.start.second = 0;  // the clock stays in the first frame's minute
  SaverRun run(setup);
  run.run_to_tick(2);
  for (auto _ : state) {
    RememberedMinute = -1;  // the minute "changes": a full frame
    SendMessage(run.window(), WM_TIMER, 200, 0);
  }
  state.SetLabel(std::to_string(state.range(0)) + "-bit 1920x1080");
}
BENCHMARK(BM_TwilightFrame)->Arg(1)->Arg(4)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
