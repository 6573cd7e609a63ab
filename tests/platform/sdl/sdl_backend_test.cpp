// The desktop backend on SDL's memory-only video driver: the screen's size
// in logical pixels, desktop events as the platform's messages (keys with
// their code page 1252 characters, Alt combinations as system keys, mouse
// positions in screen coordinates), the pointer's visibility, and the
// screen's changed areas shown scaled in the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/system_palette.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/user/cursor.h"
#include "platform/user/state_reset.h"
#include "win16.h"

namespace lum::test {
namespace {

using platform::sdl::SdlBackend;
using platform::sdl::SdlOptions;
using platform::sdl::WindowMode;

// A run of the platform on a fresh SDL backend, as HeadlessSession is for
// the headless one.
class SdlSession {
 public:
  // Opens the backend, installs it and keeps the previous one for the destructor. When opening
  // fails, backend_ stays null and error_ holds what open reported, so tests must assert opened()
  // before using the session.
  explicit SdlSession(SdlOptions options) {
    // Must come before open, since SDL reads the variable when it starts its video; the 1 replaces
    // a value already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform::user::reset_user_state();
    std::unique_ptr<SdlBackend> backend = SdlBackend::open(options, error_);
    // Taken before the move below, which leaves the local unique_ptr null.
    backend_ = backend.get();
    previous_ = platform::install_backend(std::move(backend));
    if (backend_ != nullptr) platform::gdi::ensure_screen();
  }
  // User state is reset while the SDL backend is still installed; only then does the previous
  // backend return. After that backend_ must not be used.
  ~SdlSession() {
    platform::user::reset_user_state();
    platform::install_backend(std::move(previous_));
  }
  // Gives null when opening failed, so a call through it is valid only after opened() has been
  // checked.
  SdlBackend* operator->() { return backend_; }
  bool opened() const { return backend_ != nullptr; }
  const std::string& error() const { return error_; }

