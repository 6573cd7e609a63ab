// Every static text of every dialog of the program fits its control as the
// platform shows it: no letter reaches the last column that shows of the
// control (the control within its dialog's client area), so the text keeps
// the blank column of its last letter to the edge, and its lines fit the
// control's height.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/gdi/display_surface.h"
#include "platform/kernel/resources/modules.h"
#include "platform/user/window.h"
#include "resources/resource.h"
#include "tests/host/host_fixture.h"

namespace lum::test {
namespace {

BOOL CALLBACK plain_dialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

bool shows_text(DWORD style) {
  const DWORD kind = style & 0x0F;
  return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

class StaticTextFit : public HostTest {};

TEST_F(StaticTextFit, EveryStaticTextOfEveryDialogFitsItsControl) {
  const struct {
    int id;
    const char* name;
  } dialogs[] = {{DLG_CHANGEPASSWORD, "change password"},
                 {DLG_GETPASSWORD, "password prompt"},
                 {DLG_INVALIDPASSWORD, "incorrect password"},
                 {DLG_SCRNSAVECONFIGURE, "settings"},
                 {DLG_NOTZ, "time-zone notice"}};
  int texts = 0;
  // The colour behind static texts, as the screen holds it (0xRRGGBB).
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const std::uint32_t paper = (std::uint32_t{GetRValue(window)} << 16) | (std::uint32_t{GetGValue(window)} << 8) |
                              std::uint32_t{GetBValue(window)};
  for (const auto& d : dialogs) {
    HWND dialog = CreateDialog(platform::program_instance(), MAKEINTRESOURCE(d.id), nullptr, plain_dialog);
    ASSERT_NE(dialog, nullptr) << d.name;
    ShowWindow(dialog, SW_SHOW);
    MSG m;
    while (PeekMessage(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&m);
    const auto& rgb = platform::gdi::screen_rgb();
    const int screen_width = platform::gdi::screen_width();
    RECT client{};
    GetClientRect(dialog, &client);
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    const platform::user::Window* w = platform::user::find_window(dialog);
    ASSERT_NE(w, nullptr);
    for (HWND control : w->children) {
      const platform::user::Window* c = platform::user::find_window(control);
      if (c == nullptr || c->window_class == nullptr || lstrcmpi(c->window_class->name.c_str(), "Static") != 0) continue;
      const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
      if (!shows_text(style) || c->text.empty()) continue;
      ++texts;
      RECT box{};
      GetWindowRect(control, &box);
      POINT at{box.left, box.top};
      ScreenToClient(dialog, &at);
      const LONG width = box.right - box.left, height = box.bottom - box.top;
      // What shows of the control: the part inside the dialog's client area.
      const LONG shown_width = std::min(width, client.right - at.x);
      // Laid out as the control lays it out, within what shows of it.
      HDC dc = GetDC(control);
      HGDIOBJ previous = SelectObject(dc, font);
      RECT laid{0, 0, shown_width, 0};
      UINT format = DT_CALCRECT | DT_EXPANDTABS | DT_WORDBREAK;
      if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
      if ((style & 0x0F) == SS_SIMPLE || (style & 0x0F) == SS_LEFTNOWORDWRAP) format &= ~static_cast<UINT>(DT_WORDBREAK);
      DrawText(dc, c->text.c_str(), -1, &laid, format);
      SelectObject(dc, previous);
      ReleaseDC(control, dc);
      EXPECT_LE(laid.bottom, height) << d.name << ": \"" << c->text << "\" takes " << laid.bottom
                                     << " pixels down, its control " << height;
      // As painted: the last column that shows holds no letter.
      const LONG edge = box.left + shown_width - 1;
      int ink = 0;
      for (LONG y = box.top; y < box.bottom; ++y)
        if ((rgb[static_cast<std::size_t>(y * screen_width + edge)] & 0xFFFFFF) != paper) ++ink;
      EXPECT_EQ(ink, 0) << d.name << ": \"" << c->text << "\" touches the right edge of what shows of its control ("
                        << width << " wide at " << at.x << ", " << shown_width << " of it inside a client area "
                        << client.right << " wide)";
    }
    DestroyWindow(dialog);
  }
  EXPECT_GE(texts, 15) << "the dialogs' static texts were not all found";
}

}  // namespace
}  // namespace lum::test
