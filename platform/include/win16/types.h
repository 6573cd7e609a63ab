// Basic types, handles and calling-convention words of the Windows API.
#ifndef LUMATERRA_WIN16_TYPES_H
#define LUMATERRA_WIN16_TYPES_H

#include <cstddef>
#include <cstdint>

#define FAR
#define NEAR
#define PASCAL
#define WINAPI
#define CALLBACK
#define CONST const

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef int BOOL;
typedef unsigned char BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int16_t SHORT;
// Fixed at 32 bits because the compiler's own long has 64 on 64-bit Linux, which would stretch
// structures such as BITMAPINFOHEADER.
typedef std::int32_t LONG;
typedef unsigned int UINT;
typedef char CHAR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;

// Handles are distinct opaque pointer types, so that passing one kind where
// another is expected does not compile.
#define LUM_DECLARE_HANDLE(name) \
  struct name##__ {              \
    int unused;                  \
  };                             \
  typedef struct name##__* name

typedef void* HANDLE;
LUM_DECLARE_HANDLE(HWND);
LUM_DECLARE_HANDLE(HINSTANCE);
LUM_DECLARE_HANDLE(HDC);
LUM_DECLARE_HANDLE(HBITMAP);
LUM_DECLARE_HANDLE(HBRUSH);
LUM_DECLARE_HANDLE(HPEN);
LUM_DECLARE_HANDLE(HFONT);
LUM_DECLARE_HANDLE(HPALETTE);
LUM_DECLARE_HANDLE(HICON);
LUM_DECLARE_HANDLE(HCURSOR);
LUM_DECLARE_HANDLE(HMENU);
LUM_DECLARE_HANDLE(HRSRC);
LUM_DECLARE_HANDLE(HHOOK);
// An untyped pointer, so pens, brushes, fonts and bitmaps pass without a cast; what SelectObject
// returns needs one to become a typed handle again.
typedef void* HGDIOBJ;
typedef HANDLE HGLOBAL;
typedef HINSTANCE HMODULE;
typedef DWORD COLORREF;

typedef std::intptr_t(CALLBACK* FARPROC)();

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;

// By convention right and bottom lie just outside, so the width is right - left with no 1 added.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
// Cutting each half to a WORD stops a negative low half from spilling into the high one:
// MAKELONG(-1, 2) is 0x0002FFFF.
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))

// Red is in the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412, the reverse of the 0x00RRGGBB
// pixels that the PNG calls take.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((WORD)((BYTE)(g))) << 8) | (((DWORD)((BYTE)(b))) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

#endif
