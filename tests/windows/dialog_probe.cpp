// lum_dialog_probe.exe: what a dialog of another program shows now, asked of
// Windows itself, so that a test under Wine can wait for a control to change
// instead of sleeping and then looking.
//
//   lum_dialog_probe.exe TITLE CONTROL   "checked" or "unchecked": the check
//                                        box whose text is CONTROL in the
//                                        visible window titled TITLE
//   lum_dialog_probe.exe TITLE           "open" or "none": whether a visible
//                                        window is titled TITLE
//
// Exit code 0 with an answer; 1 when there is no such window (with CONTROL),
// 2 when it has no such control or did not answer, 3 for a wrong command
// line.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string TextOf(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

struct Search {
  std::string text;
  HWND found;
};

HWND VisibleWindowTitled(const std::string& title) {
  Search search{title, nullptr};
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        if (!IsWindowVisible(window) || TextOf(window) != s->text) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND ControlWithText(HWND dialog, const std::string& text) {
  Search search{text, nullptr};
  EnumChildWindows(
      dialog,
      [](HWND control, LPARAM context) -> BOOL {
        auto* s = reinterpret_cast<Search*>(context);
        if (TextOf(control) != s->text) return TRUE;
        s->found = control;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: lum_dialog_probe TITLE [CONTROL]\n");
    return 3;
  }
  const HWND window = VisibleWindowTitled(argv[1]);
  if (argc == 2) {
    std::printf("%s\n", window != nullptr ? "open" : "none");
    return 0;
  }
  if (window == nullptr) {
    std::fprintf(stderr, "no visible window \"%s\"\n", argv[1]);
    return 1;
  }
  const HWND control = ControlWithText(window, argv[2]);
  // The dialog answers between two of its own messages; one that hangs is
  // not waited on for long.
  DWORD_PTR state = 0;
  if (control == nullptr ||
      !SendMessageTimeoutA(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state)) {
    std::fprintf(stderr, "no control \"%s\" that answers in \"%s\"\n", argv[2], argv[1]);
    return 2;
  }
  std::printf("%s\n", state == BST_CHECKED ? "checked" : "unchecked");
  return 0;
}
