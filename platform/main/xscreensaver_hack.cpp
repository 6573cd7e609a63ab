#include "platform/main/xscreensaver_hack.h"

#include <memory>

#include "display/frame_composer.h"
#include "host/saver_process.h"
#include "host/saver_window_create.h"
#include "platform/backend/desktop_settings.h"
#include "platform/backend/display_loss.h"
#include "platform/kernel/profile/profile_overrides.h"
#include "platform/kernel/resources/modules.h"
#include "platform/main/program_front.h"
#include "platform/user/state_reset.h"
#include "platform/x11/x_connection.h"
#include "platform/x11/x11_window_backend.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

namespace lum::desktop {

namespace {

using platform::x11::X11Target;
using platform::x11::X11WindowBackend;

platform::x11::WindowChoice window_choice(const HackOptions& options) {
  using Kind = platform::x11::WindowChoice::Kind;
  switch (options.target) {
    case HackOptions::Target::WindowId: return {Kind::WindowId, options.window_id};
    case HackOptions::Target::Root: return {Kind::Root, 0};
    case HackOptions::Target::OwnWindow: break;
  }
  return {Kind::OwnWindow, 0};
}

// The options have the last word over control.ini's settings. They are
// laid over the file's values before the saver window reads them at its
// creation, since the window's first erase, inside its creation, already
// shows the start-up sign or not and starts the sign's count.
void override_settings(const HackOptions& options) {
  char profile[32];
  LoadString(SaverInstance, IDS_CONTROL_INI, profile, sizeof profile);
  if (!options.show_moon) platform::override_profile_value(profile, SaverSection, "ShowMoon", "0");
  if (!options.startup_screen) platform::override_profile_value(profile, SaverSection, "StartupScreen", "0");
  override_sky_settings(options.sky);
}

// One life of the saver window on a screen of the window's present size;
// true when it ended because the window changed size.
bool run_saver_once(X11Target& target, int scale, int depth) {
  int width = 0, height = 0;
  if (!target.size(width, height)) return false;
  platform::user::reset_user_state();
  auto backend = std::make_unique<X11WindowBackend>(target, width, height, scale, depth);
  X11WindowBackend* running = backend.get();
  auto previous = platform::install_backend(std::move(backend));
  ResetFrameComposer();
  if (CreateSaverWindow(SaverInstance, nullptr)) {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (SaverWindow != nullptr && IsWindow(SaverWindow)) DestroyWindow(SaverWindow);
  }
  const bool resized = running->resized();
  platform::user::reset_user_state();
  platform::install_backend(std::move(previous));
  return resized;
}

}  // namespace

int run_xscreensaver_hack(const HackOptions& options, std::FILE* err) {
  const platform::ParsedSettings parsed = platform::read_desktop_settings();
  if (!parsed.settings) {
    report_failure(err, kHackName, parsed.error);
    return kExitFailure;
  }
  platform::x11::catch_stop_signals();
  platform::name_program_for_display_loss(kHackName);
  platform::x11::end_on_broken_connection("the X display");
  std::string error;
  std::unique_ptr<X11Target> target = X11Target::open(window_choice(options), error);
  if (!target) {
    report_failure(err, kHackName, error);
    return kExitFailure;
  }
  int width = 0, height = 0;
  target->size(width, height);
  const int scale = parsed.settings->scale.value_or(platform::choose_scale(height));
  const int depth = options.depth.value_or(parsed.settings->depth);

  StartSaverProcess(platform::program_instance());
  override_settings(options);
  while (run_saver_once(*target, scale, depth) && !platform::x11::stop_signal_seen()) {
  }
  return kExitDone;
}

}  // namespace lum::desktop
