// The command lines of a Windows control panel of today, beyond Windows
// 3.1's "/s" and "/c": "/p <window>" asks for the small preview inside that
// window, "/c:<window>" for the settings owned by that window; and Windows
// 95's and 98's "/a <window>" for the change of the screen-saver password,
// in a dialog owned by that window. The window is its handle's value in
// decimal; the switch may be written with "/", "-" or alone, in either
// case, and the window follow a blank or a colon.
//
// Windows only: the entry asks LumModernCommandLine first, and keeps its own
// table for every line that is neither.
#ifndef LUMATERRA_WINDOWS_MODERN_COMMAND_LINE_H
#define LUMATERRA_WINDOWS_MODERN_COMMAND_LINE_H

#define LUM_TABLE_MODE 0     // not a modern line: the entry's own table decides
#define LUM_PREVIEW_MODE 1   // "/p <window>"
#define LUM_SETTINGS_MODE 2  // "/c:<window>"
#define LUM_PASSWORD_MODE 3  // "/a <window>", or "/a" alone

// The mode of `command_line`, with the window it names in *window (NULL for
// LUM_TABLE_MODE, or when the number names no window).
int LumModernCommandLine(LPCSTR command_line, HWND* window);

// The preview: the saver's picture, scaled to the client area of `parent`,
// in a child window of it, until that window goes (or the preview child is
// destroyed). Sets SaverWindow to the child for that time. Returns the exit
// code, 0; at once when `parent` is no window.
int LumRunPreview(HINSTANCE instance, HWND parent);

// "/a": the change-password dialog, owned by `owner` (none: NULL), as the
// settings dialog opens it. Returns the dialog's result: 1 when a password
// was stored, 0 when it was cancelled or could not be shown.
int LumRunChangePassword(HINSTANCE instance, HWND owner);

#endif
