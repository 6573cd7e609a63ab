#include "platform/main/settings_trust.h"

#include "platform/kernel/profile/profile_location.h"
#include "platform/main/program_front.h"

namespace lum::desktop {

bool settings_are_trusted(std::FILE* err, const char* program_name) {
  // The saver's own settings and the national formats it reads.
  const auto refusal = platform::windows_directory_refusal({"control.ini", "win.ini"});
  if (!refusal) return true;
  report_failure(err, program_name, *refusal);
  return false;
}

}  // namespace lum::desktop