 private:
  // Does not own the backend; ownership went to install_backend.
  SdlBackend* backend_ = nullptr;
  std::unique_ptr<platform::Backend> previous_;
  std::string error_;
};

// Options for a full-screen run: scale is window pixels per logical pixel, depth is the bits per
// pixel of the emulated screen.
SdlOptions full_screen(int scale, int depth = 8) {
  SdlOptions o;
  o.mode = WindowMode::FullScreen;
  o.settings.depth = depth;
  o.settings.scale = scale;
  return o;
}

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Filled by recording_proc and shared by the tests in this file. make_window does not empty it, so
// a test that reads it clears it first.
std::vector<Seen> seen;
bool hides_cursor = false;  // answers WM_SETCURSOR with no cursor, as a saver does

// Records the listed input messages and answers them itself; the rest go to DefWindowProc.
// WM_SYSKEYUP and WM_SYSCHAR are not listed, so they would leave no trace in seen.
LRESULT CALLBACK recording_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
      seen.push_back(Seen{message, wParam, lParam});
      return 0;
    case WM_SETCURSOR:
      if (!hides_cursor) return DefWindowProc(hwnd, message, wParam, lParam);
      SetCursor(nullptr);
      // TRUE says the cursor has been dealt with, so the class's arrow is not set in its place.
      return TRUE;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// Creates a visible popup covering the whole screen, so client and screen coordinates agree.
// hides_cursor is set before the window exists, because messages can reach the procedure during
// creation.
HWND make_window(bool hiding = false) {
  hides_cursor = hiding;
  WNDCLASS wc{};
  wc.lpfnWndProc = recording_proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.hCursor = platform::user::arrow_cursor();
  wc.lpszClassName = "SdlTestClass";
  RegisterClass(&wc);
  HWND w = CreateWindow("SdlTestClass", "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  // Key messages go to the window with the focus.
  SetFocus(w);
  return w;
}

// GetMessage returns 0 at WM_QUIT, which ends the loop. Call push_quit() first, or the loop goes
// on waiting for messages.
void run_until_quit() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// Queues a key event as SDL would deliver it. Nothing reaches the window until the message loop
// runs, and the press state is derived from the type so that the two agree.
void push_key(SDL_EventType type, SDL_Scancode scancode, SDL_Keycode sym, Uint32 window, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = window;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

// Queues typed text, which SDL reports separately from the key press. The copy is cut to the
// event's fixed buffer and stays terminated.
void push_text(const char* utf8, Uint32 window) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = window;
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  SDL_PushEvent(&e);
}

// Positions are in window pixels, not logical ones: at scale 2, (20, 31) arrives as (10, 15).
void push_motion(int x, int y, Uint32 window) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void push_button(SDL_EventType type, Uint8 button, int x, int y, Uint32 window) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = window;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void push_quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

TEST(SdlBackend, FullScreenIsTheDisplayInLogicalPixels) {
  SdlSession session(full_screen(2, 4));
  ASSERT_TRUE(session.opened()) << session.error();
  EXPECT_EQ(session->window_count(), 1) << "the memory driver has one display";
  EXPECT_EQ(session->scale(), 2);
  // The memory driver's display is 1024 by 768, so scale 2 leaves 512 by 384 logical pixels.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024 / 2);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768 / 2);
  EXPECT_EQ(platform::gdi::screen().bits(), 4);
  EXPECT_FALSE(session->pointer_seen()) << "no pointer over the saver as it starts";
}

TEST(SdlBackend, WindowedIsAnOrdinaryWindowOfTheScreensSize) {
  SdlOptions o;
  o.mode = WindowMode::Windowed;
  o.settings.scale = 1;
  SdlSession session(o);
  ASSERT_TRUE(session.opened()) << session.error();
  int w = 0, h = 0;
  SDL_GetWindowSize(session->primary_window(), &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(SDL_GetWindowFlags(session->primary_window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_TRUE(session->pointer_seen());
}

TEST(SdlBackend, DesktopInputBecomesThePlatformsMessages) {
  SdlSession session(full_screen(2));
  ASSERT_TRUE(session.opened()) << session.error();
  // Cleared before the window is made, so a mouse message caused by its appearance would show as
  // an extra entry.
  seen.clear();
  make_window();
  const Uint32 id = session->window_id(0);
  push_motion(20, 31, id);                       // logical (10, 15)
  push_key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, id);
  push_text("\xC3\xA1", id);                     // the key typed a-acute
  push_key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a, id);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_LALT, SDLK_LALT, id);
  push_key(SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x, id, KMOD_LALT);
  // Odd window coordinates round down: 41 / 2 is 20.
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 41, 40, id);  // logical (20, 20)
  push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 41, 40, id);
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 41, 40, id);     // not a button of the platform
  // Queued last, so the input before it is handled before the loop ends.
  push_quit();
  run_until_quit();

  // No movement at the start: like Wayland, the memory driver cannot tell
  // where the pointer stands before it moves (only X can).
  const std::vector<UINT> want = {WM_MOUSEMOVE,  WM_KEYDOWN,    WM_CHAR,        WM_KEYUP,
                                  WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_RBUTTONDOWN, WM_RBUTTONUP};
  std::vector<UINT> got;
  for (const Seen& s : seen) got.push_back(s.message);
  // An assertion rather than an expectation, because the indexed checks below need all eight
  // entries.
  ASSERT_EQ(got, want);
  // The low word is x and the high word is y.
  EXPECT_EQ(seen[0].lParam, MAKELONG(10, 15));
  EXPECT_EQ(seen[1].wParam, WPARAM('A'));
  // The two UTF-8 bytes C3 A1 encode U+00E1, which code page 1252 holds as the single byte 0xE1.
  EXPECT_EQ(seen[2].wParam, WPARAM(0xE1)) << "the character as code page 1252";
  EXPECT_EQ(seen[4].wParam, WPARAM(VK_MENU));
  EXPECT_EQ(seen[5].wParam, WPARAM('X')) << "Alt with a letter is a system key";
  EXPECT_EQ(seen[6].lParam, MAKELONG(20, 20));
  POINT p{};
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 20);
  EXPECT_TRUE(session->ended());
}

