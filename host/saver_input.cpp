#include "host/saver_input.h"

#include "render/saver_globals.h"

namespace {

// The saver's own message for a mouse message of another window: the
// movement or the button press it is, whether over the client area or the
// frame. 0 for any other message.
UINT SaverMessageFor(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      return WM_MOUSEMOVE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      return WM_LBUTTONDOWN;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
      return WM_RBUTTONDOWN;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
      return WM_MBUTTONDOWN;
    default:
      return 0;
  }
}

// The key-state flags of a message over a frame, which has none of its own:
// the button just pressed.
WPARAM KeyStateFor(UINT saverMessage) {
  switch (saverMessage) {
    case WM_LBUTTONDOWN:
      return MK_LBUTTON;
    case WM_RBUTTONDOWN:
      return MK_RBUTTON;
    case WM_MBUTTONDOWN:
      return MK_MBUTTON;
    default:
      return 0;
  }
}

bool OnFrame(UINT message) { return message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK; }

}  // namespace

void TakeInputForSaver(MSG* message) {
  if (SaverWindow == nullptr || message->hwnd == SaverWindow || message->hwnd == nullptr) return;
  const UINT saverMessage = SaverMessageFor(message->message);
  if (saverMessage == 0) return;
  // Where the pointer was, in the saver's client coordinates (the saver's
  // rules read the cursor itself; the position is for the default
  // handling).
  POINT where = message->pt;
  ScreenToClient(SaverWindow, &where);
  if (OnFrame(message->message)) message->wParam = KeyStateFor(saverMessage);
  message->hwnd = SaverWindow;
  message->message = saverMessage;
  message->lParam = MAKELONG(where.x, where.y);
}
