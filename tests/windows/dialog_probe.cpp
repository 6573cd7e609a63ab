// lum_dialog_probe.exe: what a dialog of another program shows now, asked of
// Windows itself, so that a test under Wine can wait for a control to change
// instead of sleeping and then looking.
//
//   lum_dialog_probe.exe TITLE CONTROL   "checked" or "unchecked": the check
//                                        box whose text is CONTROL in the
//                                        visible window titled TITLE
//   lum_dialog_probe.exe TITLE           "open" or "none": whether a visible
//                                        window is titled TITLE
//   lum_dialog_probe.exe --windows       the title of every visible top-level
//                                        window, one a line
//   lum_dialog_probe.exe --active        the title of the window that has the
//                                        activation (the foreground window)
//   lum_dialog_probe.exe --texts TITLE   the texts of the controls of every
//                                        visible window titled TITLE, one a
//                                        line, line breaks written as "\n"
//   lum_dialog_probe.exe --size TITLE FACE POINTS
//                                        "client WxH units X Y": the client
//                                        area of the visible window titled
//                                        TITLE, and the dialog base units of
//                                        font FACE at POINTS (what a template
//                                        with that font is laid out by)
//
// Exit code 0 with an answer; 1 when there is no such window (with CONTROL,
// --texts or --size), 2 when it has no such control or did not answer, 3
// for a wrong command line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

std::vector<HWND> VisibleWindows() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND window, LPARAM context) -> BOOL {
        if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else if (c != '\r') {
      line += c;
    }
  }
  return line;
}

int PrintTexts(const std::string& title) {
  bool any = false;
  for (HWND window : VisibleWindows()) {
    if (TextOf(window) != title) continue;
    any = true;
    EnumChildWindows(
        window,
        [](HWND control, LPARAM) -> BOOL {
          // Read through the control's own message, which an edit field
          // answers with all of its text.
          char text[8192] = "";
          DWORD_PTR length = 0;
          SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                              &length);
          if (text[0] != '\0') std::printf("%s\n", OneLine(text).c_str());
          return TRUE;
        },
        0);
  }
  return any ? 0 : 1;
}

// The dialog base units of a template font, as the dialog manager measures
// them: the average width of the 52 letters, rounded, and the font's height.
SIZE BaseUnits(const char* face, int points) {
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFontA(-MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                           FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, face);
  HGDIOBJ previous = SelectObject(screen, font);
  const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(screen, letters, 52, &extent);
  TEXTMETRICA metrics;
  GetTextMetricsA(screen, &metrics);
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return SIZE{(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

int PrintSize(const std::string& title, const char* face, int points) {
  const HWND window = VisibleWindowTitled(title);
  if (window == nullptr) return 1;
  RECT client;
  GetClientRect(window, &client);
  const SIZE units = BaseUnits(face, points);
  std::printf("client %ldx%ld units %ld %ld\n", client.right, client.bottom, units.cx, units.cy);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--windows") {
    for (HWND window : VisibleWindows()) std::printf("%s\n", TextOf(window).c_str());
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--active") {
    const HWND active = GetForegroundWindow();
    std::printf("%s\n", active != nullptr ? TextOf(active).c_str() : "");
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--texts") return PrintTexts(argv[2]);
  if (argc == 5 && std::string(argv[1]) == "--size") return PrintSize(argv[2], argv[3], std::atoi(argv[4]));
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
