// lumaterra-xscreensaver: the saver's frames as an xscreensaver hack.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/main/hack_options.h"
#include "platform/main/xscreensaver_hack.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const lum::desktop::ParsedHackOptions parsed =
      lum::desktop::parse_hack_options(arguments, std::getenv("XSCREENSAVER_WINDOW"));
  // Without options there is only a message; it is printed with the whole usage text, and the hack
  // does not start.
  if (!parsed.options) {
    std::fprintf(stderr, "lumaterra-xscreensaver: %s\n%s", parsed.error.c_str(), lum::desktop::kHackUsage);
    return 1;
  }
  if (parsed.options->help) {
    std::fputs(lum::desktop::kHackUsage, stdout);
    return 0;
  }
  // Drawing failures are reported on standard error by the call itself, so its code is passed on
  // unchanged.
  return lum::desktop::run_xscreensaver_hack(*parsed.options, stderr);
}
