#include "platform/user/modal_tracking.h"

namespace lum::platform::user {

namespace {

bool is_key_message(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSDEADCHAR; }

bool is_mouse_message(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

// Key-ups and characters mean nothing to a mode: only a key going down does.
TrackStep on_key(const MSG& msg, TrackingMode& mode) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return TrackStep::Going;
  if (msg.wParam == VK_ESCAPE) return TrackStep::Cancelled;
  return mode.key_down(msg);
}

// The input is the mode's, whichever window the queue meant it for.
TrackStep on_message(const MSG& msg, TrackingMode& mode) {
  if (is_key_message(msg.message)) return on_key(msg, mode);
  if (is_mouse_message(msg.message)) {
    POINT pointer{};
    GetCursorPos(&pointer);
    return mode.mouse(msg, pointer);
  }
  TranslateMessage(&msg);
  DispatchMessage(&msg);
  return TrackStep::Going;
}

TrackEnd read_until_end(HWND capture, HWND target, TrackingMode& mode) {
  for (;;) {
    MSG msg{};
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the program's own loop ends on it
      return TrackEnd::Quit;
    }
    const TrackStep step = on_message(msg, mode);
    if (step == TrackStep::Done) return TrackEnd::Done;
    if (step == TrackStep::Cancelled) return TrackEnd::Cancelled;
    if (!IsWindow(target) || !IsWindow(capture)) return TrackEnd::WindowGone;
    // Without the mouse the mode would read presses meant for others.
    if (GetCapture() != capture) return TrackEnd::Cancelled;
  }
}

}  // namespace

TrackEnd run_tracking(HWND capture, HWND target, TrackingMode& mode) {
  const HWND previous_capture = SetCapture(capture);
  const TrackEnd end = read_until_end(capture, target, mode);
  if (GetCapture() == capture) SetCapture(previous_capture);
  return end;
}

bool is_press(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
         m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK;
}

bool is_release(UINT m) { return m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP; }

}  // namespace lum::platform::user
