#include "tools/lumsnap/snapshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "display/clock.h"
#include "display/frame_composer.h"
#include "display/settings.h"
#include "host/saver_process.h"
#include "host/saver_window_create.h"
#include "platform/backend/desktop_settings.h"
#include "platform/headless/headless_session.h"
#include "platform/headless/png_writer.h"
#include "platform/kernel/profile/profile_overrides.h"
#include "platform/kernel/resources/modules.h"
#include "render/saver_globals.h"
#include "tools/lumsnap/snapshot_json.h"

namespace lum::snapshot {

namespace {

// The saver's own settings as its window will read them, with the sky
// options of the command line over control.ini's.
void ReadProgramSettings(const desktop::SkyFlags& sky) {
  StartSaverProcess(platform::program_instance());
  platform::forget_profile_overrides();
  desktop::override_sky_settings(sky);
  LoadSharedTexts();
  ReadSaverSettings();
  SetUpTimeZone();
}

// The virtual computer's clock keeps UTC, so the first frame comes exactly
// at the instant asked for, in every zone and across every change of it.
platform::WallClockReading UtcReading(UtcSeconds t) {
  const TimeFields f = ToUtcFields(t);
  platform::WallClockReading r;
  r.year = f.year + 1900;
  r.month = f.month + 1;
  r.day = f.day;
  r.hour = f.hour;
  r.minute = f.minute;
  r.second = f.second;
  r.hundredths = 0;
  r.weekday = f.weekday;
  return r;
}

// The host's present moment: read before any headless clock is installed.
UtcSeconds Now() { return CurrentUtcSeconds(); }

// Moves the virtual clock on towards the next picture, due at virtual tick
// `due` and showing instant `shown`, so that a long interval is not run a
// second at a time. The clock stops only at ticks where a running saver
// draws a full frame, the first of a minute, and at the picture's: at the
// first tick of the picture's minute, where the saver draws the map that the
// picture shows, and six minutes before that, so that the saver has seen
// another minute than the picture's (an hourly picture's minute of the hour
// is the same each time) and renews the Moon's phase at the picture's
// minute, as it does when more than five minutes have passed. Each stop is
// one tick of the timer, overdue when the clock jumped there.
void move_towards(platform::headless::HeadlessSession& session, std::uint64_t due, UtcSeconds shown) {
  const std::int64_t now = static_cast<std::int64_t>(session->now_ms());
  const std::int64_t minuteStart = static_cast<std::int64_t>(due) - ToLocalFields(shown).second * 1000LL;
  for (const std::int64_t stop : {minuteStart - 360000, minuteStart, static_cast<std::int64_t>(due)}) {
    if (stop <= now) continue;
    if (stop > now + 1000) session->advance(static_cast<std::uint64_t>(stop - now));
    return;
  }
}

// The screen as a picture of width by height pixels, each of the screen's
// pixels a square of `scale`; what the screen does not reach stays black,
// as on a display whose size is no multiple of the scale. The screen is
// never larger than that once scaled: it is made width / scale by
// height / scale, and a scale above 1 leaves it at least the saver's size.
// Scaled a row at a time, an 8-bit screen's picture stays indexed and no
// copy of the whole picture is made.
bool write_picture(const std::string& path, int width, int height, int scale, std::string* reason) {
  if (scale == 1) return platform::headless::write_screen_png(path, reason);
  return platform::headless::write_scaled_screen_png(path, width, height, scale, reason);
}

// Runs the message loop and writes the pictures as their moments come.
int take_pictures(platform::headless::HeadlessSession& session, const Options& options, UtcSeconds at, int scale,
                  const std::function<void(const Picture&)>& picture, std::string& error) {
  int written = 0;
  std::uint64_t firstFrame = 0;
  // The virtual clock's reading when picture n is due, and its instant.
  const auto due = [&](int n) { return firstFrame + static_cast<std::uint64_t>(n) * options.every * 1000; };
  const auto shown = [&](int n) { return at + static_cast<UtcSeconds>(n) * options.every; };
  MSG msg;
  while (written < options.frames && GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    if (msg.message != WM_TIMER) continue;
    const std::uint64_t now = session->now_ms();
    if (written == 0 && RememberedMinute == -1) continue;  // still in the start-up delay
    if (written == 0) firstFrame = now;
    if (now < due(written)) {
      move_towards(session, due(written), shown(written));
      continue;
    }

    Picture p;
    p.index = written;
    p.path = picture_name(options.out, written, options.frames);
    std::string reason;
    if (!write_picture(p.path, options.width, options.height, scale, &reason)) {
      error = "cannot write " + p.path + ": " + reason;
      return 1;
    }
    if (options.json) p.json = frame_facts_json(written, p.path, CurrentUtcSeconds(), options, scale);
    if (options.json && !options.monitors.empty()) p.json.insert(p.json.size() - 1, monitors_json(scale));
    picture(p);
    ++written;
    if (written < options.frames) move_towards(session, due(written), shown(written));
  }
  if (written < options.frames) {
    error = "the saver ended before every picture was taken";
    return 1;
  }
  return 0;
}

}  // namespace

int ticks_before_first_frame() {
  if (!TimeZoneKnown()) return 46;
  const bool sign = Settings.StartupScreen && FindResource(SaverInstance, "savesign", RT_BITMAP) != nullptr;
  return sign ? 6 : 2;
}

std::optional<int> scale_for(const Options& options, std::string& error) {
  std::optional<int> wanted = options.scale;
  if (!wanted) {
    const platform::ParsedSettings parsed =
        platform::parse_desktop_settings(nullptr, std::getenv("LUMATERRA_SCALE"));
    if (!parsed.settings) {
      error = parsed.error;
      return std::nullopt;
    }
    wanted = parsed.settings->scale.value_or(platform::choose_scale(options.height));
  }
  // Lowered, as over a whole display, until the saver's prompt and line of
  // text fit.
  return platform::scale_that_fits(*wanted, options.width, options.height, platform::kSaverWidth,
                                   platform::kSaverHeight);
}

int run_snapshot(const Options& options, const std::function<void(const Picture&)>& picture, std::string& error) {
  const std::optional<int> scale = scale_for(options, error);
  if (!scale) return 1;
  // Each run is a saver of its own, whatever ran before it in this process.
  ResetSaverProcess();
  ReadProgramSettings(options.sky);
  const UtcSeconds at = options.at_given ? options.at : Now();
  error = sequence_past_the_range(at, options.frames, options.every);
  if (!error.empty()) return 2;
  const int ticks = ticks_before_first_frame();

  platform::headless::HeadlessOptions run;
  run.screen = {std::max(options.width / *scale, 1), std::max(options.height / *scale, 1), options.depth};
  for (const MonitorBox& m : options.monitors) {
    run.monitors.push_back(RECT{m.x / *scale, m.y / *scale, (m.x + m.width) / *scale, (m.y + m.height) / *scale});
  }
  run.start_tick_ms = options.seed;
  run.start_wall_clock = UtcReading(at - ticks);
  platform::headless::HeadlessSession session(run);
  const std::uint64_t start = session->now_ms();
  const std::uint64_t lastPicture =
      start + (static_cast<std::uint64_t>(ticks) + static_cast<std::uint64_t>(options.frames - 1) * options.every) * 1000;
  session->run_until(lastPicture + 500);

  if (!CreateSaverWindow(SaverInstance, nullptr)) {
    error = "the saver window could not be created";
    ResetSaverProcess();
    return 1;
  }
  const int code = take_pictures(session, options, at, *scale, picture, error);
  if (SaverWindow != nullptr && IsWindow(SaverWindow)) DestroyWindow(SaverWindow);
  ResetSaverProcess();
  return code;
}


}  // namespace lum::snapshot
