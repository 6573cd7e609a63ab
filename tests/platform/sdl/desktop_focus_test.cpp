// The desktop's keyboard focus leaving the program and coming back moves
// the platform's activation the same way whichever backend tells it: SDL
// on an X server of the test's own, from which another client takes the
// focus and gives it back, and the headless backend, whose script says the
// same. The settings window is the case: over the saver on X the grabs
// keep the focus, and where nothing holds it a loss is input instead.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/headless/headless_session.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/user/state_reset.h"
#include "tests/platform/x11/x_test_server.h"
#include "tests/support/scoped_env.h"
#include "win16.h"

// Last: Xlib's macros collide with the platform's names.
#include <SDL_syswm.h>

// Under LeakSanitizer: SDL on a real X server opens a D-Bus connection for
// input methods, which libdbus keeps until the process ends; it is not
// ours (the desktop cases pass the same through tests/support/lsan.supp).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace lum::test {
namespace {

// An activation message or a change of the focus, as the window heard it.
struct Heard {
  UINT message;
  WPARAM state;  // TRUE or FALSE; for WM_ACTIVATE, how (WA_...)
  bool operator==(const Heard&) const = default;
};

std::vector<Heard> heard;

void PrintTo(const Heard& h, std::ostream* out) {
  const char* name = h.message == WM_NCACTIVATE   ? "WM_NCACTIVATE"
                     : h.message == WM_ACTIVATE    ? "WM_ACTIVATE"
                     : h.message == WM_ACTIVATEAPP ? "WM_ACTIVATEAPP"
                     : h.message == WM_SETFOCUS    ? "WM_SETFOCUS"
                                                   : "WM_KILLFOCUS";
  *out << name << "(" << h.state << ")";
}

LRESULT CALLBACK hearing_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      heard.push_back(Heard{message, message == WM_SETFOCUS || message == WM_KILLFOCUS ? 0 : wParam});
      break;
    case WM_ACTIVATE:
      heard.push_back(Heard{message, LOWORD(wParam)});
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND make_active_window() {
  WNDCLASS wc{};
  wc.lpfnWndProc = hearing_proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = "FocusTestClass";
  RegisterClass(&wc);
  HWND w = CreateWindow("FocusTestClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                        nullptr);
  SetFocus(w);
  return w;
}

// Takes the platform's messages, and waits on the backend, until `done`
// or five seconds have passed; false then.
bool run_until(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  MSG msg;
  while (std::chrono::steady_clock::now() < limit) {
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    if (done()) return true;
    platform::Backend& backend = platform::current_backend();
    backend.wait_for_input(backend.read_tick_ms() + 20);
  }
  return false;
}

// One round, once the program has the focus: the focus goes, then comes
// back; what the window heard.
std::vector<Heard> focus_round(const std::function<bool()>& has_focus, const std::function<void()>& take_away,
                               const std::function<void()>& give_back) {
  HWND w = make_active_window();
  EXPECT_TRUE(run_until(has_focus)) << "the program never had the focus";
  heard.clear();
  take_away();
  EXPECT_TRUE(run_until([] { return GetActiveWindow() == nullptr; })) << "the window kept the activation";
  give_back();
  EXPECT_TRUE(run_until([&] { return GetActiveWindow() == w; })) << "the activation did not come back";
  return heard;
}

const std::vector<Heard> kExpected = {
    {WM_NCACTIVATE, FALSE},  {WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATEAPP, FALSE}, {WM_KILLFOCUS, 0},
    {WM_ACTIVATEAPP, TRUE},  {WM_NCACTIVATE, TRUE},      {WM_ACTIVATE, WA_ACTIVE},  {WM_SETFOCUS, 0},
};

std::vector<Heard> round_on_headless() {
  platform::headless::HeadlessSession session;
  return focus_round([] { return true; }, [&] { session->lose_focus(); }, [&] { session->regain_focus(); });
}

unsigned long x_window_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE ? info.info.x11.window : 0;
}

// The settings' window of SDL on the server, installed as the platform's
// backend until the end of the scope; and another client of the server,
// with a window that can take the keyboard's focus.
class SdlOnX {
 public:
  explicit SdlOnX(const XTestServer& server)
      : display_("DISPLAY", server.name()), driver_("SDL_VIDEODRIVER", "x11"), wayland_("WAYLAND_DISPLAY", std::nullopt) {
    platform::sdl::SdlOptions options;
    options.mode = platform::sdl::WindowMode::Windowed;
    options.settings.scale = 1;
    options.windowed_width = 160;
    options.windowed_height = 120;
    platform::user::reset_user_state();
    std::unique_ptr<platform::sdl::SdlBackend> backend = platform::sdl::SdlBackend::open(options, error_);
    if (backend == nullptr) return;
    window_ = x_window_of(backend->primary_window());
    previous_ = platform::install_backend(std::move(backend));
    installed_ = true;
    platform::gdi::ensure_screen();
    other_ = server.connect();
    if (other_ == nullptr) return;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    taker_ = XCreateWindow(other_, DefaultRootWindow(other_), 200, 0, 50, 50, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect, &a);
    XMapRaised(other_, taker_);
    XSync(other_, False);
  }
  ~SdlOnX() {
    if (other_ != nullptr) XCloseDisplay(other_);
    platform::user::reset_user_state();
    if (installed_) platform::install_backend(std::move(previous_));
  }
  SdlOnX(const SdlOnX&) = delete;
  SdlOnX& operator=(const SdlOnX&) = delete;

  bool ready() const { return installed_ && other_ != nullptr; }
  const std::string& error() const { return error_; }
  // The other client gives the focus to its window, or to the program's.
  void focus_on_other() { focus_on(taker_); }
  void focus_on_program() { focus_on(window_); }

 private:
  void focus_on(unsigned long window) {
    XSetInputFocus(other_, window, RevertToParent, CurrentTime);
    XSync(other_, False);
  }

  ScopedEnv display_, driver_, wayland_;
  std::string error_ = "no second client of the server";
  std::unique_ptr<platform::Backend> previous_;
  bool installed_ = false;
  unsigned long window_ = 0;
  Display* other_ = nullptr;
  Window taker_ = 0;
};

TEST(DesktopFocus, MovesTheActivationTheSameOnSdlAsOnTheHeadlessBackend) {
  XTestServer server;
  if (!server.running()) GTEST_SKIP() << "Xvfb cannot be started: " << server.complaint();
  const std::vector<Heard> headless = round_on_headless();
  EXPECT_EQ(headless, kExpected) << "through the headless backend";

  SdlOnX sdl(server);
  ASSERT_TRUE(sdl.ready()) << sdl.error();
  const std::vector<Heard> on_x = focus_round([] { return SDL_GetKeyboardFocus() != nullptr; },
                                              [&] { sdl.focus_on_other(); }, [&] { sdl.focus_on_program(); });
  EXPECT_EQ(on_x, headless) << "through SDL on X, against the headless backend";
}

}  // namespace
}  // namespace lum::test
