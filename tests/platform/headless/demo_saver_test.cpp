// A small program of the platform's own, run through the Linux entry on the
// headless screen: its own window class, the full-screen topmost window,
// its erase, its timer ticks under the virtual clock, drawing, and its end
// through WM_CLOSE when a key is pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/headless/headless_session.h"
#include "platform/user/win_main.h"
#include "win16.h"

namespace lum::test {
namespace {

using platform::headless::HeadlessSession;

struct DemoRecord {
  int creates = 0;
  int erases = 0;
  std::vector<DWORD> ticks;
  bool close_seen = false;
  bool destroy_seen = false;
  HINSTANCE previous = nullptr;
  std::vector<std::uint32_t> screen_at_key;  // the screen when the key came
};

DemoRecord record;

LRESULT CALLBACK demo_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      ++record.creates;
      SetTimer(hwnd, 200, 1000, nullptr);
      return 0;
    case WM_ERASEBKGND: {
      ++record.erases;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return 1;
    }
    case WM_TIMER: {
      record.ticks.push_back(GetTickCount());
      // Each tick draws a white square further along.
      HDC dc = GetDC(hwnd);
      const LONG x = static_cast<LONG>(record.ticks.size()) * 20;
      RECT r{x, 10, x + 10, 20};
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      ReleaseDC(hwnd, dc);
      return 0;
    }
    case WM_KEYDOWN:
      record.screen_at_key = platform::gdi::screen_rgb();
      PostMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      record.close_seen = true;
      break;
    case WM_DESTROY:
      record.destroy_seen = true;
      KillTimer(hwnd, 200);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

int PASCAL demo_win_main(HINSTANCE instance, HINSTANCE previous, LPSTR, int) {
  record.previous = previous;
  WNDCLASS wc{};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = demo_proc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = "DemoSaverClass";
  if (!RegisterClass(&wc)) return 0;
  HWND w = CreateWindowEx(WS_EX_TOPMOST, "DemoSaverClass", "", WS_POPUP | WS_VISIBLE, 0, 0,
                          GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                          instance, nullptr);
  if (w == nullptr) return 0;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  UnregisterClass("DemoSaverClass", instance);
  return static_cast<int>(msg.wParam) + 40;  // so the test sees the loop's own end
}

class DemoSaver : public ::testing::TestWithParam<int> {};

TEST_P(DemoSaver, RunsOnEachKindOfScreenUntilAKeyEndsIt) {
  record = DemoRecord{};
  platform::headless::HeadlessOptions options;
  options.screen = {320, 200, GetParam()};
  HeadlessSession session(options);
  session->press_key(VK_SPACE, 3500);  // pressed at 3.5 s of the virtual clock

  // One program name per kind of screen: ctest runs the cases side by side,
  // and copies of one program would see each other as previous instances.
  const std::string program = "LUMDEMO" + std::to_string(GetParam());
  const int code = platform::run_win_main(demo_win_main, "/s", SW_SHOWNORMAL, program.c_str());

  EXPECT_EQ(code, 40);
  EXPECT_EQ(record.creates, 1);
  EXPECT_EQ(record.erases, 1);
  EXPECT_EQ(record.ticks, (std::vector<DWORD>{1000, 2000, 3000}));
  EXPECT_TRUE(record.close_seen);
  EXPECT_TRUE(record.destroy_seen);
  EXPECT_EQ(record.previous, nullptr) << "no other copy runs";
  // The three squares were on the screen.
  const auto& rgb = record.screen_at_key;
  ASSERT_EQ(rgb.size(), 320u * 200u);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(rgb[static_cast<std::size_t>(15 * 320 + i * 20 + 5)] & 0xFFFFFF, 0xFFFFFFu) << "square " << i;
  }
  EXPECT_EQ(rgb[static_cast<std::size_t>(15 * 320 + 90)] & 0xFFFFFF, 0u) << "no fourth square";
  EXPECT_GT(session->present_count(), 0) << "changes were shown";
  // Gone, the window gives back the screen it covered (its class saves bits).
  EXPECT_EQ(platform::gdi::screen_rgb()[15 * 320 + 25] & 0xFFFFFF, 0u);
}

INSTANTIATE_TEST_SUITE_P(ScreenKinds, DemoSaver, ::testing::Values(1, 4, 8, 32),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "_bits_per_pixel";
                         });

}  // namespace
}  // namespace lum::test
