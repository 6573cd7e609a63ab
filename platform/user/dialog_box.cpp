// Modal dialogs: DialogBox and its message loop, EndDialog.
//
// The loop reads the program's one queue, so every other window keeps its
// messages (timer ticks go on drawing behind a dialog). Each message is
// offered to the message-filter hooks as MSGF_DIALOGBOX first, then to the
// dialog's keyboard navigation, and only then translated and dispatched.
#include <optional>

#include "platform/kernel/profile/profile_cache.h"
#include "platform/user/dialog.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"

namespace lum::platform::user {

int run_modal_dialog(HWND dialog, HWND owner, int filter_code) {
  // The owner is disabled while the dialog lasts, so that input reaches
  // only the dialog; it was enabled before, or it stays as it was.
  const bool owner_was_enabled = owner != nullptr && IsWindowEnabled(owner);
  if (owner_was_enabled) EnableWindow(owner, FALSE);
  if (IsWindow(dialog) && !IsWindowVisible(dialog)) {
    const DialogState* d = dialog_state(dialog);
    if (d != nullptr && !d->ended) ShowWindow(dialog, SW_SHOWNORMAL);
  }
  MSG msg{};
  int result = 0;
  for (;;) {
    const DialogState* d = dialog_state(dialog);
    if (d == nullptr) break;  // destroyed under the loop
    if (d->ended) {
      result = static_cast<int>(d->result);
      break;
    }
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // The quit belongs to the program's own loop: leave it for that loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      result = 0;
      break;
    }
    if (CallMsgFilter(&msg, filter_code)) continue;
    if (IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // The owner takes the activation back when the dialog goes, so it must be
  // enabled first.
  if (owner_was_enabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

}  // namespace lum::platform::user

using namespace lum::platform::user;

int DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc, LPARAM param) {
  // What the dialog saves reaches the profile files in one replace each,
  // when it ends (unless the dialog flushes them itself before).
  const lum::platform::ProfileWriteHold profile_writes;
  const auto t = lum::platform::load_dialog_template(instance, template_name);
  if (!t) return -1;
  if (owner != nullptr) owner = top_level_of(owner);
  HWND dialog = create_dialog(instance, *t, owner, proc, param, true);
  if (dialog == nullptr) {
    return -1;
  }
  return run_modal_dialog(dialog, owner, MSGF_DIALOGBOX);
}

int DialogBox(HINSTANCE instance, LPCSTR template_name, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, template_name, owner, proc, 0);
}

BOOL EndDialog(HWND dialog, int result) {
  DialogState* d = dialog_state(dialog);
  if (d == nullptr) return FALSE;
  d->result = result;
  d->ended = true;
  // A modeless dialog has no loop to end it: it goes at once.
  if (!d->modal) DestroyWindow(dialog);
  return TRUE;
}
