// GetWindowWord's GWW_HWNDPARENT.
//
// Windows 3.1 kept a window's parent in a 16-bit word; Win32 has no such
// index and a window handle does not fit in a WORD. The value read here
// carries a whole handle and converts to WORD for the indexes that hold
// one, and to a window handle for GWW_HWNDPARENT.
#ifndef LUMATERRA_WINDOWS_WINDOW_WORDS_H
#define LUMATERRA_WINDOWS_WINDOW_WORDS_H

#include <cstdint>

#ifndef GWW_HWNDPARENT
#define GWW_HWNDPARENT (-8)
#endif

struct LumWindowWord {
  std::uintptr_t value;
  operator WORD() const { return static_cast<WORD>(value); }
  explicit operator HWND() const { return reinterpret_cast<HWND>(value); }
  explicit operator std::uintptr_t() const { return value; }
};

inline LumWindowWord LumGetWindowWord(HWND hwnd, int index) {
  if (index == GWW_HWNDPARENT) return {reinterpret_cast<std::uintptr_t>(GetParent(hwnd))};
  return {GetWindowWord(hwnd, index)};
}

#define GetWindowWord LumGetWindowWord

#endif
