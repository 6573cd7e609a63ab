// lumsnap: a picture of what Lumaterra shows at a given moment.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/main/program_front.h"
#include "platform/main/settings_trust.h"
#include "tools/lumsnap/snapshot.h"
#include "tools/lumsnap/snapshot_options.h"

// Standard output carries only the results, one line per picture, or the help or version text;
// failures go to standard error.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const lum::snapshot::Parsed parsed = lum::snapshot::parse_options(args);
  if (!parsed.options) {
    lum::desktop::report_failure(stderr, "lumsnap", parsed.error);
    return lum::desktop::kExitUsage;
  }
  // Help wins over version when both are given, and both return before the settings check, so they
  // work whatever it finds.
  if (parsed.options->help) {
    std::fputs(lum::snapshot::usage_text().c_str(), stdout);
    return lum::desktop::kExitDone;
  }
  if (parsed.options->version) {
    lum::desktop::print_version(stdout, "lumsnap");
    return lum::desktop::kExitDone;
  }
  // Must precede run_snapshot, which reads the settings.
  if (!lum::desktop::settings_are_trusted(stderr, "lumsnap")) return lum::desktop::kExitFailure;
  std::string error;
  // The callback runs after each picture's file is written, so lines already printed stay valid if
  // a later picture fails.
  const int code = lum::snapshot::run_snapshot(
      *parsed.options,
      [&](const lum::snapshot::Picture& p) {
        if (parsed.options->json) {
          std::printf("%s\n", p.json.c_str());
        } else {
          std::printf("%s\n", p.path.c_str());
        }
      },
      error);
  // The code is 2 when the sequence runs past the range, 1 for other failures.
  if (code != 0) std::fprintf(stderr, "lumsnap: %s\n", error.c_str());
  return code;
}
