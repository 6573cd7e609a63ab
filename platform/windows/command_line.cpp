// LumModernCommandLine: "/p <window>" and "/c:<window>".
#include <cctype>
#include <cstdint>

#include "win16.h"

namespace {

// The letter of a switch written "/x", "-x" or "x", followed by a blank or
// a colon; 0 for anything else. *rest is set past the separator.
char SwitchLetter(LPCSTR line, LPCSTR* rest) {
  if (*line == '/' || *line == '-') ++line;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(*line)));
  if (letter == '\0' || (line[1] != ' ' && line[1] != ':')) return 0;
  *rest = line + 2;
  return letter;
}

// A whole decimal number of at most 20 digits, with blanks around it; NULL
// for anything else. Handle values are 32 bits wide in practice, but the
// full pointer width is accepted.
HWND WindowNumber(LPCSTR text) {
  while (*text == ' ') ++text;
  std::uint64_t value = 0;
  int digits = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    if (++digits > 20) return nullptr;
    value = value * 10 + static_cast<std::uint64_t>(*text - '0');
  }
  while (*text == ' ') ++text;
  if (digits == 0 || *text != '\0') return nullptr;
  return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
}

}  // namespace

int LumModernCommandLine(LPCSTR command_line, HWND* window) {
  if (window != nullptr) *window = nullptr;
  if (command_line == nullptr) return LUM_TABLE_MODE;
  LPCSTR rest = nullptr;
  const char letter = SwitchLetter(command_line, &rest);
  if (letter != 'p' && letter != 'c') return LUM_TABLE_MODE;
  HWND named = WindowNumber(rest);
  if (named == nullptr) return LUM_TABLE_MODE;
  if (window != nullptr && IsWindow(named)) *window = named;
  return letter == 'p' ? LUM_PREVIEW_MODE : LUM_SETTINGS_MODE;
}
