// WinHelp without WinHelp.
//
// Windows has not shipped WinHelp's viewer (winhlp32) for years, nor the
// control panel's "control.hlp" the program opens at the password's topic:
// Windows then offers to download a viewer, Wine asks the user to find the
// file. Here, as on the Linux build, the program's own page for that topic
// (the same text) shows in a window of its own beside the dialog that asked
// for it, without taking the activation from it; Escape or Close closes
// it, and so does HELP_QUIT.
#ifndef LUMATERRA_WINDOWS_HELP_H
#define LUMATERRA_WINDOWS_HELP_H

// Non-zero when the page for `data` of `help_file` is shown (HELP_CONTEXT)
// or its window closed (HELP_QUIT); 0 for a topic there is no page for
// and any other command.
BOOL LumWinHelp(HWND owner, LPCSTR help_file, UINT command, ULONG_PTR data);

#undef WinHelp
#define WinHelp LumWinHelp

#endif
