#include "platform/sdl/sdl_backend.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/backend/display_loss.h"
#include "platform/kernel/text/typed_text.h"
#include "platform/sdl/key_map.h"
#include "platform/user/activation.h"
#include "platform/wayland/broken_connection.h"
#include "platform/wayland/wayland_presenter.h"
#include "platform/x11/broken_connection.h"
#include "platform/x11/x11_presenter.h"

// Last: Xlib's macros (TrueColor, None...) would collide with the names above.
#include <SDL_syswm.h>

namespace lum::platform::sdl {

namespace {

// Division that rounds toward minus infinity, for positions left of or
// above the primary display.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// What stands behind an SDL window on the desktop's own system.
struct NativeWindow {
  SDL_SYSWM_TYPE kind = SDL_SYSWM_UNKNOWN;
  Display* x_display = nullptr;
  Window x_window = 0;
  wl_display* wl_connection = nullptr;
  wl_surface* wl_window = nullptr;
};

NativeWindow native_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  NativeWindow n;
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return n;
  if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
    n.kind = SDL_SYSWM_X11;
    n.x_display = info.info.x11.display;
    n.x_window = info.info.x11.window;
  } else if (info.subsystem == SDL_SYSWM_WAYLAND && info.info.wl.display != nullptr) {
    n.kind = SDL_SYSWM_WAYLAND;
    n.wl_connection = info.info.wl.display;
    n.wl_window = info.info.wl.surface;
  }
  return n;
}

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

bool fits_directly(const SDL_Surface* s, int width, int height) {
  return s->format->format == SDL_PIXELFORMAT_RGB888 && s->w >= width && s->h >= height;
}

}  // namespace

SdlBackend::SdlBackend(const SdlOptions& options) : options_(options) {}

std::unique_ptr<SdlBackend> SdlBackend::open(const SdlOptions& options, std::string& error) {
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
  // Only the desktop's own display servers, and only those named: left to
  // itself SDL would go on to the console's graphics when the display
  // named cannot be reached. (SDL_VIDEODRIVER in the environment still
  // wins.)
  const std::string drivers = video_drivers(error);
  if (drivers.empty()) return nullptr;
  if (previous_x_error_handler == nullptr) previous_x_error_handler = XSetErrorHandler(on_x_error);
  x11::end_on_broken_connection("the display");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // A display busy with other clients has been seen to turn one away:
  // two more tries, a moment apart, before the display counts as closed.
  bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  for (int pause_ms : {100, 300}) {
    if (opened) break;
    SDL_Delay(static_cast<Uint32>(pause_ms));
    opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!opened) {
    error = "cannot open " + displays_named();
    SDL_Quit();
    return nullptr;
  }
  // On X the window's pixels are the server's own shared memory: a 3D
  // renderer behind them would cost threads and tens of megabytes for
  // nothing. Other drivers have no pixels of their own and need one.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
  if (!backend->open_windows(error)) return nullptr;
  return backend;
}

