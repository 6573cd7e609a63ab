// The program's start on Windows.
//
// Win32 always passes NULL as WinMain's previous instance, where Windows 3.1
// named the copy of the program already running; the saver relies on it to
// refuse a second copy. So the start is ours: a named mutex held for the
// life of the process tells whether another copy runs for this user's
// session, and WinMain receives the program's instance, the previous
// instance when another copy runs, the command line after the program's
// name, and the show state, as the platform gives them on Linux.
//
// A "/p" preview neither takes the mutex nor is refused by it: the control
// panel keeps its preview running while the saver itself may start.
#include <cctype>

#include "win16.h"

namespace {

const char kInstanceMutexName[] = "Local\\LUMSAVE";

// The command line after the program's name and the blanks that follow it.
LPSTR CommandTail(LPSTR line) {
  if (*line == '"') {
    ++line;
    while (*line != '\0' && *line != '"') ++line;
    if (*line == '"') ++line;
  } else {
    while (*line != '\0' && *line != ' ' && *line != '\t') ++line;
  }
  while (*line == ' ' || *line == '\t') ++line;
  return line;
}

bool IsPreview(LPCSTR tail) {
  HWND unused = nullptr;
  return LumModernCommandLine(tail, &unused) == LUM_PREVIEW_MODE;
}

bool AnotherCopyRuns() {
  // Left open on purpose: the handle goes with the process.
  HANDLE mutex = CreateMutexA(nullptr, FALSE, kInstanceMutexName);
  return mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

int ShowState() {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoA(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  LPSTR tail = CommandTail(GetCommandLineA());
  HINSTANCE previous = (!IsPreview(tail) && AnotherCopyRuns()) ? instance : nullptr;
  return WinMain(instance, previous, tail, ShowState());
}
