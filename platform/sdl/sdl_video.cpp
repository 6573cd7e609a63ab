#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include "platform/x11/x_connection.h"

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <SDL_syswm.h>

namespace lum::platform::sdl {

namespace {

// SDL sends events to windows (its own wake-ups, its answers to other
// programs), and a window may be gone by the time the server gets the
// event: a saver starting just as another program's window closed has
// been seen to meet that. No failure of the program's, yet Xlib's default
// handler would end the process with exit code 1 for it. Every other
// error goes on to the handler before.
XErrorHandler previous_x_error_handler = nullptr;
constexpr unsigned char kSendEventRequest = 25;  // X_SendEvent of the core protocol (Xproto.h)

extern "C" int on_x_error(Display* display, XErrorEvent* e) {
  if (e->error_code == BadWindow && e->request_code == kSendEventRequest) return 0;
  return previous_x_error_handler != nullptr ? previous_x_error_handler(display, e) : 0;
}

bool set(const char* value) { return value != nullptr && *value != '\0'; }

// The video drivers worth trying: X when DISPLAY names a server, Wayland
// when WAYLAND_DISPLAY names a compositor it can reach (a name other than
// a path lies in XDG_RUNTIME_DIR). Left to try a driver without its
// display, SDL's libraries complain on the terminal in their own words.
// Empty, with `error` set, when there is neither.
std::string video_drivers(std::string& error) {
  if (const char* chosen = SDL_getenv("SDL_VIDEODRIVER"); set(chosen)) return chosen;  // the user's choice
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  const bool wayland_reachable = set(wayland) && (wayland[0] == '/' || set(SDL_getenv("XDG_RUNTIME_DIR")));
  std::string drivers;
  if (set(x)) drivers = "x11";
  if (wayland_reachable) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) {
    error = set(wayland) ? std::string("cannot open the Wayland display ") + wayland + ": XDG_RUNTIME_DIR is not set"
                         : std::string("no display is named (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  return drivers;
}

// "the display :0", "the display :0 or the Wayland display wayland-0".
std::string displays_named() {
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  std::string names;
  if (set(x)) names = std::string("the display ") + x;
  if (set(wayland)) names += (names.empty() ? "the Wayland display " : " or the Wayland display ") + std::string(wayland);
  return names.empty() ? "the display" : names;
}

void give_saver_hints() {
  // A full-screen window stays when another program takes the focus, and
  // closing the last window does not stop the program behind its back.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The desktop may still blank or power down the display while the saver
  // runs; the saver does not hold that off.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SIGTERM, SIGINT and SIGHUP keep their default action, ending the
  // process by the signal at once wherever it is, so that whoever sent it
  // sees it so: SDL would turn SIGTERM and SIGINT into SDL_QUIT, an end with
  // exit code 0 once the loop gets to it. Nothing the program holds
  // outlives it (windows, locks, shared memory), so nothing is cleaned up.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

// A display busy with other clients has been seen to turn one away: two
// more tries, a moment apart, before the display counts as closed.
bool init_video_with_retries() {
  bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  for (int pause_ms : {100, 300}) {
    if (opened) break;
    SDL_Delay(static_cast<Uint32>(pause_ms));
    opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  return opened;
}

}  // namespace

bool SdlVideo::start(std::string& error) {
  give_saver_hints();
  // Only the desktop's own display servers, and only those named: left to
  // itself SDL would go on to the console's graphics when the display
  // named cannot be reached. (SDL_VIDEODRIVER in the environment still
  // wins.)
  const std::string drivers = video_drivers(error);
  if (drivers.empty()) return false;
  if (previous_x_error_handler == nullptr) previous_x_error_handler = XSetErrorHandler(on_x_error);
  x11::end_on_broken_connection("the display");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (!init_video_with_retries()) {
    error = "cannot open " + displays_named();
    SDL_Quit();
    return false;
  }
  started_ = true;
  // On X the window's pixels are the server's own shared memory: a 3D
  // renderer behind them would cost threads and tens of megabytes for
  // nothing. Other drivers have no pixels of their own and need one.
  if (video_driver_is("x11")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return true;
}

SdlVideo::~SdlVideo() {
  if (!started_) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

bool video_driver_is(std::string_view name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::string_view(driver) == name;
}

}  // namespace lum::platform::sdl