SdlBackend::~SdlBackend() {
  presenter_.reset();  // before the windows and the connection they use
  blackouts_.clear();
  for (Output& o : windows_) SDL_DestroyWindow(o.window);
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

Uint32 SdlBackend::window_id(int index) const {
  if (index < 0 || index >= window_count()) return 0;
  return SDL_GetWindowID(windows_[static_cast<std::size_t>(index)].window);
}

bool SdlBackend::open_windows(std::string& error) {
  const int displays = SDL_GetNumVideoDisplays();
  if (displays < 1) {
    error = std::string("the display has no screens: ") + SDL_GetError();
    return false;
  }
  const bool ok = options_.mode == WindowMode::FullScreen ? open_full_screen(error) : open_windowed(error);
  if (!ok) return false;
  use_native_presenter();
  start_guard();
  SDL_RaiseWindow(primary_window());
  had_focus_ = SDL_GetKeyboardFocus() != nullptr;
  // Black until the platform's screen is made and shown whole; the other
  // displays for good.
  for (const Output& o : windows_) fill_black(o.window);
  return true;
}

int SdlBackend::fitting_scale(const SDL_Rect& display, int need_width, int need_height) const {
  const int wanted = options_.settings.scale.value_or(choose_scale(display.h));
  const int scale = scale_that_fits(wanted, display.w, display.h, need_width, need_height);
  if (scale < wanted) {
    std::fprintf(stderr, "lumaterra: at scale %d the picture does not fit the %d by %d display; using scale %d\n",
                 wanted, display.w, display.h, scale);
  }
  return scale;
}

bool SdlBackend::open_full_screen(std::string& error) {
  const int displays = SDL_GetNumVideoDisplays();
  // On X the saver's windows are its own, not the window manager's to
  // stack: they stay above its popups and menus too (x11::InputGuard).
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr && std::string_view(driver) == "x11")
    SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    if (windows_.empty()) {
      scale_ = fitting_scale(bounds, kSaverWidth, kSaverHeight);
      format_ = ScreenFormat{std::max(bounds.w / scale_, 1), std::max(bounds.h / scale_, 1), options_.settings.depth};
    }
    const Uint32 flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP |
                         SDL_WINDOW_SKIP_TASKBAR;
    SDL_Window* w = SDL_CreateWindow(options_.title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h, flags);
    if (w == nullptr) {
      error = std::string("cannot make a full-screen window: ") + SDL_GetError();
      return false;
    }
    windows_.push_back(Output{w, bounds});
  }
  if (windows_.empty()) {
    error = std::string("cannot measure the display: ") + SDL_GetError();
    return false;
  }
  // The pointer is not seen over the saver; the program's own cursor
  // rules take over once the mouse is used.
  pointer_held_hidden_ = true;
  sync_pointer();
  // Where the pointer stands as the saver appears under it. Only X can
  // tell: a Wayland client learns of the pointer when it enters the
  // client's surface (that motion is then the first movement), and SDL
  // reports (0, 0) until then, which would make the real position look
  // like a movement across the screen.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string_view(driver) != "x11") return true;
  int gx = 0, gy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  const SDL_Rect& b = windows_.front().bounds;
  if (gx >= b.x && gy >= b.y && gx < b.x + b.w && gy < b.y + b.h) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = POINT{(gx - b.x) / scale_, (gy - b.y) / scale_};
    initial_pointer_ = e.position;
    push(e);
  }
  return true;
}

bool SdlBackend::open_windowed(std::string& error) {
  SDL_Rect bounds{0, 0, 1024, 768};
  SDL_GetDisplayBounds(0, &bounds);
  scale_ = fitting_scale(bounds, options_.windowed_width, options_.windowed_height);
  format_ = ScreenFormat{options_.windowed_width, options_.windowed_height, options_.settings.depth};
  SDL_Window* w = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   format_.width * scale_, format_.height * scale_, SDL_WINDOW_SHOWN);
  if (w == nullptr) {
    error = std::string("cannot make a window: ") + SDL_GetError();
    return false;
  }
  SDL_GetWindowPosition(w, &bounds.x, &bounds.y);
  windows_.push_back(Output{w, SDL_Rect{bounds.x, bounds.y, format_.width * scale_, format_.height * scale_}});
  return true;
}

// ---- Showing the screen ----

void SdlBackend::use_native_presenter() {
  const NativeWindow n = native_window_of(primary_window());
  const int width = format_.width * scale_, height = format_.height * scale_;
  std::string unused;  // without one SDL's own surface shows the screen
  if (n.kind == SDL_SYSWM_X11)
    presenter_ = x11::X11Presenter::open(n.x_display, n.x_window, width, scale_, unused);
  else if (n.kind == SDL_SYSWM_WAYLAND)
    presenter_ = wayland::WaylandPresenter::open(n.wl_connection, n.wl_window, width, height, scale_, unused);
  native_kind_ = presenter_ ? int(n.kind) : int(SDL_SYSWM_UNKNOWN);
  if (n.kind == SDL_SYSWM_X11) x_connection_ = n.x_display;
  if (n.kind == SDL_SYSWM_WAYLAND) wl_connection_ = n.wl_connection;
}

