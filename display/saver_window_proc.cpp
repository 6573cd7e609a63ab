// SCREENSAVERPROC: the saver window's own handling, before the default saver
// behaviour decides what input does.

#include "display/clock.h"
#include "display/frame_composer.h"
#include "display/monitor_frames.h"
#include "display/saver_window.h"
#include "display/settings.h"
#include "display/sky_settings.h"
#include "display/text_line.h"
#include "render/earth_image.h"
#include "render/moon_icon.h"
#include "render/sun_mark.h"
#include "render/saver_globals.h"
#include "resources/resource.h"

SHORT FrameCountdown = 0;
UINT TimerFlag = 0;
HWND TimeZoneNotice = nullptr;

namespace {

const UINT kFrameTimer = 200;
const SHORT kSignWidth = 367;
const SHORT kSignHeight = 198;
const SHORT kTicksAfterSign = 5;
const SHORT kTicksWithNotice = 45;

// A notice that could not be created is not tried again for this window, so
// the countdown still runs out and frames begin.
BOOL NoticeFailed = FALSE;

void OnCreate(HWND window) {
  NoticeFailed = FALSE;
  HDC dc = GetDC(window);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  TextLineHeight = static_cast<SHORT>(metrics.tmHeight + metrics.tmExternalLeading);
  LoadSharedTexts();
  SetUpTimeZone();
  if (DisplayClass == 0) DisplayClass = DisplayClassOf(GetDeviceCaps(dc, BITSPIXEL), GetDeviceCaps(dc, PLANES));
  ReadSaverSettings();
  ReadSkyOptions();
  ReadIntlSettings();
  TimerFlag = SetTimer(window, kFrameTimer, 1000, nullptr);
  ReleaseDC(window, dc);
  lum_srand(LOWORD(GetTickCount()));
  FrameCountdown = 1;
}

LRESULT OnEraseBackground(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  // Once the map is up, what a closed dialog uncovers is the frame's, drawn
  // by the paint that follows: neither the sign nor a new countdown, which
  // would stop the clock line and bring the time-zone notice back.
  if (FrameComposed()) {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return 1;
  }
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (!Settings.StartupScreen) return 1;
  // Light grey on the monitors only: what of the window no monitor shows
  // stays black, as the frames leave it.
  const int monitors = MonitorFrameCount(window);
  for (int i = 0; i < monitors; ++i) {
    const RECT area = MonitorFrameArea(i);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  }

  HBITMAP sign = LoadBitmap(SaverInstance, "savesign");
  if (sign == nullptr) return 1;
  HDC memory = CreateCompatibleDC(dc);
  if (memory != nullptr) {
    HGDIOBJ previous = SelectObject(memory, sign);
    // In the middle of each monitor, where a sign across their seam would
    // be cut in two.
    for (int i = 0; i < monitors; ++i) {
      const RECT area = MonitorFrameArea(i);
      BitBlt(dc, area.left + (area.right - area.left - kSignWidth) / 2,
             area.top + (area.bottom - area.top - kSignHeight) / 2, kSignWidth, kSignHeight, memory, 0, 0, SRCCOPY);
    }
    SelectObject(memory, previous);
    DeleteDC(memory);
  }
  DeleteObject(sign);
  FrameCountdown = kTicksAfterSign;
  return 1;
}

// The monitors changed: every monitor's map is laid anew at the next tick,
// each at a new place within its monitor, on a window cleared of the old
// ones (or with the start-up sign again on each monitor while it shows).
void OnDisplayChange(HWND window) {
  const BOOL composed = FrameComposed();
  ForgetMonitorFrames();
  if (!composed) {
    InvalidateRect(window, nullptr, TRUE);
    return;
  }
  HDC dc = GetDC(window);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(window, dc);
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RepaintFrame(window, dc);
  EndPaint(window, &paint);
}

void RaiseTimeZoneNotice(HWND window) {
  if (TimeZoneKnown() || TimeZoneNotice != nullptr || FrameCountdown <= 0 || NoticeFailed) return;
  FrameCountdown = kTicksWithNotice;
  TimeZoneNotice = CreateDialog(SaverInstance, MAKEINTRESOURCE(DLG_NOTZ), window, NOTZDLG);
  if (TimeZoneNotice == nullptr) NoticeFailed = TRUE;
}

void OnTick(HWND window) {
  RaiseTimeZoneNotice(window);
  HDC dc = GetDC(window);
  if (FrameCountdown != 0) {
    --FrameCountdown;
  } else {
    if (TimeZoneNotice != nullptr) {
      DestroyWindow(TimeZoneNotice);
      TimeZoneNotice = nullptr;
    }
    ComposeFrame(window, dc);
  }
  ReleaseDC(window, dc);
}

LRESULT PassOnToHost(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (HostDefaultProc == nullptr) return DefWindowProc(window, message, wParam, lParam);
  return HostDefaultProc(window, message, wParam, lParam);
}

void OnDestroy(HWND window) {
  if (TimerFlag != 0) KillTimer(window, kFrameTimer);
  if (TimeZoneNotice != nullptr) {
    DestroyWindow(TimeZoneNotice);
    TimeZoneNotice = nullptr;
  }
  ReleaseOtherMonitorFrames();
  ReleaseMapResources();
}

}  // namespace

LRESULT CALLBACK SCREENSAVERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      break;
    case WM_ERASEBKGND:
      return OnEraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_PAINT:
      OnPaint(window);
      break;
    case WM_TIMER:
      OnTick(window);
      break;
    case WM_DISPLAYCHANGE:
      OnDisplayChange(window);
      break;
    case WM_DESTROY:
      OnDestroy(window);
      break;
  }
  return PassOnToHost(window, message, wParam, lParam);
}

BOOL CALLBACK NOTZDLG(HWND /*dialog*/, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_DESTROY:
      // However the notice goes away, its handle is dropped here, so a later tick does not destroy
      // a window that is already gone.
      TimeZoneNotice = nullptr;
      return TRUE;
  }
  return FALSE;
}

void ForgetSaverWindowState() {
  ReleaseMapResources();
  ResetFrameComposer();
  ResetMoonIcon();
  ResetSunMark();
  DisplayClass = 0;
  TextLineHeight = 0;
  FrameCountdown = 0;
  TimerFlag = 0;
  TimeZoneNotice = nullptr;
  NoticeFailed = FALSE;
  SaverWindow = nullptr;
}
