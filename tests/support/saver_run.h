// Running the real saver window (SCREENSAVERPROC and everything behind it),
// created and started as the host does, on the headless screen under the
// virtual clock, tick by tick, with its own TZ, control.ini and win.ini.
// Shared by the display, host and tools tests and the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/saver_process.h"
#include "host/saver_window_create.h"
#include "platform/gdi/display_surface.h"
#include "platform/headless/headless_session.h"
#include "platform/kernel/resources/modules.h"
#include "render/saver_globals.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "win16.h"

namespace lum::test {

struct SaverSetup {
  int width = 640;
  int height = 480;
  int depth = 8;
  std::optional<std::string> tz = std::string("GMT0");  // none: TZ is not in the environment
  std::string options;   // lines of the saver's control.ini section, e.g. "StartupScreen=0\n"
  std::string win_ini;   // the whole of win.ini
  platform::WallClockReading start{2026, 12, 21, 11, 59, 50, 0, 1};  // the clock, UTC
  std::uint64_t start_tick_ms = 0;                                     // seeds the placements
  HINSTANCE instance = nullptr;                                         // the program's by default
  std::vector<RECT> monitors;  // the monitors the screen spans; none: the screen is one
};

// One saver window from creation to destruction. Tick n comes n seconds
// after creation.
class SaverRun {
 public:
  explicit SaverRun(const SaverSetup& setup)
      : tz_("TZ", setup.tz), dir_var_("LUMATERRA_WINDOWS_DIR", profiles_.path()), session_(options_of(setup)) {
    profiles_.write("control.ini", "[Screen Saver.Lumaterra]\n" + setup.options);
    profiles_.write("win.ini", setup.win_ini);
    ResetSaverProcess();
    StartSaverProcess(setup.instance != nullptr ? setup.instance : platform::program_instance());
    start_ms_ = session_->now_ms();
    created_ = CreateSaverWindow(SaverInstance, nullptr) != FALSE;
    // The window's first paint (its erase) comes before any tick.
    pump_until(start_ms_);
  }
  ~SaverRun() {
    if (SaverWindow != nullptr && IsWindow(SaverWindow)) DestroyWindow(SaverWindow);
    ResetSaverProcess();
  }
  SaverRun(const SaverRun&) = delete;
  SaverRun& operator=(const SaverRun&) = delete;

  bool created() const { return created_; }
  HWND window() const { return SaverWindow; }
  platform::headless::HeadlessBackend& backend() { return session_.backend(); }
  const TempDir& profiles() const { return profiles_; }

  // Handles every message up to and including timer tick n.
  void run_to_tick(int n) { pump_until(start_ms_ + static_cast<std::uint64_t>(n) * 1000); }
  int ticks_done() const { return static_cast<int>((session_now() - start_ms_) / 1000); }

  // The first tick, from the next one on, after which the composer has made
  // a full frame (the remembered minute is set); 0 if none by `last`.
  template <class Check>
  int run_until(Check done, int last) {
    for (int n = ticks_done() + 1; n <= last; ++n) {
      run_to_tick(n);
      if (done()) return n;
    }
    return 0;
  }

  static std::vector<std::uint32_t> screen() { return platform::gdi::screen_rgb(); }
  static std::uint32_t pixel(const std::vector<std::uint32_t>& rgb, int x, int y) {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(platform::gdi::screen_width()) +
               static_cast<std::size_t>(x)] &
           0xFFFFFFu;
  }

 private:
  static platform::headless::HeadlessOptions options_of(const SaverSetup& setup) {
    platform::headless::HeadlessOptions o;
    o.screen = {setup.width, setup.height, setup.depth};
    o.start_tick_ms = setup.start_tick_ms;
    o.start_wall_clock = setup.start;
    o.monitors = setup.monitors;
    return o;
  }
  std::uint64_t session_now() const { return const_cast<SaverRun*>(this)->session_->now_ms(); }
  void pump_until(std::uint64_t tick_ms) {
    session_->run_until(tick_ms);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  TempDir profiles_;
  ScopedEnv tz_;
  ScopedEnv dir_var_;
  platform::headless::HeadlessSession session_;
  std::uint64_t start_ms_ = 0;
  bool created_ = false;
};

}  // namespace lum::test
