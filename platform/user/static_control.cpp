// The static control: left-aligned, centred or right-aligned text with word
// wrap, icons, and plain rectangles and frames. It lets the mouse through to
// its dialog.
#include <string>

#include "platform/user/controls.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

struct StaticState {
  HFONT font = nullptr;
  HICON icon = nullptr;
};

// The low four bits hold one number, not separate flags, so kinds are compared with == and never
// tested bit by bit. Style 0x50000081 gives 1, SS_CENTER, while its 0x80 bit, SS_NOPREFIX, is left
// for text_format to test.
DWORD kind_of(DWORD style) { return style & 0x0F; }

bool shows_text(DWORD kind) {
  return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE ||
         kind == SS_LEFTNOWORDWRAP;
}

UINT text_format(DWORD style) {
  UINT format = DT_EXPANDTABS;
  switch (kind_of(style)) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    // Assigned, not or-ed: this kind drops the tab expansion set above and draws one unwrapped
    // line that may run past the rectangle.
    case SS_SIMPLE: format = DT_SINGLELINE | DT_NOCLIP; break;
    // Without DT_WORDBREAK, lines end only at the breaks in the text itself; DT_LEFT is zero, so
    // the text still starts at the left.
    case SS_LEFTNOWORDWRAP: break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
  return format;
}

// An icon control takes the size of the icon.
void fit_to_icon(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  const LONG size = GetSystemMetrics(SM_CXICON);
  RECT r{0, 0, 0, 0};
  GetWindowRect(hwnd, &r);
  // GetWindowRect answers in screen coordinates, but MoveWindow places a child relative to its
  // parent's client area. With that area at (100, 80), a control at (130, 120) is moved to (30,
  // 40), where it already stands; without the subtraction each call would shift it.
  POINT at{r.left, r.top};
  if (Window* parent = find_window(w->parent)) {
    at.x -= parent->client_rect.left;
    at.y -= parent->client_rect.top;
  }
  MoveWindow(hwnd, at.x, at.y, size, GetSystemMetrics(SM_CYICON), FALSE);
}

void paint_rect_kind(HDC dc, DWORD kind, const RECT& client) {
  // The black kinds keep this colour, as does any kind not named below.
  int color = COLOR_WINDOWFRAME;
  if (kind == SS_GRAYRECT || kind == SS_GRAYFRAME) color = COLOR_BTNSHADOW;
  if (kind == SS_WHITERECT || kind == SS_WHITEFRAME) color = COLOR_WINDOW;
  HBRUSH brush = system_color_brush(color);
  if (kind == SS_BLACKRECT || kind == SS_GRAYRECT || kind == SS_WHITERECT) {
    FillRect(dc, &client, brush);
  } else {
    FrameRect(dc, &client, brush);
  }
}

// Where the text goes: the control, but no further right than its parent
// shows it, so that a control reaching past its dialog's edge wraps its
// text where it can still be read instead of cutting its last letters.
RECT text_area(const Window& w, RECT client) {
  if (const Window* parent = find_window(w.parent)) {
    // Both rectangles are in screen coordinates, so the difference is the parent's right edge as
    // seen from the control. A parent ending at 400 and a control starting at 350 give 50, which
    // narrows a client area 80 wide. A control lying wholly past the edge gets zero or less and
    // keeps its full width.
    const LONG shown_right = parent->client_rect.right - w.client_rect.left;
    if (shown_right > client.left && shown_right < client.right) client.right = shown_right;
  }
  return client;
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const Window* w = find_window(hwnd);
  StaticState* s = control_state<StaticState>(hwnd);
  if (dc != nullptr && w != nullptr && s != nullptr) {
    RECT client;
    GetClientRect(hwnd, &client);
    const DWORD kind = kind_of(w->style);
    if (shows_text(kind) || kind == SS_ICON) {
      HBRUSH background = control_colors(hwnd, dc, kCtlColorStatic);
      FillRect(dc, &client, background);
    }
    if (shows_text(kind)) {
      HGDIOBJ old_font = s->font != nullptr ? SelectObject(dc, s->font) : nullptr;
      // Set after control_colors has had the device context, so that grey wins over a text colour
      // chosen there.
      if ((w->style & WS_DISABLED) != 0) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      SetBkMode(dc, TRANSPARENT);
      const std::string text = w->text;
      RECT area = text_area(*w, client);
      DrawText(dc, text.c_str(), -1, &area, text_format(w->style));
      // The control's font must not stay selected in the context when EndPaint gives it back.
      if (old_font != nullptr) SelectObject(dc, old_font);
    } else if (kind == SS_ICON) {
      if (s->icon != nullptr) DrawIcon(dc, 0, 0, s->icon);
    } else {
      paint_rect_kind(dc, kind, client);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK static_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const Window* w = find_window(hwnd);
      if (w != nullptr && kind_of(w->style) == SS_ICON) {
        const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr && cs->lpszName[0] != '\0') {
          control_state<StaticState>(hwnd)->icon = LoadIcon(cs->hInstance, cs->lpszName);
        }
        // Runs even when no icon was named or loaded, so the control has its final size before
        // STM_SETICON supplies one.
        fit_to_icon(hwnd);
      }
      return 0;
    }
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole control
    case WM_GETDLGCODE:
      // A text's underlined letter hands the focus on to the next control.
      return DLGC_STATIC;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_SETTEXT: {
      // The default procedure stores the new text first; the repaint then reads it from the
      // window.
      const LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      // Only the handle is kept: the font stays the sender's to delete, and must outlive its use
      // here.
      control_state<StaticState>(hwnd)->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(control_state<StaticState>(hwnd)->font);
    case STM_SETICON: {
      StaticState* s = control_state<StaticState>(hwnd);
      const HICON previous = s->icon;
      s->icon = reinterpret_cast<HICON>(wParam);
      const Window* w = find_window(hwnd);
      // Any kind stores the icon, but only SS_ICON is resized for it and draws it.
      if (w != nullptr && kind_of(w->style) == SS_ICON) fit_to_icon(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(control_state<StaticState>(hwnd)->icon);
    // Nothing to store: paint reads WS_DISABLED from the style and picks the text colour by it.
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void register_static_class() {
  WNDCLASS wc{};
  wc.style = CS_PARENTDC;
  wc.lpfnWndProc = static_proc;
  wc.hCursor = nullptr;
  wc.lpszClassName = "static";
  register_class(wc, true);
}

}  // namespace lum::platform::user
