/*
 * Works out how thick a window's frame is, paints it, and tells which part of the window a point
 * hits. frame_insets turns style bits into edge widths and a caption height; client_from_window,
 * paint_frame and hit_test build on those numbers, so a change there affects layout, drawing and
 * mouse regions together. Painting uses window coordinates starting at 0,0 and works from the
 * outer rings inward to the caption, while hit_test compares the point with the window's stored
 * rectangles.
 */
#include "platform/user/frame.h"

#include "platform/user/saved_bits.h"
#include "platform/user/region.h"
#include "platform/user/window.h"
#include "platform/user/window_dc.h"

namespace lum::platform::user {

namespace {

// WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so WS_DLGFRAME makes a dialog frame only
// without WS_BORDER; with both bits it means a caption.
bool has_dialog_frame(DWORD style, DWORD ex_style) {
  return (ex_style & WS_EX_DLGMODALFRAME) != 0 || (style & WS_CAPTION) == WS_DLGFRAME;
}

bool has_caption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

void fill(HDC dc, const RECT& r, int color_index) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(color_index));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A ring `width` pixels wide just inside `r`.
void ring(HDC dc, const RECT& r, LONG width, int color_index) {
  fill(dc, RECT{r.left, r.top, r.right, r.top + width}, color_index);
  fill(dc, RECT{r.left, r.bottom - width, r.right, r.bottom}, color_index);
  // The side strips leave out the corners, which the top and bottom strips have covered.
  fill(dc, RECT{r.left, r.top + width, r.left + width, r.bottom - width}, color_index);
  fill(dc, RECT{r.right - width, r.top + width, r.right, r.bottom - width}, color_index);
}

RECT shrink(RECT r, LONG by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void paint_caption(HDC dc, const Window& w, const RECT& band, bool active) {
  fill(dc, band, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  fill(dc, RECT{band.left, band.bottom, band.right, band.bottom + 1}, COLOR_WINDOWFRAME);
  RECT text_area = band;
  if ((w.style & WS_SYSMENU) != 0) {
    const LONG size = band.bottom - band.top;
    const RECT box{band.left, band.top, band.left + size, band.bottom};
    fill(dc, box, COLOR_MENU);
    fill(dc, RECT{box.right, box.top, box.right + 1, box.bottom}, COLOR_WINDOWFRAME);
    // The system-menu box shows a short bar with its shadow.
    const LONG mid = box.top + size / 2;
    // In a box 18 high with its top at 0, mid is 9: the dark bar takes rows 8 to 10 and the light
    // line row 9 inside it.
    fill(dc, RECT{box.left + 3, mid - 1, box.right - 3, mid + 2}, COLOR_WINDOWFRAME);
    fill(dc, RECT{box.left + 4, mid, box.right - 4, mid + 1}, COLOR_WINDOW);
    text_area.left = box.right + 1;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  // DT_NOPREFIX shows an ampersand in the title as it is instead of underlining the next letter.
  DrawText(dc, w.text.c_str(), -1, &text_area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old_font);
}

}  // namespace

FrameInsets frame_insets(DWORD style, DWORD ex_style) {
  FrameInsets f;
  LONG edge = 0;
  // The order decides when several bits are set. A caption window without a dialog or sizing frame
  // gets the plain border, since WS_CAPTION includes WS_BORDER.
  if (has_dialog_frame(style, ex_style)) {
    edge = GetSystemMetrics(SM_CXDLGFRAME);
  } else if ((style & WS_THICKFRAME) != 0) {
    edge = GetSystemMetrics(SM_CXFRAME);
  } else if ((style & WS_BORDER) != 0) {
    edge = GetSystemMetrics(SM_CXBORDER);
  }
  f.left = f.right = f.top = f.bottom = edge;
  if (has_caption(style)) {
    // With SM_CYCAPTION at 20 and SM_CYBORDER at 1 the caption has 19 rows; an edge of 4 then
    // makes the top inset 23.
    f.caption = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
    f.top += f.caption;
  }
  return f;
}

RECT client_from_window(const RECT& r, DWORD style, DWORD ex_style) {
  if ((style & WS_CHILD) != 0 && (style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) == 0 &&
      (ex_style & WS_EX_DLGMODALFRAME) == 0)
    return r;
  const FrameInsets f = frame_insets(style, ex_style);
  RECT c{r.left + f.left, r.top + f.top, r.right - f.right, r.bottom - f.bottom};
  // A window smaller than its frame gets an empty client area, not an inverted one: 5 wide with
  // edges of 4 gives left 4 and right 1, which is raised to 4.
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

void paint_frame(HWND hwnd, bool active) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  // Recorded before the early return, so it is kept even for a window without a frame.
  w->active_look = active;
  const FrameInsets f = frame_insets(w->style, w->ex_style);
  if (f.left == 0 && f.top == 0) return;
  // A window over this one that keeps the pixels beneath it would put back
  // the frame as it looked before: when it goes, what it uncovers is drawn
  // again instead, frame and all.
  discard_saved_bits_above(hwnd, w->window_rect);
  HDC dc = open_window_dc(hwnd, false, nullptr);
  if (dc == nullptr) return;
  const RECT all{0, 0, w->window_rect.right - w->window_rect.left, w->window_rect.bottom - w->window_rect.top};
  RECT inside = all;
  if (has_dialog_frame(w->style, w->ex_style)) {
    // Black outline, a band in the caption colour, a black inner line.
    const LONG edge = f.left;
    ring(dc, all, 1, COLOR_WINDOWFRAME);
    // An edge of 4 splits into an outline of 1, a band of 2 and an inner line of 1.
    ring(dc, shrink(all, 1), edge - 2, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    ring(dc, shrink(all, edge - 1), 1, COLOR_WINDOWFRAME);
    inside = shrink(all, edge);
  } else if (f.left > 0) {
    const int color = (w->style & WS_THICKFRAME) != 0
                          ? (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                          : COLOR_WINDOWFRAME;
    ring(dc, all, f.left, color);
    if (f.left > 1) ring(dc, all, 1, COLOR_WINDOWFRAME);
    inside = shrink(all, f.left);
  }
  if (f.caption > 0) {
    // One row short of the caption height, to leave room for the line paint_caption draws below
    // the band.
    const RECT band{inside.left, inside.top, inside.right, inside.top + f.caption - 1};
    paint_caption(dc, *w, band, active);
  }
  close_window_dc(dc);
}

LRESULT hit_test(HWND hwnd, POINT p) {
  const Window* w = find_window(hwnd);
  if (w == nullptr || !contains(w->window_rect, p)) return HTNOWHERE;
  if (contains(w->client_rect, p)) return HTCLIENT;
  const FrameInsets f = frame_insets(w->style, w->ex_style);
  // The caption rows lie directly above the client area and count across the full window width,
  // side edges included.
  if (f.caption > 0 && p.y >= w->client_rect.top - f.caption && p.y < w->client_rect.top) {
    if ((w->style & WS_SYSMENU) != 0 && p.x < w->client_rect.left + f.caption) return HTSYSMENU;
    return HTCAPTION;
  }
  return HTBORDER;
}

}  // namespace lum::platform::user
