// LumModernCommandLine: "/p <window>", "/c:<window>" and "/a <window>".
#include <cctype>
#include <cstdint>

#include "win16.h"

namespace {

// The letter of a switch written "/x", "-x" or "x", followed by a blank, a
// colon or nothing; 0 for anything else. *rest is set past the separator.
char SwitchLetter(LPCSTR line, LPCSTR* rest) {
  if (*line == '/' || *line == '-') ++line;
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(*line)));
  if (letter == '\0' || (line[1] != ' ' && line[1] != ':' && line[1] != '\0')) return 0;
  *rest = line[1] == '\0' ? line + 1 : line + 2;
  return letter;
}

bool OnlyBlanks(LPCSTR text) {
  while (*text == ' ') ++text;
  return *text == '\0';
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
  if (letter != 'p' && letter != 'c' && letter != 'a') return LUM_TABLE_MODE;
  // Windows 95's control panel always names its window after "/a"; the
  // change of password needs none.
  if (letter == 'a' && OnlyBlanks(rest)) return LUM_PASSWORD_MODE;
  HWND named = WindowNumber(rest);
  if (named == nullptr) return LUM_TABLE_MODE;
  if (window != nullptr && IsWindow(named)) *window = named;
  switch (letter) {
    case 'p': return LUM_PREVIEW_MODE;
    case 'c': return LUM_SETTINGS_MODE;
    default: return LUM_PASSWORD_MODE;
  }
}
