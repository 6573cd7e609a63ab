// The dialog calls that reach a control by its number.
#include "platform/user/dialog.h"

#include <algorithm>
#include <vector>
#include <optional>
#include <string>

using namespace lum::platform::user;

// Returns FALSE both when the dialog has no control with this number and when SetWindowText itself
// fails, so a caller can't tell the two apart.
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control != nullptr ? SetWindowText(control, text) : FALSE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  // The buffer is emptied before the lookup, so a missing control leaves an empty string.
  // GetDlgItemInt depends on this, as it passes an uninitialized array and parses whatever comes
  // back.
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
  // Numbers in the range without a control are skipped. A `check` outside first..last clears the
  // whole range.
  for (int id = first; id <= last; ++id) {
    HWND control = GetDlgItem(dialog, id);
    if (control != nullptr) SendMessage(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> group = group_of(dialog, control);
  // Reversing the list lets one forward search serve both directions: from A in [A, B, C], the
  // reversed list [C, B, A] gives C next.
  if (previous) std::reverse(group.begin(), group.end());
  const auto at = std::find(group.begin(), group.end(), control);
  if (at == group.end()) return nullptr;
  const std::size_t start = static_cast<std::size_t>(at - group.begin());
  // k runs up to the group's size, so the last candidate is `control` itself. A group with no
  // other usable member gives back `control`, which move_in_group takes as nowhere to go.
  for (std::size_t k = 1; k <= group.size(); ++k) {
    HWND h = group[(start + k) % group.size()];
    if (IsWindowVisible(h) && IsWindowEnabled(h)) return h;
  }
  return nullptr;
}

namespace {

// The whole text as a decimal number, blanks allowed around it, a minus sign
// only when signed; nullopt for anything else or a value out of range.
std::optional<long> decimal_of(const std::string& text, bool is_signed) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  const bool negative = is_signed && text[i] == '-';
  if (negative) ++i;
  long value = 0;
  const std::size_t digits_from = i;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Checking after each digit keeps `value` at 655359 or less, so a long run of digits can't
    // overflow it.
    if (value > 65535) return std::nullopt;
  }
  if (i == digits_from || text.find_first_not_of(' ', i) != std::string::npos) return std::nullopt;
  if (negative) value = -value;
  if (is_signed && (value < -32768 || value > 32767)) return std::nullopt;
  return value;
}

}  // namespace

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  char text[64];
  GetDlgItemText(dialog, id, text, sizeof text);
  const std::optional<long> value = decimal_of(text, is_signed != FALSE);
  if (translated != nullptr) *translated = value ? TRUE : FALSE;
  // A typed 0 and a failed reading both return 0; only `translated` tells them apart.
  return value ? static_cast<UINT>(*value) : 0;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  // Just the low 16 bits count: 65535 becomes "-1" when signed and "65535" when not.
  const std::string text =
      is_signed != FALSE ? std::to_string(static_cast<int>(static_cast<short>(value))) : std::to_string(value & 0xFFFF);
  return SetDlgItemText(dialog, id, text.c_str());
}