void SdlBackend::fill_black(SDL_Window* window) {
  const NativeWindow n = native_window_of(window);
  if (native_kind_ == SDL_SYSWM_X11 && n.kind == SDL_SYSWM_X11) {
    // The server paints a black background itself wherever the window is
    // uncovered; the program shows its screen over it.
    XSetWindowBackground(n.x_display, n.x_window, 0);
    XClearWindow(n.x_display, n.x_window);
    XFlush(n.x_display);
    return;
  }
  if (native_kind_ == SDL_SYSWM_WAYLAND && n.kind == SDL_SYSWM_WAYLAND) {
    if (window == primary_window()) return;  // its first picture is the screen's
    // A buffer never written is black and costs no memory.
    std::erase_if(blackouts_, [&](const Blackout& b) { return b.window == window; });
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    std::string unused;
    if (auto black = wayland::WaylandPresenter::open(n.wl_connection, n.wl_window, w, h, 1, unused)) {
      black->show_black();
      blackouts_.push_back(Blackout{window, std::move(black)});
    }
    return;
  }
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (s == nullptr) return;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  SDL_UpdateWindowSurface(window);
}

void SdlBackend::copy_out(const ScreenImage& screen, const RECT& area, std::vector<SDL_Rect>& physical) {
  SDL_Surface* surface = SDL_GetWindowSurface(primary_window());
  if (surface == nullptr) return;
  const int width = screen.width * scale_;
  const int height = screen.height * scale_;
  const bool direct = fits_directly(surface, width, height);
  if (!direct && (staging_ == nullptr || staging_->w != width || staging_->h != height)) {
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (staging_ == nullptr) return;
  }
  SDL_Surface* target = direct ? surface : staging_;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const RECT done = blit_scaled(screen, area, scale_, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (done.right <= done.left) return;
  SDL_Rect r{int(done.left) * scale_, int(done.top) * scale_, int(done.right - done.left) * scale_,
             int(done.bottom - done.top) * scale_};
  if (!direct) {
    SDL_Rect into = r;
    SDL_BlitSurface(staging_, &r, surface, &into);
    SDL_IntersectRect(&r, &into, &r);
  }
  if (r.w > 0 && r.h > 0) physical.push_back(r);
}

void SdlBackend::present(const ScreenImage& screen, std::span<const RECT> changed) {
  if (windows_.empty()) return;
  if (presenter_) {
    const RECT whole{0, 0, screen.width, screen.height};
    presenter_->show(screen, full_redraw_ ? std::span<const RECT>(&whole, 1) : changed);
    full_redraw_ = false;
    return;
  }
  std::vector<SDL_Rect> physical;
  if (full_redraw_) {
    full_redraw_ = false;
    copy_out(screen, RECT{0, 0, screen.width, screen.height}, physical);
  } else {
    for (const RECT& r : changed) copy_out(screen, r, physical);
  }
  if (!physical.empty()) SDL_UpdateWindowSurfaceRects(primary_window(), physical.data(), int(physical.size()));
}

void SdlBackend::present_all() {
  full_redraw_ = true;
  if (!shown_screen().empty()) present(shown_screen(), {});
}

// ---- Waiting and input ----

bool SdlBackend::wait_for_input(std::optional<std::uint64_t> deadline_ms) {
  // No look at the display first: the platform has just read what there
  // was, and SDL's wait looks again before it sleeps.
  sync_pointer();
  if (ended_) return false;
  if (!pending_.empty()) return true;
  // One reading of the clock: the deadline may pass between two.
  const std::uint64_t now = read_tick_ms();
  if (deadline_ms && *deadline_ms <= now) return true;
  const int wait_ms =
      wait_for_guard(deadline_ms ? int(std::min<std::uint64_t>(*deadline_ms - now, INT_MAX)) : -1, now);
  if (x_connection_ != nullptr) {
    // A wakeup for the timer alone reads nothing; SDL's own upkeep (such
    // as keeping the desktop's screen saver away) still gets a look now
    // and then, and the guard when it is due.
    if (sleep_on_connection(wait_ms) || read_tick_ms() >= last_pump_ms_ + kUpkeepMs || guard_due(read_tick_ms()))
      pump();
    return !ended_;
  }
  if (wait_ms >= 0)
    SDL_WaitEventTimeout(nullptr, wait_ms);
  else
    SDL_WaitEvent(nullptr);
  pump();
  return !ended_;
}

// True when nothing can be waiting: SDL holds no event, Xlib has none read
// and the server has sent nothing since. Looking costs no read of the
// connection. Without X every look may find something.
bool SdlBackend::connection_quiet() const {
  if (x_connection_ == nullptr) return false;
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return false;
  if (XEventsQueued(x_connection_, QueuedAlready) > 0) return false;
  pollfd connection{ConnectionNumber(x_connection_), POLLIN, 0};
  return poll(&connection, 1, 0) == 0;
}

// Sleeps until the server sends something or `wait_ms` (-1: no end) has
// passed, without reading the connection first: the platform has just
// taken everything there was. SDL's own wait would read it before and
// after sleeping. What the program sent is out already: the presenter and
// SDL flush after their requests. True when something may be waiting (a
// signal's wakeup counts, as a look costs little).
bool SdlBackend::sleep_on_connection(int wait_ms) {
  if (!connection_quiet()) return true;
  pollfd connection{ConnectionNumber(x_connection_), POLLIN, 0};
  return poll(&connection, 1, wait_ms) != 0;
}

std::optional<InputEvent> SdlBackend::read_input() {
  // The connection is read only when it has something: the platform looks
  // for input at every message it takes.
  if (pending_.empty() && !connection_quiet()) pump();
  // A key's character comes just after it: take it along if it is there.
  if (pending_.size() == 1 && key_awaits_text_ && !connection_quiet()) pump();
  if (pending_.empty()) return std::nullopt;
  InputEvent e = pending_.front();
  pending_.pop_front();
  if (pending_.empty()) key_awaits_text_ = false;
  const bool mouse = e.kind != InputEvent::Kind::KeyDown && e.kind != InputEvent::Kind::KeyUp;
  const bool moved = e.kind != InputEvent::Kind::MouseMove || !initial_pointer_ ||
                     e.position.x != initial_pointer_->x || e.position.y != initial_pointer_->y;
  if (mouse && moved) pointer_held_hidden_ = false;  // shown or not as the program says, from now on
  return e;
}

void SdlBackend::pump() {
  // One look at the display, then what it brought: SDL_PollEvent would
  // read the connection again for every event taken.
  SDL_PumpEvents();
  end_if_compositor_gone();
  last_pump_ms_ = read_tick_ms();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) translate(e);
  if (show_again_) {
    show_again_ = false;
    present_all();
  }
  keep_guard();
  follow_keyboard_focus();
}

