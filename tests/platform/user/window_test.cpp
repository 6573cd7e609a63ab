// Windows: what creation, showing, closing and destruction send, the
// geometry calls, window words and longs, classes, activation and focus.
#include <gtest/gtest.h>

#include "message_log.h"
#include "platform/headless/headless_session.h"

namespace lum::test {
namespace {

using platform::headless::HeadlessOptions;
using platform::headless::HeadlessSession;

// Each test has a session of its own with the default screen. The class paints its background with
// the black brush, which the drawing test at the end relies on to tell an untouched window from a
// filled one.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    message_log() = MessageLog{};
    register_logging_class("Log", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_SAVEBITS,
                           static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  // Takes its size from the system metrics, so it covers whatever screen the session made. Being
  // visible, it is active and has the focus as soon as the call returns.
  HWND saver_like() {
    return CreateWindowEx(WS_EX_TOPMOST, "Log", "", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                          GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  }
  HeadlessSession session_;
};

TEST_F(WindowTest, ACreatedVisibleWindowIsCreatedActivatedAndErasedDuringTheCall) {
  HWND w = saver_like();
  ASSERT_NE(w, nullptr);
  // No loop has run yet, so all of these were sent from within CreateWindowEx. Creation and
  // geometry come first, then showing, then activation from the application down to the focus, and
  // last the frame and the background. WM_PAINT is missing because it waits for the loop.
  const std::vector<UINT> expected{WM_NCCREATE,    WM_CREATE,     WM_SIZE,       WM_MOVE,
                                   WM_SHOWWINDOW,  WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE,
                                   WM_SETFOCUS,    WM_NCPAINT,    WM_ERASEBKGND};
  EXPECT_EQ(message_log().messages(), expected) << "got " << message_names(message_log().messages());
  EXPECT_EQ(GetActiveWindow(), w);
  EXPECT_EQ(GetFocus(), w);
  // Then the loop's paint.
  message_log().clear();
  // Ends the run at the present time; the waiting paint is still delivered before the loop
  // returns.
  session_->run_for(0);
  session_.run_message_loop();
  EXPECT_EQ(message_log().messages(), (std::vector<UINT>{WM_PAINT}));
}

TEST_F(WindowTest, WmCreateSeesTheCreateStructAndTheRectangles) {
  RECT client_in_create{};
  LPVOID param_in_create = nullptr;
  // Reads the window from inside WM_CREATE, while CreateWindowEx has not yet returned its handle.
  // The handler returns false, so DefWindowProc accepts the creation.
  message_log().handler = [&](HWND hwnd, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m == WM_CREATE) {
      GetClientRect(hwnd, &client_in_create);
      // For WM_CREATE, lParam points to the CREATESTRUCT, whose lpCreateParams is the last
      // argument of CreateWindowEx, here the address of data.
      param_in_create = reinterpret_cast<CREATESTRUCT*>(l)->lpCreateParams;
    }
    return false;
  };
  int data = 0;
  HWND w = CreateWindowEx(0, "Log", "", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr, nullptr, &data);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(client_in_create.right, 300);
  EXPECT_EQ(client_in_create.bottom, 200);
  EXPECT_EQ(param_in_create, &data);
  RECT r{};
  // The rectangle is in screen coordinates and its right and bottom edges lie just outside the
  // window: 10 + 300 = 310 and 20 + 200 = 220.
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 310);
  EXPECT_EQ(r.bottom, 220);
}

TEST_F(WindowTest, CreationFailsWhenWmCreateSaysSo) {
  message_log().handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& result) {
    if (m != WM_CREATE) return false;
    // An answer of -1 to WM_CREATE refuses the window. Returning true is what makes this result
    // count; with false, DefWindowProc would answer in its place.
    result = -1;
    return true;
  };
  EXPECT_EQ(CreateWindowEx(0, "Log", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  // The window existed by the time it was refused, so it is taken down again with one WM_DESTROY.
  EXPECT_EQ(message_log().count(WM_DESTROY), 1);
}

TEST_F(WindowTest, WmCloseThroughDefWindowProcDestroysTheWindow) {
  HWND w = saver_like();
  message_log().handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT&) {
    // Asks for the end of the loop as a main window does, and lets DefWindowProc go on with the
    // message. The 3 comes back from run_message_loop.
    if (m == WM_DESTROY) PostQuitMessage(3);
    return false;
  };
  message_log().clear();
  PostMessage(w, WM_CLOSE, 0, 0);
  EXPECT_EQ(session_.run_message_loop(), 3);
  EXPECT_FALSE(IsWindow(w));
  const std::vector<UINT> got = message_log().messages();
  // Makes sure the indexing below stays inside the list. What lies between WM_CLOSE and the last
  // two messages is left open on purpose of order alone.
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(got.front(), static_cast<UINT>(WM_CLOSE)) << message_names(got);
  EXPECT_EQ(got[got.size() - 2], static_cast<UINT>(WM_DESTROY)) << message_names(got);
  EXPECT_EQ(got.back(), static_cast<UINT>(WM_NCDESTROY)) << message_names(got);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(WindowTest, SystemCloseCommandSendsWmClose) {
  HWND w = saver_like();
  message_log().clear();
  SendMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(w));
  // Entry 0 is the WM_SYSCOMMAND itself, so the WM_CLOSE it leads to is entry 1.
  EXPECT_EQ(message_log().messages().at(1), static_cast<UINT>(WM_CLOSE));
}

TEST_F(WindowTest, TheSaverWindowCoversTheScreen) {
  HWND w = saver_like();
  RECT client{}, window{};
  GetClientRect(w, &client);
  GetWindowRect(w, &window);
  EXPECT_EQ(client.right, 1024);
  EXPECT_EQ(client.bottom, 768);
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.right, 1024);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
  // Masked to the one bit, so other extended styles do not matter, while the plain style above has
  // to match exactly.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(w, GWL_EXSTYLE)) & WS_EX_TOPMOST, static_cast<DWORD>(WS_EX_TOPMOST));
}

