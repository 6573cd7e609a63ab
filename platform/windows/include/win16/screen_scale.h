// The saver on a screen of many lines, as on the Linux build: each pixel
// the program draws takes a whole number of the screen's pixels across and
// down, never blurred.
//
// The program declares itself aware of each monitor's DPI (its manifest),
// so Windows neither stretches its windows nor lies about their size. The
// scale is the Linux build's default rule, from the screen's lines: 1 up
// to 2159, 2 at 2160 (a 4K screen), one more for each further 1080, at
// most 8; the full-screen saver lowers it until 320 by 200 of its pixels
// still cover the screen, as there.
//
// The windows of the classes the program registers (the saver's), and the
// preview's, draw on a picture of their own, their client area divided by
// the scale, which is copied to the screen enlarged by whole pixels where
// it changed: the program's device contexts of such a window (GetDC,
// BeginPaint, and the one its background erasing receives) are that
// picture's, and its client rectangle is the picture's size. The dialogs
// are laid out with their font so much larger, beyond what Windows' own
// DPI scaling already gives them.
#ifndef LUMATERRA_WINDOWS_SCREEN_SCALE_H
#define LUMATERRA_WINDOWS_SCREEN_SCALE_H

// The scale for a screen of `lines` physical lines (at least 1).
int LumScaleForLines(int lines);

// The scale for the monitor that holds `window` (the primary one for NULL).
int LumScreenScale(HWND window);

// A template's font of `points` as the dialogs draw it: enlarged by the
// screen's scale over the part of it that Windows' DPI scaling gives, to
// the size whose letters come nearest to that when `face` is named.
int LumScaledPointSize(int points, LPCSTR face);

// Registers a class whose windows draw on a scaled picture: its procedure
// sees the picture's device contexts and size (as the program's calls of
// this header do).
ATOM LumRegisterClass(const WNDCLASSA* windowClass);

HDC LumGetDC(HWND window);
int LumReleaseDC(HWND window, HDC dc);
HDC LumBeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL LumEndPaint(HWND window, const PAINTSTRUCT* paint);
BOOL LumGetClientRect(HWND window, RECT* rect);

#undef RegisterClass
#define RegisterClass LumRegisterClass
#define GetDC LumGetDC
#define ReleaseDC LumReleaseDC
#define BeginPaint LumBeginPaint
#define EndPaint LumEndPaint
#define GetClientRect LumGetClientRect

#endif
