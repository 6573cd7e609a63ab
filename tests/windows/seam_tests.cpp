// lum_seam_tests.exe: the Windows build's win16.h over the real API, run
// under Wine by seam.sh. Each failed check prints its case, the input, the
// expected and the actual value; the exit code is 1 when any failed.
#include <cstdio>
#include <cstring>
#include <string>

#include "resources/resource.h"
#include "win16.h"

namespace {

// Check alone raises this count, and main turns it into the closing line and the exit code. A
// failed check does not end the run, so the checks after it still report.
int failures = 0;

// Callers build all three texts even when the check passes. Where the actual value is not at hand
// they pass a fixed word such as "other", so a failure then tells only that the value was wrong.
void Check(bool ok, const std::string& what, const std::string& expected, const std::string& actual) {
  if (ok) return;
  ++failures;
  std::printf("FAIL %s: expected %s, got %s\n", what.c_str(), expected.c_str(), actual.c_str());
}

// Handles print as decimal numbers; a null one prints as "0", the text that the check for a window
// without a parent expects.
std::string Text(const void* p) { return std::to_string(reinterpret_cast<std::uintptr_t>(p)); }

// The parent decides the style: WS_CHILD needs one, while WS_POPUP makes a top-level window
// without it. "STATIC" is a system class, so nothing has to be registered, and without WS_VISIBLE
// the window stays hidden.
HWND MakeWindow(HWND parent) {
  return CreateWindowExA(0, "STATIC", "", (parent ? WS_CHILD : WS_POPUP), 0, 0, 10, 10, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// ---- The pseudo-random generator -------------------------------------------

void TestRandom() {
  // The standard's sample generator from seed 1, which is also the unseeded
  // sequence.
  const int expected[] = {16838, 5758, 10113, 17515, 31051};
  for (int i = 0; i < 5; ++i) {
    const int got = lum_rand();
    Check(got == expected[i], "lum_rand unseeded, result " + std::to_string(i), std::to_string(expected[i]),
          std::to_string(got));
  }
  lum_srand(1);
  // Seeding with 1 must bring the sequence back to its start, so after five draws the first value
  // comes again.
  Check(lum_rand() == 16838, "lum_rand after lum_srand(1)", "16838", "other");
  lum_srand(0);
  // Kept in a variable because the next line draws again. From seed 0 the state becomes 12345, and
  // 12345 / 65536 gives 0; the second draw gives 21468.
  const int zero = lum_rand();
  Check(zero == 0 && lum_rand() == 21468, "lum_rand after lum_srand(0)", "0, 21468", std::to_string(zero));
}

// ---- The modern command line -----------------------------------------------

void TestCommandLine() {
  HWND window = MakeWindow(nullptr);
  // Decimal, the form in which the lines below carry a window handle.
  const std::string h = std::to_string(reinterpret_cast<std::uintptr_t>(window));
  struct Case {
    std::string line;
    int mode;
    bool names_window;
  };
  // The letter may be of either case, with "/", "-" or nothing before it, and blanks or a colon
  // before the number. For p and c a missing or malformed number means table mode, and so does one
  // of 21 digits, too large for 64 bits. A bare "/a" stays password mode without a window, but "/a
  // x" does not.
  const Case cases[] = {
      {"/p " + h, LUM_PREVIEW_MODE, true},    {"-p " + h, LUM_PREVIEW_MODE, true},
      {"P " + h, LUM_PREVIEW_MODE, true},     {"/P:" + h, LUM_PREVIEW_MODE, true},
      {"/p  " + h + "  ", LUM_PREVIEW_MODE, true}, {"/c:" + h, LUM_SETTINGS_MODE, true},
      {"/C " + h, LUM_SETTINGS_MODE, true},   {"c:" + h, LUM_SETTINGS_MODE, true},
      {"/p 4294967295", LUM_PREVIEW_MODE, false},  // a number that names no window
      {"/p", LUM_TABLE_MODE, false},          {"/p ", LUM_TABLE_MODE, false},
      {"/p x", LUM_TABLE_MODE, false},        {"/p " + h + "x", LUM_TABLE_MODE, false},
      {"/p -" + h, LUM_TABLE_MODE, false},    {"/p 123456789012345678901", LUM_TABLE_MODE, false},
      {"/c", LUM_TABLE_MODE, false},          {"/c:", LUM_TABLE_MODE, false},
      {"/s", LUM_TABLE_MODE, false},          {"/s " + h, LUM_TABLE_MODE, false},
      {"", LUM_TABLE_MODE, false},            {"/pp " + h, LUM_TABLE_MODE, false},
      {"/a " + h, LUM_PASSWORD_MODE, true},   {"-A:" + h, LUM_PASSWORD_MODE, true},
      {"a " + h, LUM_PASSWORD_MODE, true},    {"/a", LUM_PASSWORD_MODE, false},
      {"/a  ", LUM_PASSWORD_MODE, false},     {"/a 4294967295", LUM_PASSWORD_MODE, false},
      {"/a x", LUM_TABLE_MODE, false},        {"/ab " + h, LUM_TABLE_MODE, false},
  };
  for (const Case& c : cases) {
    // Neither null nor a likely handle: a call that leaves the output untouched fails the window
    // check, even in the cases that expect null.
    HWND named = reinterpret_cast<HWND>(1);
    const int mode = LumModernCommandLine(c.line.c_str(), &named);
    Check(mode == c.mode, "LumModernCommandLine(\"" + c.line + "\") mode", std::to_string(c.mode),
          std::to_string(mode));
    HWND wanted = c.names_window ? window : nullptr;
    Check(named == wanted, "LumModernCommandLine(\"" + c.line + "\") window", Text(wanted), Text(named));
  }
  // With both pointers null the call must still return a mode, without writing through the second
  // one.
  Check(LumModernCommandLine(nullptr, nullptr) == LUM_TABLE_MODE, "LumModernCommandLine(NULL)", "table", "other");
  // Only now, since the lines above must name a window that still exists.
  DestroyWindow(window);
}

// ---- Window words, procedure instances, the pen extension ------------------

BOOL CALLBACK EndAtOnce(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    // Ends the dialog before it is shown. 7 becomes DialogBox's result and cannot be mistaken for
    // its failure values, 0 and -1.
    EndDialog(dialog, 7);
    return TRUE;
  }
  return FALSE;
}

// Shows how the result is widened: by sign it stays -1, whereas as an unsigned 32-bit value it
// would become 4294967295 in a 64-bit INT_PTR.
BOOL CALLBACK Minus(HWND, UINT, WPARAM, LPARAM) { return -1; }

void TestWindowsAndProcedures() {
  HWND parent = MakeWindow(nullptr);
  HWND child = MakeWindow(parent);
  // The word is read twice, here converted through an integer and below by a plain C cast; both
  // ways must yield the whole handle.
  const HWND read = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(GetWindowWord(child, GWW_HWNDPARENT)));
  Check(read == parent, "GetWindowWord(child, GWW_HWNDPARENT)", Text(parent), Text(read));
  const HWND cast = (HWND)GetWindowWord(child, GWW_HWNDPARENT);
  Check(cast == parent, "(HWND)GetWindowWord(child, GWW_HWNDPARENT)", Text(parent), Text(cast));
  const HWND none = (HWND)GetWindowWord(parent, GWW_HWNDPARENT);
  Check(none == nullptr, "GetWindowWord(top-level, GWW_HWNDPARENT)", "0", Text(none));
  // Windows destroys the child along with its parent.
  DestroyWindow(parent);

  FARPROC proc = reinterpret_cast<FARPROC>(EndAtOnce);
  Check(MakeProcInstance(proc, GetModuleHandleA(nullptr)) == proc, "MakeProcInstance", "the procedure", "other");
  FreeProcInstance(proc);

  Check(GetSystemMetrics(SM_PENWINDOWS) == 0, "GetSystemMetrics(SM_PENWINDOWS)", "0", "non-zero");
  Check(GetSystemMetrics(SM_CXSCREEN) > 0, "GetSystemMetrics(SM_CXSCREEN)", "> 0", "0");
  Check(GetProcAddress(nullptr, "RegisterPenApp") == nullptr, "GetProcAddress(no module)", "NULL", "an entry");

  // Dialog procedures of the BOOL form: one Win32 procedure each, the same
  // every time, with the result widened by its sign.
  const auto first = LumWin32DialogProc(EndAtOnce);
  Check(first != nullptr && first == LumWin32DialogProc(EndAtOnce), "LumWin32DialogProc twice", "the same", "other");
  // If both shared one procedure, the call below could reach EndAtOnce, which answers WM_NULL with
  // 0 and not -1.
  Check(LumWin32DialogProc(Minus) != first, "LumWin32DialogProc of another", "another", "the same");
  // Minus ignores its arguments, so it can be called without a dialog.
  const INT_PTR minus = LumWin32DialogProc(Minus)(nullptr, WM_NULL, 0, 0);
  Check(minus == -1, "the Win32 procedure's result for -1", "-1", std::to_string(minus));
  Check(LumWin32DialogProc(nullptr) == nullptr, "LumWin32DialogProc(NULL)", "NULL", "a procedure");
  // MakeProcInstance returns the address it was given, so this is EndAtOnce itself under another
  // type.
  const DLGPROC cast_proc = reinterpret_cast<DLGPROC>(MakeProcInstance(proc, GetModuleHandleA(nullptr)));
  const INT_PTR ended =
      DialogBox(GetModuleHandleA(nullptr), MAKEINTRESOURCE(DLG_INVALIDPASSWORD), nullptr, cast_proc);
  Check(ended == 7, "DialogBox ending itself with 7", "7", std::to_string(ended));
}

// ---- The message-filter hook -----------------------------------------------

int hookCalls = 0;
// Outside the test because CountingHook needs it to pass a call on.
HHOOK hookHandle = nullptr;

LRESULT CALLBACK CountingHook(int code, WPARAM wParam, LPARAM lParam) {
  ++hookCalls;
  // A non-zero result marks the message as taken. Other codes go on down the chain, but both kinds
  // have been counted by then.
  if (code == MSGF_DIALOGBOX) return 1;
  return DefHookProc(code, wParam, lParam, &hookHandle);
}

void TestHooks() {
  // The counts below run on from step to step and start from 0, so this test can run only once in
  // a process.
  hookHandle = SetWindowsHook(WH_MSGFILTER, CountingHook);
  Check(hookHandle != nullptr, "SetWindowsHook(WH_MSGFILTER)", "a hook", "NULL");
  MSG msg = {};
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_F1;
  const BOOL taken = CallMsgFilter(&msg, MSGF_DIALOGBOX);
  Check(hookCalls == 1 && taken, "CallMsgFilter(MSGF_DIALOGBOX) with the hook", "called once, taken",
        std::to_string(hookCalls) + " calls, taken " + std::to_string(taken));
  const BOOL passed = CallMsgFilter(&msg, MSGF_MENU);
  Check(hookCalls == 2 && !passed, "CallMsgFilter(MSGF_MENU) passed on", "called, not taken",
        std::to_string(hookCalls) + " calls, taken " + std::to_string(passed));
  Check(UnhookWindowsHook(WH_MSGFILTER, CountingHook), "UnhookWindowsHook", "TRUE", "FALSE");
  // The hook would take this code if it were still installed, so a count that stays at 2 proves
  // its removal.
  CallMsgFilter(&msg, MSGF_DIALOGBOX);
  Check(hookCalls == 2, "CallMsgFilter after UnhookWindowsHook", "not called", "called");
  Check(!UnhookWindowsHook(WH_MSGFILTER, CountingHook), "UnhookWindowsHook again", "FALSE", "TRUE");
}

// ---- Loaded resources ------------------------------------------------------

void TestResources() {
  HINSTANCE self = GetModuleHandleA(nullptr);
  HRSRC found = FindResource(self, "earth", RT_BITMAP);
  Check(found != nullptr, "FindResource(earth)", "found", "NULL");
  if (found == nullptr) return;
  const DWORD size = SizeofResource(self, found);
  HGLOBAL loaded = LoadResource(self, found);
  // The second load adds a use to the same block, which is why two FreeResource calls follow.
  Check(loaded != nullptr && LoadResource(self, found) == loaded, "LoadResource twice", "the same block", "other");
  BYTE* bytes = static_cast<BYTE*>(LockResource(loaded));
  // At least the size, since a global block may be larger than was asked for.
  Check(bytes != nullptr && GlobalSize(loaded) >= size, "LockResource", "the whole resource", "less");
  if (bytes == nullptr) return;
  // The last byte also shows that the copy reaches to its end. XOR with 0xFF changes any value,
  // 0x00 to 0xFF for example, so the change can always be told from the original.
  const BYTE original = bytes[size - 1];
  bytes[size - 1] = static_cast<BYTE>(original ^ 0xFF);  // must not fault: the copy is writable
  GlobalUnlock(loaded);
  // FreeResource returns FALSE for success.
  Check(!FreeResource(loaded), "FreeResource, first of two uses", "FALSE", "TRUE");
  BYTE* again = static_cast<BYTE*>(LockResource(loaded));
  Check(again != nullptr && again[size - 1] == static_cast<BYTE>(original ^ 0xFF), "the copy after one FreeResource",
        "kept with the change", "gone");
  GlobalUnlock(loaded);
  Check(!FreeResource(loaded), "FreeResource, last use", "FALSE", "TRUE");
  // No use is left, so this must read the resource from the module again; the original last byte
  // proves it.
  HGLOBAL fresh = LoadResource(self, found);
  const BYTE* reloaded = static_cast<const BYTE*>(LockResource(fresh));
  Check(reloaded != nullptr && reloaded[size - 1] == original, "LoadResource after the last FreeResource",
        "a fresh copy of the original", "the changed one");
  GlobalUnlock(fresh);
  FreeResource(fresh);
  Check(LoadResource(self, nullptr) == nullptr, "LoadResource(NULL)", "NULL", "a block");
}

}  // namespace

