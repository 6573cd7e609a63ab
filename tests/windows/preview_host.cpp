// lum_preview_host.exe: stands in for the control panel's preview page.
//
//   lum_preview_host.exe SCR WIDTH HEIGHT SECONDS [settings]
//
// Opens a window whose client area is WIDTH by HEIGHT at the screen's top
// left corner, starts "SCR /p <window>", closes the window after SECONDS
// and waits up to ten seconds more for the saver to end. Just before it
// closes the window it checks that the saver's preview is a visible child of
// it covering its client area. The exit code is the saver's, or 100 when it
// could not be started, 101 when it had ended before the window was closed,
// 102 when it did not end after, 103 when there was no such child.
//
// With "settings" it starts "SCR /c:<window>" instead, checks after SECONDS
// that the settings dialog is owned by its window, and then waits up to
// twenty seconds for the saver to end (the test closes the dialog), keeping
// its window open; 103 here means no dialog owned by the window. With
// "password" it starts "SCR /a <window>", Windows 95's change of password,
// and does the same.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND OpenHostWindow(HINSTANCE instance, int width, int height) {
  WNDCLASSA hostClass = {};
  hostClass.lpfnWndProc = HostProc;
  hostClass.hInstance = instance;
  hostClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  hostClass.lpszClassName = "LumPreviewHost";
  RegisterClassA(&hostClass);
  return CreateWindowExA(0, "LumPreviewHost", "Lumaterra preview host", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                         nullptr, nullptr, instance, nullptr);
}

// Runs the host window's messages for `ms` milliseconds, or until the
// saver ends; FALSE when it ended.
bool PumpWhileRunning(HANDLE saver, DWORD ms) {
  const DWORD end = GetTickCount() + ms;
  for (;;) {
    const DWORD now = GetTickCount();
    if (static_cast<LONG>(end - now) <= 0) return true;
    const DWORD wait = MsgWaitForMultipleObjects(1, &saver, FALSE, end - now, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

// The saver's preview: a visible child window of the preview class that
// covers the whole client area.
bool HasPreviewChild(HWND host) {
  HWND child = GetWindow(host, GW_CHILD);
  char name[64] = "";
  if (child == nullptr || !IsWindowVisible(child) || GetClassNameA(child, name, sizeof name) == 0) return false;
  RECT inner, outer;
  GetClientRect(child, &inner);
  GetClientRect(host, &outer);
  std::printf("preview child: class %s, %ldx%ld in a client area of %ldx%ld\n", name, inner.right, inner.bottom,
              outer.right, outer.bottom);
  return std::string(name) == "LumaterraPreviewClass" && inner.right == outer.right && inner.bottom == outer.bottom;
}

// The settings dialog: a visible top-level window owned by `host`.
bool HasOwnedDialog(HWND host) {
  struct Search {
    HWND owner;
    bool found;
  } search = {host, false};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        char title[64] = "";
        GetWindowTextA(window, title, sizeof title);
        if (IsWindowVisible(window) && GetWindow(window, GW_OWNER) == s->owner) {
          std::printf("owned by the window: \"%s\"\n", title);
          s->found = true;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 6 ? argv[5] : "";
  const bool settings = mode == "settings" || mode == "password";
  if (argc != 5 && !settings) {
    std::fprintf(stderr, "usage: lum_preview_host SCR WIDTH HEIGHT SECONDS [settings|password]\n");
    return 2;
  }
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND host = OpenHostWindow(instance, std::atoi(argv[2]), std::atoi(argv[3]));
  if (host == nullptr) return 100;

  const char* command = mode == "settings" ? "\" /c:" : mode == "password" ? "\" /a " : "\" /p ";
  std::string line = "\"" + std::string(argv[1]) + command + std::to_string(reinterpret_cast<std::uintptr_t>(host));
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return 100;
  }
  if (!PumpWhileRunning(process.hProcess, static_cast<DWORD>(std::atoi(argv[4]) * 1000))) return 101;
  if (settings) {
    const bool owned = HasOwnedDialog(host);
    std::fflush(stdout);
    if (PumpWhileRunning(process.hProcess, 20000)) {
      TerminateProcess(process.hProcess, 1);
      return 102;
    }
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    return owned ? static_cast<int>(code) : 103;
  }
  const bool child = HasPreviewChild(host);
  std::fflush(stdout);
  DestroyWindow(host);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    return 102;
  }
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  return child ? static_cast<int>(code) : 103;
}
