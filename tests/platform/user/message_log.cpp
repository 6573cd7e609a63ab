/*
 * Gives tests a window class whose procedure writes each message into a shared log before
 * answering it. A test registers the class, creates windows of it and then reads the log; the
 * procedure offers every message first to the log's handler, if one is set, and then to
 * DefWindowProc. The log is one static for the process, so a test has to reset it to be free of
 * earlier entries. The naming functions turn message numbers into text for failure output.
 */
#include "message_log.h"

#include <map>

namespace lum::test {

namespace {

LRESULT CALLBACK logging_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MessageLog& log = message_log();
  // Written down before the message is answered, so messages sent while answering it, by the
  // handler or by DefWindowProc, stand after the one that caused them.
  log.entries.push_back(LoggedMessage{hwnd, message, wParam, lParam});
  LRESULT result = 0;
  // The handler's result counts when it returns true; otherwise it is dropped and DefWindowProc
  // answers.
  if (log.handler && log.handler(hwnd, message, wParam, lParam, result)) return result;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

MessageLog& message_log() {
  // Made on first use and kept until the process ends, so the window procedure and the tests see
  // the same object.
  static MessageLog log;
  return log;
}

void register_logging_class(const char* name, UINT style, HBRUSH background) {
  WNDCLASS wc{};
  wc.style = style;
  wc.lpfnWndProc = logging_proc;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

HWND create_logging_window(const char* class_name, DWORD style, DWORD ex_style, int x, int y, int w, int h,
                           HWND parent) {
  return CreateWindowEx(ex_style, class_name, "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

std::string message_name(UINT m) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "WM_CREATE"},         {WM_DESTROY, "WM_DESTROY"},
      {WM_MOVE, "WM_MOVE"},             {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"},     {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},   {WM_PAINT, "WM_PAINT"},
      {WM_CLOSE, "WM_CLOSE"},           {WM_QUIT, "WM_QUIT"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_SETCURSOR, "WM_SETCURSOR"},
      {WM_NCCREATE, "WM_NCCREATE"},     {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCHITTEST, "WM_NCHITTEST"},   {WM_NCPAINT, "WM_NCPAINT"},
      {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},           {WM_CHAR, "WM_CHAR"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_SYSCHAR, "WM_SYSCHAR"},       {WM_TIMER, "WM_TIMER"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_COMMAND, "WM_COMMAND"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},   {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},   {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"}, {WM_MBUTTONUP, "WM_MBUTTONUP"},
      {WM_USER, "WM_USER"},             {WM_USER + 1, "WM_USER+1"},
      {WM_USER + 2, "WM_USER+2"},
  };
  auto it = names.find(m);
  if (it != names.end()) return it->second;
  char buf[16];
  // Numbers without a name appear in hex: WM_USER + 3 gives "0x0403". The longest text is ten
  // characters and the end mark, which fits the buffer.
  std::snprintf(buf, sizeof buf, "0x%04X", m);
  return buf;
}

std::string message_names(const std::vector<UINT>& messages) {
  std::string out;
  for (UINT m : messages) {
    if (!out.empty()) out += ", ";
    out += message_name(m);
  }
  return "[" + out + "]";
}

}  // namespace lum::test
