// The monitors, as the platform's own header offers them (Windows 3.1 knew
// one screen): from EnumDisplayMonitors here. Windows itself sends
// WM_DISPLAYCHANGE to the top-level windows when they change.
#ifndef LUMATERRA_WINDOWS_MONITORS_H
#define LUMATERRA_WINDOWS_MONITORS_H

// At most `capacity` monitors into `rects`, each as the part of `window`'s
// client area over it (in the pixels its program draws, when the window
// draws on a scaled picture), or in screen coordinates when `window` is
// NULL; the primary first. Returns how many there are, at least 1.
int LumGetMonitorRects(HWND window, LPRECT rects, int capacity);

#endif
