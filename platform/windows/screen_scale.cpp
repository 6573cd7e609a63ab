// The scale of the saver's pictures and dialogs (see win16/screen_scale.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/backend/desktop_settings.h"
#include "win16.h"

// Below, the names are Win32's own calls again.
#undef RegisterClass
#undef GetDC
#undef ReleaseDC
#undef BeginPaint
#undef EndPaint
#undef GetClientRect

namespace {

// A scaled window's picture.
struct Surface {
  HWND window;
  int scale;
  int width;   // the picture's size, in the program's pixels
  int height;
  HDC memory;
  HBITMAP bitmap;
  HGDIOBJ previous;
  HDC paintDC;  // the window's own, between BeginPaint and EndPaint
  int uses;     // device contexts of GetDC not yet released
};

std::vector<Surface>& surfaces() {
  static std::vector<Surface> all;
  return all;
}

Surface* SurfaceOf(HWND window) {
  if (window == nullptr) return nullptr;
  for (Surface& s : surfaces()) {
    if (s.window == window) return &s;
  }
  return nullptr;
}

// The program's procedure of each class registered through
// LumRegisterClass.
struct ScaledClass {
  ATOM atom;
  WNDPROC procedure;
};

std::vector<ScaledClass>& classes() {
  static std::vector<ScaledClass> all;
  return all;
}

WNDPROC ProgramProcedure(HWND window) {
  const ATOM atom = static_cast<ATOM>(GetClassWord(window, GCW_ATOM));
  for (const ScaledClass& c : classes()) {
    if (c.atom == atom) return c.procedure;
  }
  return DefWindowProcA;
}

// The scale for the window: the screen's, lowered for a full window until
// the saver fits it, and for any window until one pixel of the program's
// is left.
int ScaleThatFits(HWND window, int width, int height) {
  const bool child = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0;
  const int needWidth = child ? 1 : lum::platform::kSaverWidth;
  const int needHeight = child ? 1 : lum::platform::kSaverHeight;
  return lum::platform::scale_that_fits(LumScreenScale(window), width, height, needWidth, needHeight);
}

void Attach(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  const int scale = ScaleThatFits(window, client.right, client.bottom);
  if (scale <= 1) return;
  Surface s{window, scale, client.right / scale, client.bottom / scale, nullptr, nullptr, nullptr, nullptr, 0};
  HDC screen = GetDC(window);
  s.memory = CreateCompatibleDC(screen);
  s.bitmap = CreateCompatibleBitmap(screen, s.width, s.height);
  ReleaseDC(window, screen);
  if (s.memory == nullptr || s.bitmap == nullptr) {
    // Unscaled is better than nothing drawn.
    if (s.memory != nullptr) DeleteDC(s.memory);
    if (s.bitmap != nullptr) DeleteObject(s.bitmap);
    return;
  }
  s.previous = SelectObject(s.memory, s.bitmap);
  RECT all = {0, 0, s.width, s.height};
  FillRect(s.memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  surfaces().push_back(s);
}

void Detach(HWND window) {
  auto& all = surfaces();
  for (auto s = all.begin(); s != all.end(); ++s) {
    if (s->window != window) continue;
    SelectObject(s->memory, s->previous);
    DeleteObject(s->bitmap);
    DeleteDC(s->memory);
    all.erase(s);
    return;
  }
}

void StartBounds(const Surface& s) { SetBoundsRect(s.memory, nullptr, DCB_RESET | DCB_ENABLE); }

// What was drawn since StartBounds, within the picture; the whole picture
// when the device context kept no bounds.
RECT DrawnBounds(const Surface& s) {
  RECT drawn;
  const UINT flags = GetBoundsRect(s.memory, &drawn, DCB_RESET);
  const RECT all = {0, 0, s.width, s.height};
  if ((flags & DCB_SET) == 0) return all;
  RECT clipped;
  if (!IntersectRect(&clipped, &drawn, &all)) return RECT{0, 0, 0, 0};
  return clipped;
}

// Copies `area` of the picture onto the window's device context `target`,
// each pixel a square of scale by scale.
void Present(const Surface& s, const RECT& area, HDC target) {
  if (target == nullptr || IsRectEmpty(&area)) return;
  const int k = s.scale;
  const int oldMode = SetStretchBltMode(target, COLORONCOLOR);
  StretchBlt(target, area.left * k, area.top * k, (area.right - area.left) * k, (area.bottom - area.top) * k,
             s.memory, area.left, area.top, area.right - area.left, area.bottom - area.top, SRCCOPY);
  SetStretchBltMode(target, oldMode);
}

void PresentToWindow(const Surface& s, const RECT& area) {
  HDC target = GetDC(s.window);
  Present(s, area, target);
  ReleaseDC(s.window, target);
}

// The program's pixels that cover a rectangle of the window's.
RECT ProgramRect(const Surface& s, const RECT& window) {
  const int k = s.scale;
  RECT r = {window.left / k, window.top / k, (window.right + k - 1) / k, (window.bottom + k - 1) / k};
  const RECT all = {0, 0, s.width, s.height};
  RECT clipped;
  if (!IntersectRect(&clipped, &r, &all)) return RECT{0, 0, 0, 0};
  return clipped;
}

LRESULT CALLBACK ScaledClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC program = ProgramProcedure(window);
  switch (message) {
    case WM_CREATE:
      Attach(window);
      break;
    case WM_ERASEBKGND:
      if (Surface* s = SurfaceOf(window)) {
        StartBounds(*s);
        const LRESULT erased = CallWindowProcA(program, window, message, reinterpret_cast<WPARAM>(s->memory), lParam);
        // The program's procedure may have gone with its window meanwhile.
        if ((s = SurfaceOf(window)) != nullptr) Present(*s, DrawnBounds(*s), reinterpret_cast<HDC>(wParam));
        return erased;
      }
      break;
    case WM_NCDESTROY: {
      const LRESULT result = CallWindowProcA(program, window, message, wParam, lParam);
      Detach(window);
      return result;
    }
  }
  return CallWindowProcA(program, window, message, wParam, lParam);
}

}  // namespace

