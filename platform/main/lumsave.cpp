// lumsave: the saver on a Linux desktop. "lumsave /s" covers the screen with
// the saver; "lumsave /c" (or any other command line) shows its settings.
// --help and --version are answered here, and --idle runs the watcher that
// starts "lumsave /s" after the idle delay; every other command line goes
// to WinMain as the control panel would give it.
#include <cstdio>
#include <string>
#include <vector>

#include "host/saver_main.h"
#include "host/saver_panel.h"
#include "platform/main/desktop_entry.h"
#include "platform/main/idle_watcher.h"
#include "platform/main/program_front.h"
#include "platform/main/settings_trust.h"

namespace {

const char kUsage[] =
    "usage: lumsave /s | /c | --panel\n"
    "       lumsave --idle [--verbose]\n"
    "       lumsave --help | --version\n"
    "\n"
    "The Lumaterra screen saver: a map of the world with day and night and the\n"
    "Moon, and a line of local time and date above it.\n"
    "\n"
    "  /s            run the saver full screen (also -s or s)\n"
    "  /c            show its settings (any other command line does too)\n"
    "  --panel       the screen-saver panel: the saver on or off, the delay\n"
    "                before it starts, Setup (its settings) and Test\n"
    "  --idle        watch the session: run the saver (/s) each time it has been\n"
    "                idle for ScreenSaveTimeOut seconds ([windows] of win.ini,\n"
    "                600 when missing or 0), unless ScreenSaveActive=0 or an\n"
    "                application inhibits it; ends with the session\n"
    "  --verbose     with --idle: say which idle source is in use\n"
    "  -h, --help    this text\n"
    "  -V, --version the version\n"
    "\n"
    "Without a display (DISPLAY and WAYLAND_DISPLAY unset) the saver runs on a\n"
    "screen in memory and writes pictures into LUMATERRA_PICTURES (by default\n"
    "the current folder). TZ gives the time zone; LUMATERRA_DEPTH and\n"
    "LUMATERRA_SCALE the kind and scale of the screen; the settings live in\n"
    "control.ini in LUMATERRA_WINDOWS_DIR, else $XDG_CONFIG_HOME/lumaterra.\n"
    "See lumsave(1).\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  switch (lum::desktop::front_request(arguments)) {
    case lum::desktop::FrontRequest::Help:
      std::fputs(kUsage, stdout);
      return lum::desktop::kExitDone;
    case lum::desktop::FrontRequest::Version:
      lum::desktop::print_version(stdout, "lumsave");
      return lum::desktop::kExitDone;
    case lum::desktop::FrontRequest::None:
      break;
  }
  if (!lum::desktop::settings_are_trusted(stderr, "lumsave")) return lum::desktop::kExitFailure;
  if (lum::desktop::idle_watcher_requested(arguments))
    return lum::desktop::run_idle_watcher(arguments, "lumsave", stderr);
  if (arguments.size() == 1 && arguments[0] == "--panel")
    return lum::desktop::run_panel_on_desktop(SaverPanelMain, "lumsave");
  return lum::desktop::run_on_desktop(WinMain, arguments, "lumsave");
}
