// AnsiUpper, AnsiLower and the lstr calls on code page 1252 texts.
#include <cstring>

#include "platform/kernel/text/code_page.h"
#include "win16.h"

namespace {

// A "text" whose address has a zero high part is one character in the low
// byte, converted and handed back the same way.
bool is_single_character(LPCSTR text) { return (reinterpret_cast<std::uintptr_t>(text) >> 16) == 0; }

template <typename Map>
LPSTR convert(LPSTR text, Map map) {
  if (is_single_character(text)) {
    const auto c = static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(text) & 0xFF);
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(map(c)));
  }
  for (char* p = text; *p != '\0'; ++p) *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
  return text;
}

}  // namespace

LPSTR AnsiUpper(LPSTR text) { return convert(text, lum::platform::upper_case); }
LPSTR AnsiLower(LPSTR text) { return convert(text, lum::platform::lower_case); }

int lstrcmpi(LPCSTR a, LPCSTR b) {
  // A missing text sorts as the empty one.
  const auto* pa = reinterpret_cast<const unsigned char*>(a == nullptr ? "" : a);
  const auto* pb = reinterpret_cast<const unsigned char*>(b == nullptr ? "" : b);
  for (;; ++pa, ++pb) {
    const int ca = lum::platform::upper_case(*pa);
    const int cb = lum::platform::upper_case(*pb);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

int lstrcmp(LPCSTR a, LPCSTR b) {
  const int r = std::strcmp(a == nullptr ? "" : a, b == nullptr ? "" : b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int lstrlen(LPCSTR text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }

LPSTR lstrcpy(LPSTR destination, LPCSTR source) {
  if (destination == nullptr) return nullptr;
  if (source == nullptr) source = "";
  std::memmove(destination, source, std::strlen(source) + 1);
  return destination;
}

LPSTR lstrcat(LPSTR destination, LPCSTR source) {
  if (destination == nullptr) return nullptr;
  if (source == nullptr) return destination;
  std::memmove(destination + std::strlen(destination), source, std::strlen(source) + 1);
  return destination;
}
