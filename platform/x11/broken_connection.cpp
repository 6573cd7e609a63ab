/*
 * Leaves the label in a file-wide pointer, where the handler, which Xlib passes only the display,
 * finds it when it builds the text for end_for_lost_display.
 */
#include "platform/x11/broken_connection.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>

#include "platform/backend/display_loss.h"

namespace lum::platform::x11 {

namespace {

const char* display_label = "the X display";

extern "C" int on_broken_connection(Display* display) {
  char named[256];
  std::snprintf(named, sizeof named, "%s %s", display_label, DisplayString(display));
  end_for_lost_display(named);
}

}  // namespace

void end_on_broken_connection(const char* label) {
  // Null keeps the label set before.
  if (label != nullptr) display_label = label;
  XSetIOErrorHandler(on_broken_connection);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace lum::platform::x11
