// The dialog calls that reach a control by its number.
#include "platform/user/dialog.h"

#include <algorithm>
#include <vector>

using namespace lum::platform::user;

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SetWindowText(control, text) : FALSE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? GetWindowText(control, buffer, size) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return FALSE;
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  return next_tab_stop(dialog, control, previous != FALSE);
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id) {
    HWND control = GetDlgItem(dialog, id);
    if (control != nullptr) SendMessage(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> group = group_of(dialog, control);
  if (previous) std::reverse(group.begin(), group.end());
  const auto at = std::find(group.begin(), group.end(), control);
  if (at == group.end()) return nullptr;
  const std::size_t start = static_cast<std::size_t>(at - group.begin());
  for (std::size_t k = 1; k <= group.size(); ++k) {
    HWND h = group[(start + k) % group.size()];
    if (IsWindowVisible(h) && IsWindowEnabled(h)) return h;
  }
  return nullptr;
}
