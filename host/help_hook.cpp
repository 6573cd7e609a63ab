#include "host/help_hook.h"

#include "render/saver_globals.h"

HHOOK PreviousMsgFilterHook = nullptr;

namespace {

HWND ParentOf(HWND window) {
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(GetWindowWord(window, GWW_HWNDPARENT)));
}

// The dialog that holds `window`: up through the parents while the window
// is a child; the last child when a parent is missing.
HWND DialogOf(HWND window) {
  while ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) != 0) {
    const HWND parent = ParentOf(window);
    if (parent == nullptr) break;
    window = parent;
  }
  return window;
}

LRESULT PassOn(int code, WPARAM wParam, LPARAM lParam) {
  return DefHookProc(code, wParam, lParam, &PreviousMsgFilterHook);
}

}  // namespace

LRESULT CALLBACK HELPMESSAGEFILTERHOOKFUNCTION(int code, WPARAM wParam, LPARAM lParam) {
  if (code < 0) return PassOn(code, wParam, lParam);
  if (code != MSGF_DIALOGBOX) return 0;
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  if (message == nullptr || message->message != WM_KEYDOWN || message->wParam != VK_F1)
    return PassOn(code, wParam, lParam);
  if (message->hwnd != nullptr) PostMessage(DialogOf(message->hwnd), HelpMessage, 0, 0);
  return 1;
}