// SDL reads the Wayland connection in its look at the display; when that
// found the compositor gone, the program ends before SDL's SDL_QUIT could
// pass for a request to end, and before SDL's teardown talks to it.
void SdlBackend::end_if_compositor_gone() {
  if (!wayland::connection_broken(wl_connection_)) return;
  const char* name = SDL_getenv("WAYLAND_DISPLAY");
  end_for_lost_display((std::string("the Wayland display ") + (set(name) ? name : "wayland-0")).c_str());
}

void SdlBackend::push(const InputEvent& e) {
  pending_.push_back(e);
  key_awaits_text_ = false;
}

void SdlBackend::translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      ended_ = true;
      break;
    case SDL_WINDOWEVENT:
      on_window_event(e.window);
      break;
    case SDL_SYSWMEVENT:
      if (guard_ && e.syswm.msg != nullptr && e.syswm.msg->subsystem == SDL_SYSWM_X11)
        guard_->look_at(e.syswm.msg->msg.x11.event);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int vk = virtual_key_of(e.key.keysym);
      if (vk == 0) {
        key_awaits_text_ = false;
        break;
      }
      InputEvent k;
      k.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      k.virtual_key = vk;
      push(k);
      key_awaits_text_ = e.type == SDL_KEYDOWN;
      break;
    }
    case SDL_TEXTINPUT: {
      const std::vector<TypedCharacter> typed = typed_characters(e.text.text);
      if (typed.empty()) break;
      auto rest = typed.begin();
      if (key_awaits_text_) {
        // The character of the key just queued; a key already taken had its
        // character made from its code.
        if (!pending_.empty() && pending_.back().kind == InputEvent::Kind::KeyDown) {
          pending_.back().character = rest->byte;
          pending_.back().foreign_character = rest->foreign;
        }
        ++rest;
        key_awaits_text_ = false;
      }
      // Text that no key of its own brought (composed characters).
      for (; rest != typed.end(); ++rest) {
        InputEvent down;
        down.kind = InputEvent::Kind::KeyDown;
        down.character = rest->byte;
        down.foreign_character = rest->foreign;
        push(down);
        InputEvent up;
        up.kind = InputEvent::Kind::KeyUp;
        push(up);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (auto p = logical_position(e.motion.windowID, e.motion.x, e.motion.y)) {
        InputEvent m;
        m.kind = InputEvent::Kind::MouseMove;
        m.position = *p;
        push(m);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      InputEvent b;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT: b.button = InputEvent::Button::Left; break;
        case SDL_BUTTON_RIGHT: b.button = InputEvent::Button::Right; break;
        case SDL_BUTTON_MIDDLE: b.button = InputEvent::Button::Middle; break;
        default: return;  // the platform's mouse has three buttons
      }
      const auto p = logical_position(e.button.windowID, e.button.x, e.button.y);
      if (!p) break;
      b.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
      b.position = *p;
      push(b);
      break;
    }
    default:
      break;
  }
}

