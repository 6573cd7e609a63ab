/*
 * Writes one line to standard error and leaves through _exit; a null or empty program name keeps
 * the one already held.
 */
#include "platform/backend/display_loss.h"

#include <unistd.h>

#include <cstdio>

namespace lum::platform {

namespace {

const char* program = "lumaterra";

}  // namespace

void name_program_for_display_loss(const char* program_name) {
  if (program_name != nullptr && *program_name != '\0') program = program_name;
}

void end_for_lost_display(const char* display) {
  std::fprintf(stderr, "%s: lost the connection to %s\n", program, display);  // unbuffered: out before _exit
  _exit(1);
}

}  // namespace lum::platform
