// The time-zone notice (dialog 7200) from the program's resources, shown as
// a modeless dialog over a full-screen window on the headless screen, and
// kept as a PNG picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/display_surface.h"
#include "platform/headless/headless_session.h"
#include "platform/headless/png_writer.h"
#include "platform/kernel/resources/modules.h"
#include "resources/resource.h"
#include "win16.h"

namespace lum::test {
namespace {

using platform::headless::HeadlessSession;

// Window procedures are plain functions with no way to reach the fixture, so they count in
// globals, which SetUp sets back to zero for each test.
int init_dialog_calls = 0;
int destroy_calls = 0;
int saver_erases = 0;

// TRUE says the message was dealt with, and for WM_INITDIALOG it also lets the dialog manager set
// the first focus. FALSE leaves every other message to the default dialog handling.
BOOL CALLBACK notice_proc(HWND, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      ++init_dialog_calls;
      return TRUE;
    case WM_DESTROY:
      ++destroy_calls;
      return TRUE;
    default:
      return FALSE;
  }
}

// The saver's activation rule: it does not let itself look inactive.
LRESULT CALLBACK saver_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Answering 0 to a WM_NCACTIVATE that would switch the window to inactive refuses the change.
  // That is why the saver is still the active window after the notice has opened.
  if (message == WM_NCACTIVATE && wParam == FALSE) return 0;
  // Erases are only counted here. DefWindowProc then fills the window with the grey class brush.
  if (message == WM_ERASEBKGND) ++saver_erases;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class TimeZoneNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    init_dialog_calls = destroy_calls = saver_erases = 0;
    WNDCLASS wc{};
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = saver_proc;
    // Light grey differs from both the black frame line and the white background of the notice, so
    // a single pixel tells which window is showing.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "WindowsScreenSaverClass";
    ASSERT_NE(RegisterClass(&wc), 0);
    saver_ = CreateWindowEx(WS_EX_TOPMOST, "WindowsScreenSaverClass", "", WS_POPUP | WS_VISIBLE, 0, 0,
                            GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                            platform::program_instance(), nullptr);
    ASSERT_NE(saver_, nullptr);
  }

  HWND open_notice() {
    // CreateDialog makes a modeless dialog and returns at once, so the test has to run the message
    // loop itself before the notice is painted. The saver window is passed as its owner.
    return CreateDialog(platform::program_instance(), MAKEINTRESOURCE(DLG_NOTZ), saver_, notice_proc);
  }

  void paint_everything() {
    // A run of 0 ms puts the end at the present moment, so the loop handles what is already
    // waiting and returns without moving on to later timers. The screen is copied only after that.
    session_->run_for(0);
    session_.run_message_loop();
    screen_ = platform::gdi::screen_rgb();
  }

  // Pixels of the screen as it was last painted (paint_everything).
  std::uint32_t pixel(int x, int y) {
    const auto& rgb = screen_;
    // Rows are stored one after another from the top: on a screen 640 pixels wide, (5, 5) is
    // element 5 * 640 + 5 = 3205. The coordinates must lie on the screen, and paint_everything
    // must have run first.
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(platform::gdi::screen_width()) +
               static_cast<std::size_t>(x)];
  }

  // Built before SetUp runs, so the headless screen is there when the saver window asks for its
  // size.
  HeadlessSession session_;
  HWND saver_ = nullptr;
  std::vector<std::uint32_t> screen_;
};