void SdlBackend::on_window_event(const SDL_WindowEvent& e) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&](const Output& o) { return SDL_GetWindowID(o.window) == e.windowID; });
  if (it == windows_.end()) return;
  const bool primary = it == windows_.begin();
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // Over the saver only the program decides when to end.
      if (options_.mode == WindowMode::Windowed) ended_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The window's pixels are made anew at the next look.
      if (primary) {
        present_all();
      } else {
        fill_black(it->window);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      on_focus_change(e.event == SDL_WINDOWEVENT_FOCUS_LOST);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      if (!presenter_)
        SDL_UpdateWindowSurface(it->window);
      else if (primary)
        show_again_ = true;  // once for all the exposures of this look, when it is done
      break;
    default:
      break;
  }
}

void SdlBackend::follow_keyboard_focus() {
  const bool focused = SDL_GetKeyboardFocus() != nullptr;
  if (had_focus_ && !focused && focus_loss_is_input()) {
    // Input already, as the focus went (on_focus_change, or on X the guard).
  } else if (had_focus_ && !focused) {
    // Another program of the desktop took the keyboard: the program loses
    // its activation as when another task's window is activated.
    deactivated_ = user::active_window();
    if (deactivated_ != nullptr) user::activate(nullptr, WA_INACTIVE);
  } else if (!had_focus_ && focused && deactivated_ != nullptr) {
    const HWND back = deactivated_;
    deactivated_ = nullptr;
    if (IsWindow(back) && user::active_window() == nullptr) user::activate(back, WA_ACTIVE);
  }
  had_focus_ = focused;
}

std::optional<POINT> SdlBackend::logical_position(Uint32 window_id, int x, int y) const {
  if (windows_.empty()) return std::nullopt;
  int wx = 0, wy = 0;
  SDL_Window* from = SDL_GetWindowFromID(window_id);
  if (from == nullptr) from = primary_window();
  SDL_GetWindowPosition(from, &wx, &wy);
  int px = 0, py = 0;
  SDL_GetWindowPosition(primary_window(), &px, &py);
  return POINT{floor_div(wx + x - px, scale_), floor_div(wy + y - py, scale_)};
}

void SdlBackend::move_pointer(POINT p) {
  if (windows_.empty()) return;
  SDL_WarpMouseInWindow(primary_window(), int(p.x) * scale_, int(p.y) * scale_);
}

void SdlBackend::show_pointer(bool visible) {
  pointer_shown_ = visible;
  sync_pointer();
}

void SdlBackend::beep() {
  if (x_connection_ == nullptr) return;
  XBell(x_connection_, 0);
  XFlush(x_connection_);
}

void SdlBackend::sync_pointer() {
  const bool seen = pointer_shown_ && !pointer_held_hidden_;
  SDL_ShowCursor(seen ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace lum::platform::sdl
