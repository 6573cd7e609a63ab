#include "platform/main/headless_pictures.h"

#include <cstdlib>
#include <memory>

#include "display/clock.h"
#include "display/frame_composer.h"
#include "host/command_line.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/png_writer.h"

namespace lum::desktop {

namespace {

// Ninety seconds see a minute change from any start, once the first frame
// has come after the start-up sign (6 ticks); the time-zone notice holds
// the first frame back to tick 46, so that run is longer.
std::uint64_t run_length_ms() {
  const bool notice = !TimeZoneKnown();
  return notice ? (46 + 61) * 1000 : 90 * 1000;
}

// The headless screen, taking a picture whenever what it shows reaches
// the next stage.
class PictureBackend : public platform::headless::HeadlessBackend {
 public:
  PictureBackend(const platform::headless::HeadlessOptions& screen, bool saver, std::string folder,
                 HeadlessPictures& result)
      : HeadlessBackend(screen), saver_(saver), folder_(std::move(folder)), result_(result) {}

  void present(const platform::ScreenImage& screen, std::span<const RECT> changed) override {
    HeadlessBackend::present(screen, changed);
    if (!saver_) {
      if (result_.written.empty()) take("settings.png");
      end_run();
      return;
    }
    switch (stage_) {
      case Stage::Startup:
        take("startup.png");
        stage_ = Stage::FirstFrame;
        break;
      case Stage::FirstFrame:
        if (RememberedMinute == -1) break;
        first_minute_ = RememberedMinute;
        take("first-frame.png");
        stage_ = Stage::NextMinute;
        break;
      case Stage::NextMinute:
        if (RememberedMinute == first_minute_) break;
        take("next-minute.png");
        stage_ = Stage::Done;
        end_run();
        break;
      case Stage::Done:
        break;
    }
  }

 private:
  enum class Stage { Startup, FirstFrame, NextMinute, Done };

  void take(const std::string& name) {
    const std::string path = folder_.empty() || folder_ == "." ? name : folder_ + "/" + name;
    std::string reason;
    if (!platform::headless::write_screen_png(path, &reason)) {
      result_.error = "cannot write " + path + ": " + reason;
      end_run();
      return;
    }
    result_.written.push_back(path);
  }
  void end_run() { run_until(now_ms()); }

  bool saver_;
  std::string folder_;
  HeadlessPictures& result_;
  Stage stage_ = Stage::Startup;
  SHORT first_minute_ = -1;
};

}  // namespace

HeadlessPictures run_with_pictures(platform::WinMainProc win_main, std::string_view command_line,
                                   const HeadlessPictureOptions& options) {
  HeadlessPictures result;
  const std::string line(command_line);
  const bool saver = SaverModeOf(line.c_str()) == RunSaver;

  platform::headless::HeadlessOptions screen;
  screen.screen = platform::ScreenFormat{options.width, options.height, options.depth};
  // The present moment, from the host's clocks (the saver seeds its
  // placements with the tick count).
  platform::Backend host;
  screen.start_wall_clock = host.read_utc_clock();
  screen.start_tick_ms = host.read_tick_ms();
  auto backend = std::make_unique<PictureBackend>(screen, saver, options.folder, result);
  backend->run_for(run_length_ms());
  auto previous = platform::install_backend(std::move(backend));
  // Each run has a screen of its own, so two runs at once (two `make run`s
  // without a display) both write their pictures.
  platform::run_win_main(win_main, line, SW_SHOWNORMAL, "LUMSAVE", platform::InstanceRule::Alone);
  platform::install_backend(std::move(previous));
  return result;
}

}  // namespace lum::desktop