// ---- The monitors ------------------------------------------------------------

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

void TestMonitors() {
  RECT screen[16] = {};
  const int count = LumGetMonitorRects(nullptr, screen, 16);
  Check(count >= 1 && count == GetSystemMetrics(SM_CMONITORS), "LumGetMonitorRects count",
        std::to_string(GetSystemMetrics(SM_CMONITORS)), std::to_string(count));
  MONITORINFO primary = {};
  // GetMonitorInfoA fails unless the size is set first.
  primary.cbSize = sizeof primary;
  // The primary monitor's top left corner is the origin of screen coordinates, so this point finds
  // it.
  GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &primary);
  Check(EqualRect(&screen[0], &primary.rcMonitor) != FALSE, "LumGetMonitorRects first, in screen coordinates",
        RectText(primary.rcMonitor), RectText(screen[0]));
  // A window over the whole virtual screen, as the saver's: its monitors
  // are its client area's parts, the primary's at the primary's place.
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, x, y, GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr, nullptr, GetModuleHandleA(nullptr),
                                nullptr);
  RECT inWindow[16] = {};
  const int windowCount = LumGetMonitorRects(window, inWindow, 16);
  Check(windowCount == count, "LumGetMonitorRects of the window, count", std::to_string(count),
        std::to_string(windowCount));
  // A popup without a border has its client origin at (x, y). With a monitor to the left of the
  // primary, x = -1920, and a primary from 0 to 1920 must come out as 1920 to 3840.
  const RECT expected = {screen[0].left - x, screen[0].top - y, screen[0].right - x, screen[0].bottom - y};
  Check(EqualRect(&inWindow[0], &expected) != FALSE, "LumGetMonitorRects of the window, first", RectText(expected),
        RectText(inWindow[0]));
  // The count does not depend on the room given, so a caller can ask for it before providing an
  // array.
  Check(LumGetMonitorRects(nullptr, nullptr, 0) == count, "LumGetMonitorRects with no room", std::to_string(count),
        "other");
  DestroyWindow(window);
}

int main() {
  TestRandom();  // first, for the unseeded sequence
  TestCommandLine();
  TestWindowsAndProcedures();
  TestHooks();
  TestResources();
  TestMonitors();
  std::printf("%s\n", failures == 0 ? "all seam checks passed" : "some seam checks failed");
  return failures == 0 ? 0 : 1;
}
