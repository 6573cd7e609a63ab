/*
 * XORs each byte with the text's length, its index and its neighbour, forwards and then backwards,
 * with the filler at the end where a pass starts. The result is compared, never unscrambled, so
 * the order of steps must not change.
 */
#include "host/password_scramble.h"

#include <cstring>

namespace {

// One try of mask m on byte c: the XOR is kept only if it is acceptable.
void TryMask(char& c, unsigned int m) {
  // With m = 1, 0x21 would become 0x20, a space, so it stays 0x21.
  const BYTE t = static_cast<BYTE>(static_cast<BYTE>(c) ^ (m & 0xFF));
  if (IsScrambleByte(t)) c = static_cast<char>(t);
}

}  // namespace

BOOL IsScrambleByte(BYTE c) {
  return (c >= 0x21 && c <= 0x3C) || (c >= 0x3E && c <= 0x5A) || c == 0x5C || (c >= 0x5E && c <= 0x7E) ||
         c == 0x91 || c == 0x92 || c >= 0xA0;
}

void ScrambleText(LPSTR s) {
  const size_t n = std::strlen(s);
  if (n == 0) return;
  const unsigned int length = static_cast<unsigned int>(n);

  for (size_t i = 0; i < n; ++i) {
    TryMask(s[i], length);
    if (i == 0) {
      TryMask(s[i], kScrambleFiller);
    } else {
      TryMask(s[i], static_cast<unsigned int>(i));
      // The neighbour is already changed by this pass.
      TryMask(s[i], static_cast<BYTE>(s[i - 1]));
    }
  }
  if (n < 2) return;
  for (size_t i = n; i-- > 0;) {
    TryMask(s[i], length);
    if (i == n - 1) {
      TryMask(s[i], kScrambleFiller);
    } else {
      TryMask(s[i], static_cast<unsigned int>(i));
      TryMask(s[i], static_cast<BYTE>(s[i + 1]));
    }
  }
}

void FoldAndScramble(LPSTR text) {
  AnsiUpper(text);
  ScrambleText(text);
}