// Stands apart from the fixture because it needs a session made with its own options, and the
// fixture's session always has the default screen.
TEST(SystemMetrics, FollowTheScreenMadeByTheBackend) {
  HeadlessOptions options;
  options.screen = {640, 480, 4};
  HeadlessSession session(options);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0) << "no pen extension";
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 4);
}

TEST_F(WindowTest, ParentWordOfAChildIsItsParentAndOfAPopupItsOwner) {
  HWND top = saver_like();
  HWND popup = CreateWindowEx(0, "Log", "", WS_POPUP, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  // For a child window the menu argument carries its id, which is why 42 comes back from GWW_ID
  // below.
  HWND child = CreateWindowEx(0, "Log", "", WS_CHILD, 0, 0, 10, 10, popup, reinterpret_cast<HMENU>(42),
                              nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  // GetWindowWord gives a 16-bit value, so this also needs handles that fit in one word; the value
  // is widened before it is turned back into a handle.
  EXPECT_EQ(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(GetWindowWord(child, GWW_HWNDPARENT))), popup);
  EXPECT_EQ(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(GetWindowWord(popup, GWW_HWNDPARENT))), top);
  // A window with neither parent nor owner gives 0.
  EXPECT_EQ(GetWindowWord(top, GWW_HWNDPARENT), 0);
  EXPECT_EQ(GetWindowWord(child, GWW_ID), 42);
  EXPECT_NE(GetWindowLong(child, GWL_STYLE) & WS_CHILD, 0);
  EXPECT_EQ(GetWindowLong(popup, GWL_STYLE) & WS_CHILD, 0);
}