TEST_F(TimeZoneNotice, IsBuiltFromTheTemplate) {
  HWND notice = open_notice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(init_dialog_calls, 1);
  EXPECT_TRUE(IsWindowVisible(notice));
  const DWORD style = static_cast<DWORD>(GetWindowLong(notice, GWL_STYLE));
  // WS_CAPTION is in the mask but not in the expected value, so the test also fails if the notice
  // gets a title bar.
  EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE | WS_CAPTION), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
  EXPECT_EQ(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(GetWindowWord(notice, GWW_HWNDPARENT))), saver_);

  RECT client{};
  GetClientRect(notice, &client);
  // Template sizes are in dialog units: quarters of the font's average character width across,
  // eighths of its height down. MapDialogRect converts them with the notice's own font, so no
  // pixel sizes are fixed here.
  RECT units{0, 0, 253, 134};
  MapDialogRect(notice, &units);
  EXPECT_EQ(client.right, units.right) << "the client area is the template's size";
  EXPECT_EQ(client.bottom, units.bottom);
  RECT window{};
  GetWindowRect(notice, &window);
  // Only left and top matter here. The template position places the client area, so the window
  // itself starts one frame width further left and higher.
  RECT place{90, 31, 90, 31};
  MapDialogRect(notice, &place);
  EXPECT_EQ(window.left, place.left - GetSystemMetrics(SM_CXDLGFRAME)) << "the modal frame lies outside the client";
  EXPECT_EQ(window.top, place.top - GetSystemMetrics(SM_CYDLGFRAME));

  // Several controls may share the id -1; GetDlgItem returns the first one that has it.
  HWND first = GetDlgItem(notice, -1);
  ASSERT_NE(first, nullptr);
  char text[256] = {};
  GetWindowText(first, text, sizeof text);
  // rfind with position 0 can match only at the start, so this checks how the text begins and
  // leaves the rest open.
  EXPECT_EQ(std::string(text).rfind("No time zone was specified", 0), 0u) << text;
  EXPECT_EQ(GetWindowLong(first, GWL_STYLE) & 0x0F, SS_LEFT);
  EXPECT_NE(GetWindowLong(first, GWL_STYLE) & WS_CHILD, 0);
  EXPECT_EQ(GetActiveWindow(), saver_) << "the saver holds on to the activation";
  DestroyWindow(notice);
  EXPECT_EQ(destroy_calls, 1);
}

TEST_F(TimeZoneNotice, PaintsItsFrameWhiteBackgroundAndTextOverTheSaver) {
  paint_everything();
  // Taken before the notice exists, as the reference for the saver's own colour. The point lies
  // near the corner, away from where the notice opens.
  const std::uint32_t grey = pixel(5, 5);
  HWND notice = open_notice();
  ASSERT_NE(notice, nullptr);
  paint_everything();
  RECT w{};
  GetWindowRect(notice, &w);
  EXPECT_EQ(pixel(w.left, w.top), 0x000000u) << "outer line of the modal frame";
  EXPECT_EQ(pixel(w.left - 1, w.top), grey) << "the saver beside the dialog";
  RECT c{};
  GetClientRect(notice, &c);
  POINT origin{0, 0};
  ClientToScreen(notice, &origin);
  EXPECT_EQ(pixel(origin.x + 1, origin.y + 1), 0xFFFFFFu) << "the dialog's window-coloured background";
  // The first text's rectangle holds black ink.
  HWND first = GetDlgItem(notice, -1);
  RECT t{};
  GetWindowRect(first, &t);
  // Counts black pixels within the control's screen rectangle. A minimum is enough, as the exact
  // number depends on the glyphs.
  int ink = 0;
  for (LONG y = t.top; y < t.bottom; ++y)
    for (LONG x = t.left; x < t.right; ++x) ink += pixel(static_cast<int>(x), static_cast<int>(y)) == 0 ? 1 : 0;
  EXPECT_GT(ink, 100) << "text drawn in the first static";

  const char* out_dir = std::getenv("LUM_TEST_OUTPUT_DIR");
  // The picture goes to the folder named in LUM_TEST_OUTPUT_DIR, or to the system's temporary
  // folder when that is not set. It is written while the notice is still open.
  const std::filesystem::path dir = out_dir != nullptr ? out_dir : std::filesystem::temp_directory_path();
  const std::string png = (dir / "time_zone_notice.png").string();
  EXPECT_TRUE(platform::headless::write_screen_png(png)) << png;
  EXPECT_GT(std::filesystem::file_size(png), 100u);

  // Closing it puts back the saver's pixels without asking it to erase.
  const int erases_before = saver_erases;
  // The handle is no longer valid after this, so the checks below use the positions w and origin
  // read earlier.
  DestroyWindow(notice);
  paint_everything();
  EXPECT_EQ(pixel(w.left, w.top), grey);
  EXPECT_EQ(pixel(origin.x + 1, origin.y + 1), grey);
  EXPECT_EQ(saver_erases, erases_before) << "the dialog class saves the bits under it";
}

TEST_F(TimeZoneNotice, AMissingTemplateGivesNoDialog) {
  // The resources hold no dialog 7299, so creation fails with a null handle instead of an empty
  // window.
  EXPECT_EQ(CreateDialog(platform::program_instance(), MAKEINTRESOURCE(7299), saver_, notice_proc), nullptr);
}

}  // namespace
}  // namespace lum::test
