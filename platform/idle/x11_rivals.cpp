#include "platform/idle/x11_rivals.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <utility>

#include "platform/x11/display_claim.h"
#include "platform/x11/x_connection.h"

namespace lum::idle {

namespace {

// The program name behind the claim's selection: _LUMATERRA_LUMSAVE_IDLE_S0
// on screen 0, apart from the saver's own _LUMATERRA_LUMSAVE_S0.
constexpr const char* kWatcherClaim = "lumsave-idle";

}  // namespace

// The claim's window goes with the connection, so the claim lives on in
// the server until the connection closes.
X11Rivals::X11Rivals(std::shared_ptr<const platform::x11::XConnection> x)
    : x_(std::move(x)),
      display_(x_->display()),
      another_watcher_(platform::x11::DisplayClaim(display_, kWatcherClaim).another_copy_runs()) {}

X11Rivals::~X11Rivals() = default;

std::optional<std::string> X11Rivals::owner_at_start() {
  if (another_watcher_)
    return std::string("another lumsave --idle watches the display ") + DisplayString(display_);
  return xscreensaver_running();
}

std::optional<std::string> X11Rivals::xscreensaver_running() {
  const Atom version = XInternAtom(display_, "_SCREENSAVER_VERSION", True);
  if (version == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int got = XGetWindowProperty(display_, DefaultRootWindow(display_), version, 0, 64, False,
                                     AnyPropertyType, &type, &format, &count, &after, &data);
  if (data != nullptr) XFree(data);
  if (got != Success || type == None) return std::nullopt;
  return std::string("xscreensaver is the screen saver of the display ") + DisplayString(display_);
}

std::optional<std::string> X11Rivals::owner_at_saver_start() {
  if (auto xscreensaver = xscreensaver_running()) return xscreensaver;
  // A look, not a hold: the grab is let go at once for the saver to take.
  const int grabbed = XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync, GrabModeAsync,
                                    CurrentTime);
  if (grabbed == GrabSuccess) {
    XUngrabKeyboard(display_, CurrentTime);
    XFlush(display_);
    return std::nullopt;
  }
  if (grabbed == AlreadyGrabbed)
    return std::string("another client holds the keyboard of the display ") + DisplayString(display_) +
           " (a screen locker)";
  return std::nullopt;  // frozen or not viewable: nothing that owns the display
}

}  // namespace lum::idle
