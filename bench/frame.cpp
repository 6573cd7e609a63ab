// The saver's ticks on screens of each kind, through the real saver window:
// a full frame at three screen sizes (steady state: the base map cached or
// loaded, the Moon placed but not reshaded) and, at 1920 by 1080, a tick that only redraws the text
// line; the outline image's build at three widths; the Moon icon's shading;
// and a whole lumsnap run for one colour frame of a 620 by 310 map.
#include <benchmark/benchmark.h>

#include <string>

#include "display/frame_composer.h"
#include "display/saver_window.h"
#include "render/moon_icon.h"
#include "render/outline_map.h"
#include "tests/support/saver_run.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tools/lumsnap/snapshot.h"
#include "tools/lumsnap/snapshot_options.h"

namespace {

using lum::test::SaverRun;
using lum::test::SaverSetup;

SaverSetup Screen(int depth, int width = 1920, int height = 1080) {
  SaverSetup setup;
  setup.width = width;
  setup.height = height;
  setup.depth = depth;
  setup.options = "StartupScreen=0\n";
  setup.start.second = 0;  // the clock stays in the first frame's minute
  return setup;
}

// The tick as the platform delivers it: SCREENSAVERPROC with WM_TIMER.
void Tick(HWND window) { SendMessage(window, WM_TIMER, 200, 0); }

// Arguments: the screen's depth and width (the height is 9 / 16 of it).
void BM_FullFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(1));
  SaverRun run(Screen(static_cast<int>(state.range(0)), width, width * 9 / 16));
  run.run_to_tick(2);
  for (auto _ : state) {
    RememberedMinute = -1;  // the minute "changes": a full frame
    Tick(run.window());
  }
  state.SetLabel(std::to_string(state.range(0)) + "-bit " + std::to_string(width) + "x" +
                 std::to_string(width * 9 / 16));
}
BENCHMARK(BM_FullFrame)->ArgsProduct({{1, 4, 8, 32}, {1280, 1920, 3840}})->Unit(benchmark::kMillisecond);

void BM_TextOnlyTick(benchmark::State& state) {
  SaverRun run(Screen(static_cast<int>(state.range(0))));
  run.run_to_tick(2);
  for (auto _ : state) Tick(run.window());
  state.SetLabel(std::to_string(state.range(0)) + "-bit screen");
}
BENCHMARK(BM_TextOnlyTick)->Arg(1)->Arg(4)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// The same tick in zones of the host's database, whose offset the clock asks
// of the C library once a minute.
void BM_TextOnlyTickInDatabaseZone(benchmark::State& state) {
  SaverSetup setup = Screen(8);
  setup.tz = state.range(0) == 0 ? "Europe/Berlin" : "Australia/Lord_Howe";
  SaverRun run(setup);
  run.run_to_tick(2);
  for (auto _ : state) Tick(run.window());
  state.SetLabel(*setup.tz);
}
BENCHMARK(BM_TextOnlyTickInDatabaseZone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildOutlineImage(benchmark::State& state) {
  SaverRun run(Screen(4, 2100, 1100));
  const SHORT width = static_cast<SHORT>(state.range(0));
  HDC screen = GetDC(run.window());
  for (auto _ : state) {
    OutlineImage image = BuildOutlineImage(screen, run.window(), width, static_cast<SHORT>(width / 2));
    SelectObject(image.memory, image.previous);
    DeleteDC(image.memory);
    DeleteObject(image.bitmap);
  }
  ReleaseDC(run.window(), screen);
}
BENCHMARK(BM_BuildOutlineImage)->Arg(320)->Arg(640)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_BuildMoonIcon(benchmark::State& state) {
  SaverRun run(Screen(8));
  HDC screen = GetDC(run.window());
  for (auto _ : state) BuildMoonIcon(screen, 0.3);
  ReleaseDC(run.window(), screen);
}
BENCHMARK(BM_BuildMoonIcon)->Unit(benchmark::kMicrosecond);

void BM_LumsnapColourFrame(benchmark::State& state) {
  lum::test::TempDir dir;
  dir.write("control.ini", "[Screen Saver.Lumaterra]\nStartupScreen=0\n");
  lum::test::ScopedEnv windows("LUMATERRA_WINDOWS_DIR", dir.path());
  lum::test::ScopedEnv zone("TZ", std::string("GMT0"));
  const auto options = lum::snapshot::parse_options(
      {"--at", "2026-12-21T12:00:00Z", "--size", "1240x700", "--depth", "8", "--out", dir.file("snap.png")});
  std::string error, map;
  for (auto _ : state) {
    const int code = lum::snapshot::run_snapshot(
        *options.options,
        [&](const lum::snapshot::Picture&) {
          map = std::to_string(Placement.right - Placement.left) + "x" +
                std::to_string(Placement.bottom - Placement.top);
        },
        error);
    if (code != 0) state.SkipWithError(error.c_str());
  }
  state.SetLabel("map " + map);
}
BENCHMARK(BM_LumsnapColourFrame)->Unit(benchmark::kMillisecond);

}  // namespace
