/*
 * Tries the idle sources the session allows and returns the first that opens; each failed opener's
 * reason goes into `missing`.
 */
#include "platform/idle/source_choice.h"

#include <cstdlib>

namespace lum::idle {

namespace {

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

SourceChoice choose_idle_source() {
  SourceChoice choice;
  std::string why;
  if (named("WAYLAND_DISPLAY")) {
    if ((choice.source = open_wayland_idle_source(why))) return choice;
    choice.missing = why;
    if ((choice.source = open_gnome_idle_source(why))) {
      // `missing` still holds the Wayland reason here, so only a null `source` means failure.
      choice.honours_bus_inhibitors = true;
      return choice;
    }
    choice.missing += "; " + why;
    return choice;
  }
  choice.x_connection = open_x_session(why);
  if (choice.x_connection && (choice.source = open_x11_idle_source(choice.x_connection, why))) return choice;
  // The X connection may have opened without its source; a failed choice hands out neither.
  choice.x_connection.reset();
  choice.missing = why;
  return choice;
}

}  // namespace lum::idle