// The Linux build's rule itself.
int LumScaleForLines(int lines) { return lum::platform::choose_scale(lines); }

int LumScreenScale(HWND window) {
  HMONITOR monitor = MonitorFromWindow(window != nullptr ? window : GetDesktopWindow(), MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfoA(monitor, &info)) return LumScaleForLines(GetSystemMetrics(SM_CYSCREEN));
  return LumScaleForLines(info.rcMonitor.bottom - info.rcMonitor.top);
}

namespace {

// The dialog base units of a font, as the dialog manager measures them:
// the average width of the 52 letters, rounded, and the font's height.
SIZE BaseUnits(HDC screen, const char* face, int points) {
  HFONT font = CreateFontA(-MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face);
  if (font == nullptr) return SIZE{0, 0};
  HGDIOBJ previous = SelectObject(screen, font);
  const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(screen, letters, 52, &extent);
  TEXTMETRICA metrics = {};
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, previous);
  DeleteObject(font);
  return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

// Of the point sizes near points times `factor`, the one whose base units
// come nearest to `factor` times those of `points`: a font's letters do not
// grow exactly with its size.
int NearestPointSize(HDC screen, const char* face, int points, double factor) {
  const SIZE plain = BaseUnits(screen, face, points);
  const int guess = static_cast<int>(points * factor + 0.5);
  if (plain.cx <= 0 || plain.cy <= 0) return guess;
  int best = guess;
  double bestError = 1e9;
  for (int candidate = std::max(points, guess - 3); candidate <= guess + 3; ++candidate) {
    const SIZE units = BaseUnits(screen, face, candidate);
    const double error = std::abs(units.cx - factor * plain.cx) / (factor * plain.cx) +
                         std::abs(units.cy - factor * plain.cy) / (factor * plain.cy);
    if (error < bestError - 1e-9) {
      best = candidate;
      bestError = error;
    }
  }
  return best;
}

}  // namespace

int LumScaledPointSize(int points, LPCSTR face) {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return points;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  // Windows already draws a point dpi / 72 pixels high; the dialogs are
  // to stand as large as at 96 dpi times the scale, and never smaller.
  const double factor = static_cast<double>(LumScreenScale(nullptr)) * 96.0 / (dpi > 0 ? dpi : 96);
  int scaled = points;
  if (factor > 1.0) {
    scaled = face != nullptr ? NearestPointSize(screen, face, points, factor)
                             : static_cast<int>(points * factor + 0.5);
  }
  ReleaseDC(nullptr, screen);
  return std::max(points, scaled);
}

ATOM LumRegisterClass(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr) return 0;
  WNDCLASSA scaled = *windowClass;
  scaled.lpfnWndProc = ScaledClassProc;
  const ATOM atom = RegisterClassA(&scaled);
  if (atom == 0) return 0;
  // A class registered again after it was unregistered may get its atom back.
  auto& all = classes();
  all.erase(std::remove_if(all.begin(), all.end(), [atom](const ScaledClass& c) { return c.atom == atom; }), all.end());
  all.push_back({atom, windowClass->lpfnWndProc});
  return atom;
}

HDC LumGetDC(HWND window) {
  Surface* s = SurfaceOf(window);
  if (s == nullptr) return GetDC(window);
  if (s->uses++ == 0) StartBounds(*s);
  return s->memory;
}

int LumReleaseDC(HWND window, HDC dc) {
  Surface* s = SurfaceOf(window);
  if (s == nullptr || dc != s->memory) return ReleaseDC(window, dc);
  if (s->uses > 0) --s->uses;
  PresentToWindow(*s, DrawnBounds(*s));
  if (s->uses > 0) StartBounds(*s);
  return 1;
}

HDC LumBeginPaint(HWND window, PAINTSTRUCT* paint) {
  HDC real = BeginPaint(window, paint);
  // Erasing the background (inside BeginPaint) may have ended the window.
  Surface* s = SurfaceOf(window);
  if (s == nullptr || real == nullptr || paint == nullptr) return real;
  s->paintDC = real;
  paint->hdc = s->memory;
  paint->rcPaint = ProgramRect(*s, paint->rcPaint);
  StartBounds(*s);
  return s->memory;
}

BOOL LumEndPaint(HWND window, const PAINTSTRUCT* paint) {
  Surface* s = SurfaceOf(window);
  if (s == nullptr || paint == nullptr || paint->hdc != s->memory) return EndPaint(window, paint);
  PAINTSTRUCT real = *paint;
  real.hdc = s->paintDC;
  // The picture holds the whole frame: what the window lost is copied back
  // whether or not the program drew it again.
  RECT area;
  const RECT drawn = DrawnBounds(*s);
  UnionRect(&area, &paint->rcPaint, &drawn);
  Present(*s, area, real.hdc);
  const int k = s->scale;
  real.rcPaint = RECT{paint->rcPaint.left * k, paint->rcPaint.top * k, paint->rcPaint.right * k,
                      paint->rcPaint.bottom * k};
  s->paintDC = nullptr;
  return EndPaint(window, &real);
}

BOOL LumGetClientRect(HWND window, RECT* rect) {
  const Surface* s = SurfaceOf(window);
  if (s == nullptr || rect == nullptr) return GetClientRect(window, rect);
  *rect = RECT{0, 0, s->width, s->height};
  return TRUE;
}
