// lumaterra: the saver's frames as an xscreensaver hack.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/main/hack_options.h"
#include "platform/main/program_front.h"
#include "platform/main/settings_trust.h"
#include "platform/main/xscreensaver_hack.h"
#include "platform/x11/x11_window_backend.h"

int main(int argc, char** argv) {
  using namespace lum::desktop;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ParsedHackOptions parsed = parse_hack_options(arguments, std::getenv("XSCREENSAVER_WINDOW"));
  if (!parsed.options) {
    report_failure(stderr, kHackName, parsed.error);
    return kExitUsage;
  }
  if (parsed.options->help) {
    std::fputs(hack_usage().c_str(), stdout);
    return kExitDone;
  }
  if (parsed.options->version) {
    print_version(stdout, kHackName);
    return kExitDone;
  }
  // Help and version have returned by now and need no settings, while the run below reads them, so
  // the check stands between the two.
  if (!settings_are_trusted(stderr, kHackName)) return kExitFailure;
  const int code = run_xscreensaver_hack(*parsed.options, stderr);
  // A failed run keeps its own exit code; only a finished one, whose loop may have been ended by a
  // caught stop signal, goes on to this call.
  if (code == kExitDone) lum::platform::x11::end_by_stop_signal();
  return code;
}
