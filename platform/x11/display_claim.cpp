#include "platform/x11/display_claim.h"

#include <X11/Xlib.h>

#include <cctype>

namespace lum::platform::x11 {

std::string claim_selection_name(std::string_view program, int screen) {
  std::string name = "_LUMATERRA_";
  for (char c : program) {
    const auto u = static_cast<unsigned char>(c);
    name.push_back(std::isalnum(u) != 0 ? static_cast<char>(std::toupper(u)) : '_');
  }
  return name + "_S" + std::to_string(screen);
}

DisplayClaim::DisplayClaim(Display* display, std::string_view program) {
  const std::string name = claim_selection_name(program, DefaultScreen(display));
  const Atom selection = XInternAtom(display, name.c_str(), False);
  // Never mapped: it only stands for this copy while the connection lasts.
  XSetWindowAttributes a{};
  a.override_redirect = True;
  const Window owner = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, CopyFromParent,
                                     InputOnly, CopyFromParent, CWOverrideRedirect, &a);
  // Between the look and the taking no other client may take it.
  XGrabServer(display);
  const Window before = XGetSelectionOwner(display, selection);
  if (before == None) XSetSelectionOwner(display, selection, owner, CurrentTime);
  const Window now = XGetSelectionOwner(display, selection);
  XUngrabServer(display);
  XFlush(display);
  another_copy_runs_ = now != owner;
  if (another_copy_runs_) XDestroyWindow(display, owner);
}

}  // namespace lum::platform::x11