TEST_F(WindowTest, DestroyingAWindowDestroysItsChildrenAndOwnedWindows) {
  HWND top = saver_like();
  HWND popup = CreateWindowEx(0, "Log", "", WS_POPUP, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  HWND child = CreateWindowEx(0, "Log", "", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  // Drops the creation messages of all three windows, leaving just what the destruction sends.
  message_log().clear();
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_FALSE(IsWindow(child));
  // The owned popup first, then the window before its child.
  std::vector<HWND> destroyed;
  for (const auto& e : message_log().entries)
    if (e.message == WM_DESTROY) destroyed.push_back(e.hwnd);
  EXPECT_EQ(destroyed, (std::vector<HWND>{popup, top, child}));
}

TEST_F(WindowTest, ClassesAreRegisteredOnceAndUnregisteredWhenUnused) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "log";  // the name is compared ignoring case
  // The fixture has registered "Log" already, and "log" counts as the same name, so RegisterClass
  // gives 0.
  EXPECT_EQ(RegisterClass(&wc), 0);
  HWND w = CreateWindowEx(0, "LOG", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(UnregisterClass("Log", nullptr), FALSE) << "a window of the class is alive";
  DestroyWindow(w);
  EXPECT_EQ(UnregisterClass("Log", nullptr), TRUE);
  // With the class gone its name finds nothing, and creation fails with a null handle.
  EXPECT_EQ(CreateWindowEx(0, "Log", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTest, MoveWindowMovesAndResizes) {
  HWND w = CreateWindowEx(0, "Log", "", WS_POPUP | WS_BORDER, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  message_log().clear();
  // Size and place are given, not corners: 50 + 200 = 250 and 60 + 120 = 180. The border takes one
  // pixel on each side of the client area, so 200 becomes 198 and 120 becomes 118.
  MoveWindow(w, 50, 60, 200, 120, FALSE);
  RECT r{}, c{};
  GetWindowRect(w, &r);
  GetClientRect(w, &c);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.right, 250);
  EXPECT_EQ(r.bottom, 180);
  EXPECT_EQ(c.right, 198) << "a one-pixel border on each side";
  EXPECT_EQ(c.bottom, 118);
  // Both messages come within the call, the size before the place, and without a repaint nothing
  // else is sent.
  EXPECT_EQ(message_log().messages(), (std::vector<UINT>{WM_SIZE, WM_MOVE}));
}

TEST_F(WindowTest, EnableWindowDisablesAndReportsThePreviousState) {
  HWND w = saver_like();
  // The return value tells whether the window was disabled before: FALSE here because it was
  // enabled, and TRUE on the next call because this one disabled it.
  EXPECT_EQ(EnableWindow(w, FALSE), FALSE);
  EXPECT_EQ(IsWindowEnabled(w), FALSE);
  EXPECT_EQ(EnableWindow(w, TRUE), TRUE);
  EXPECT_EQ(IsWindowEnabled(w), TRUE);
}

TEST_F(WindowTest, AWindowThatRefusesToLookInactiveKeepsTheActivation) {
  HWND saver = saver_like();
  // The saver's rule: WM_NCACTIVATE with FALSE answered with 0.
  message_log().handler = [saver](HWND hwnd, UINT m, WPARAM wp, LPARAM, LRESULT& result) {
    if (hwnd == saver && m == WM_NCACTIVATE && wp == FALSE) {
      result = 0;
      return true;
    }
    return false;
  };
  // Showing a new window normally activates it. The refusal stops that, so the popup exists while
  // activation and focus both stay with the saver.
  HWND popup = CreateWindowEx(0, "Log", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, saver, nullptr, nullptr, nullptr);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(GetActiveWindow(), saver);
  EXPECT_EQ(GetFocus(), saver);
  // Once it lets go, the popup takes it.
  message_log().handler = nullptr;
  SetActiveWindow(popup);
  EXPECT_EQ(GetActiveWindow(), popup);
}

TEST_F(WindowTest, ActivationMovesInThePlatformsOrder) {
  HWND first = saver_like();
  // Created hidden, so that activation moves in the ShowWindow call, after the log was cleared.
  // The first window is its owner.
  HWND second = CreateWindowEx(0, "Log", "", WS_POPUP, 0, 0, 10, 10, first, nullptr, nullptr, nullptr);
  message_log().clear();
  ShowWindow(second, SW_SHOW);
  std::vector<std::pair<HWND, UINT>> got;
  // The handle is kept with each message, since the order between the two windows is what matters.
  // WM_ACTIVATEAPP is let through the filter but not expected: activation moves within one
  // application.
  for (const auto& e : message_log().entries)
    if (e.message == WM_NCACTIVATE || e.message == WM_ACTIVATE || e.message == WM_ACTIVATEAPP ||
        e.message == WM_KILLFOCUS || e.message == WM_SETFOCUS)
      got.emplace_back(e.hwnd, e.message);
  const std::vector<std::pair<HWND, UINT>> expected{{first, WM_NCACTIVATE}, {first, WM_ACTIVATE},
                                                    {second, WM_NCACTIVATE}, {second, WM_ACTIVATE},
                                                    {first, WM_KILLFOCUS}, {second, WM_SETFOCUS}};
  EXPECT_EQ(got, expected);
  // Destroying the active window gives the activation back to its owner.
  DestroyWindow(second);
  EXPECT_EQ(GetActiveWindow(), first);
}

TEST_F(WindowTest, AStaleHandleFindsNothing) {
  HWND w = saver_like();
  DestroyWindow(w);
  // Made right after the other was destroyed, when a freed handle would be the likeliest to come
  // back.
  HWND again = saver_like();
  EXPECT_NE(again, w) << "handles are not reused";
  RECT r{};
  EXPECT_EQ(GetWindowRect(w, &r), FALSE);
  // Sending to a handle that is gone calls no window procedure and gives 0.
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
}

}  // namespace
}  // namespace lum::test

namespace lum::test {
namespace {

// A context taken before a window above it went away draws where that
// window was: the platform clips open contexts afresh as windows change.
TEST_F(WindowTest, AnOpenContextFollowsTheWindowsAboveIt) {
  HWND saver = saver_like();
  HWND above = CreateWindowEx(WS_EX_TOPMOST, "Log", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(above, nullptr);
  // Taken while the upper window still covers x 100 to 300 and y 100 to 200, so that part is
  // clipped away at this moment.
  HDC dc = GetDC(saver);
  DestroyWindow(above);
  RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // Fills the whole screen through the old context after the upper window has gone; (150, 150)
  // lies in the place it covered.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetPixel(dc, 150, 150), RGB(255, 255, 255)) << "inside the destroyed window's place";

  // The opposite case: a window that appears above after the context was taken must be left out of
  // the next fill.
  HWND later = CreateWindowEx(WS_EX_TOPMOST, "Log", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Read through the screen's context because dc is now clipped where the new window lies; the
  // screen shows what is really visible at (10, 10).
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, 10, 10), RGB(0, 0, 0)) << "a window shown above the open context keeps its black";
  EXPECT_EQ(GetPixel(screen, 150, 150), RGB(255, 255, 255));
  ReleaseDC(nullptr, screen);
  ReleaseDC(saver, dc);
  DestroyWindow(later);
}

}  // namespace
}  // namespace lum::test