TEST(SdlBackend, MovingThePointerFromTheProgramIsNoMovementOfTheMouse) {
  SdlSession session(full_screen(2));
  ASSERT_TRUE(session.opened()) << session.error();
  make_window();
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);  // the pointer as the saver appeared
  seen.clear();
  // Logical (7, 9) at scale 2 puts the desktop's pointer at (14, 18), which SDL reports below.
  SetCursorPos(7, 9);
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  EXPECT_EQ(x, 14);
  EXPECT_EQ(y, 18);
  push_quit();
  // The loop runs before the check so that a motion event queued by SDL for the warp would have
  // been handled by then. Movements to other positions are tolerated.
  run_until_quit();
  for (const Seen& s : seen)
    EXPECT_FALSE(s.message == WM_MOUSEMOVE && s.lParam == MAKELONG(7, 9)) << "the warp came back as a movement";
}

TEST(SdlBackend, ThePointerShowsOnlyAfterAMovementOverAWindowWithACursor) {
  const struct {
    const char* name;
    bool window_hides_pointer;
    bool mouse_moves;
    bool shown;
  } cases[] = {
      {"the mouse has not moved", false, false, false},
      {"a movement over a window with a cursor", false, true, true},
      {"a movement over a window that hides the pointer", true, true, false},
  };
  for (const auto& c : cases) {
    // A new session for each case, so a pointer already seen in one case does not carry over to
    // the next.
    SdlSession session(full_screen(1));
    ASSERT_TRUE(session.opened()) << c.name << ": " << session.error();
    make_window(c.window_hides_pointer);
    if (c.mouse_moves) push_motion(100, 100, session->window_id(0));
    push_quit();
    run_until_quit();
    EXPECT_EQ(session->pointer_seen(), c.shown) << c.name << ": the pointer is "
                                                << (session->pointer_seen() ? "shown" : "hidden");
  }
}

// Reads one pixel of the window's surface as 0xRRGGBB, whatever the channel order of its format.
// It reads four bytes per pixel, so the surface must be 32 bits deep. The surface belongs to the
// window and is not freed here.
std::uint32_t window_pixel(SDL_Window* w, int x, int y) {
  SDL_Surface* s = SDL_GetWindowSurface(w);
  // The pitch is in bytes and may exceed the width of a row, so rows are stepped through a byte
  // pointer.
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
  std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

TEST(SdlBackend, ChangedAreasAreShownScaled) {
  SdlSession session(full_screen(2));
  ASSERT_TRUE(session.opened()) << session.error();
  HWND w = make_window();
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  HDC dc = GetDC(w);
  // Right and bottom are exclusive: logical x 10 to 19 and y 10 to 14 become window x 20 to 39 and
  // y 20 to 29 at scale 2. The checks below take the first and last filled pixels and their
  // neighbours just outside.
  RECT r{10, 10, 20, 15};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(w, dc);
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // nothing to take: the changes are shown
  SDL_Window* win = session->primary_window();
  EXPECT_EQ(window_pixel(win, 20, 20), 0xFFFFFFu);
  EXPECT_EQ(window_pixel(win, 39, 29), 0xFFFFFFu);
  EXPECT_EQ(window_pixel(win, 40, 29), 0u);
  EXPECT_EQ(window_pixel(win, 39, 30), 0u);
  EXPECT_EQ(window_pixel(win, 19, 19), 0u);
}

TEST(SdlBackend, ARealisedPaletteRecoloursTheWholeScreen) {
  SdlSession session(full_screen(1));
  ASSERT_TRUE(session.opened()) << session.error();
  make_window();
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  // A pixel showing a free slot, drawn while the slot was black; then the
  // slot is given a colour without the pixel being drawn again.
  platform::gdi::screen().set(300, 200, 100);
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  SDL_Window* win = session->primary_window();
  EXPECT_EQ(window_pixel(win, 300, 200), 0u);
  // Returns the number of the slot that now holds green, or nothing when no slot is free.
  const std::optional<int> slot = platform::gdi::system_palette().take_free_slot(0x00FF00);
  ASSERT_TRUE(slot.has_value());
  // The screen stores slot numbers, not colours; the palette decides what the window shows.
  platform::gdi::screen().set(300, 200, std::uint32_t(*slot));
  HDC dc = GetDC(nullptr);
  SetPixel(dc, 0, 0, RGB(0, 0, 0));  // some change, so the screen is shown
  ReleaseDC(nullptr, dc);
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  // The drawing through the DC touched only (0, 0), far from this pixel. At scale 1, screen and
  // window coordinates are the same.
  EXPECT_EQ(window_pixel(win, 300, 200), 0x00FF00u);
}

}  // namespace
}  // namespace lum::test
