// Message boxes: a modal dialog made on the spot in the system font, with
// the icon that the type asks for, the text wrapped to at most five eighths
// of the screen, and a row of buttons under it, centred on the screen.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/user/dialog.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

// The text is a string literal from buttons_of, so the bare pointer stays good and nothing has to
// free it.
struct BoxButton {
  WORD id;
  const char* text;
};

// What a message box is laid out from: its text, its buttons in order, its
// icon and the button that Escape stands for.
struct MessageBoxLayout {
  std::string text;
  std::vector<BoxButton> buttons;
  LPCSTR icon = nullptr;
  WORD escape_id = 0;  // what Escape and Close answer; 0 when they do nothing
};

// Cast to short for the dialog calls these become -2 and -1, and neither equals a button's id,
// which the WM_COMMAND search relies on.
constexpr WORD kIconId = 0xFFFE;
constexpr WORD kTextId = 0xFFFF;

std::vector<BoxButton> buttons_of(UINT type) {
  // Only the low four bits pick the buttons; a value not listed here falls back to a lone OK.
  switch (type & 0x0F) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
  }
}

LPCSTR icon_of(UINT type) {
  // The next four bits pick the icon on their own, so MB_YESNO | MB_ICONQUESTION gives Yes and No
  // here with the question mark. No match means no icon item is made at all.
  switch (type & 0xF0) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

// A box with only OK answers Escape with OK; one with Cancel with Cancel.
WORD escape_of(const std::vector<BoxButton>& buttons) {
  for (const BoxButton& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  // Yes/No and Abort/Retry/Ignore have no neutral answer, so they get 0 and the user has to press
  // a button.
  return buttons.size() == 1 && buttons[0].id == IDOK ? static_cast<WORD>(IDOK) : static_cast<WORD>(0);
}

// Links a box to its layout from WM_INITDIALOG to WM_DESTROY. The layouts belong to MessageBox
// calls still in progress; the map only points at them, and boxes open at the same time each have
// their own entry.
std::map<HWND, const MessageBoxLayout*>& open_boxes() {
  static std::map<HWND, const MessageBoxLayout*> boxes;
  return boxes;
}

DialogTemplate template_of(const MessageBoxLayout& layout, LPCSTR caption) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
  // Only a null caption becomes "Error"; an empty one stays empty.
  t.caption = caption != nullptr ? caption : "Error";
  // Places and sizes are set in pixels once the box exists.
  if (layout.icon != nullptr) {
    DialogItemTemplate icon;
    icon.style = WS_CHILD | WS_VISIBLE | SS_ICON;
    icon.id = kIconId;
    icon.class_number = 0x82;
    icon.class_name = "Static";
    t.items.push_back(icon);
  }
  DialogItemTemplate text;
  // SS_NOPREFIX shows an '&' in the text as it is, in step with DT_NOPREFIX when lay_out measures
  // it.
  text.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
  text.id = kTextId;
  text.class_number = 0x82;
  text.class_name = "Static";
  text.text.text = layout.text;
  t.items.push_back(text);
  bool first = true;
  for (const BoxButton& b : layout.buttons) {
    DialogItemTemplate button;
    // The first button is the default one and opens the group that the others belong to.
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (first ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON);
    button.id = b.id;
    button.class_number = 0x80;
    button.class_name = "Button";
    button.text.text = b.text;
    t.items.push_back(button);
    first = false;
  }
  return t;
}

void place(HWND control, LONG x, LONG y, LONG width, LONG height) {
  if (control != nullptr) MoveWindow(control, x, y, width, height, FALSE);
}

// Measures the text and labels in the system font, then places the controls and sizes the box
// round them. With characters 8 wide and 16 high, two short buttons are 72 by 26 with a gap of 16,
// a row of 160. A one-line text 100 wide without an icon needs 132 with margins, the row 192, so
// the client area is 192 wide, the row starts at x = 16, and the height is 48 + 26 + 12 = 86.
void lay_out(HWND box, const MessageBoxLayout& layout) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const LONG unit_x = std::max<LONG>(1, tm.tmAveCharWidth);
  const LONG line = tm.tmHeight;
  const LONG margin = line;
  const LONG icon_size = GetSystemMetrics(SM_CXICON);
  RECT text{0, 0, GetSystemMetrics(SM_CXSCREEN) * 5 / 8, 0};
  // DT_CALCRECT draws nothing; it only fits the rectangle to the wrapped text, which sets the text
  // control's size below.
  DrawText(dc, layout.text.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS);
  // Buttons share one width: that of the widest label plus padding, but at least nine average
  // characters.
  LONG button_width = unit_x * 9;
  for (const BoxButton& b : layout.buttons) {
    SIZE s{0, 0};
    GetTextExtentPoint(dc, b.text, static_cast<int>(std::string(b.text).size()), &s);
    button_width = std::max(button_width, s.cx + unit_x * 2);
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);

  const LONG text_width = text.right - text.left;
  // An empty text still takes up one line.
  const LONG text_height = std::max(text.bottom - text.top, line);
  const LONG button_height = line * 3 / 2 + 2;
  const LONG button_gap = unit_x * 2;
  const auto count = static_cast<LONG>(layout.buttons.size());
  const LONG row_width = count * button_width + (count - 1) * button_gap;

  const bool has_icon = layout.icon != nullptr;
  const LONG content_height = has_icon ? std::max(icon_size, text_height) : text_height;
  const LONG text_x = margin + (has_icon ? icon_size + margin : 0);
  // Whichever of icon and text is shorter is centred against the taller one.
  const LONG text_y = margin + (content_height - text_height) / 2;
  const LONG client_width = std::max(text_x + text_width + margin, row_width + 2 * margin);
  const LONG row_y = margin + content_height + margin;
  const LONG client_height = row_y + button_height + margin * 3 / 4;

  if (has_icon) place(GetDlgItem(box, static_cast<short>(kIconId)), margin, margin + (content_height - icon_size) / 2, icon_size, icon_size);
  place(GetDlgItem(box, static_cast<short>(kTextId)), text_x, text_y, text_width, text_height);
  LONG x = (client_width - row_width) / 2;
  for (const BoxButton& b : layout.buttons) {
    place(GetDlgItem(box, b.id), x, row_y, button_width, button_height);
    x += button_width + button_gap;
  }

  RECT frame{0, 0, client_width, client_height};
  // The sizes so far are for the client area; the box's own styles decide how much frame and
  // caption to add before it is centred.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLong(box, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(box, GWL_EXSTYLE)));
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  MoveWindow(box, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width,
             height, FALSE);
}

BOOL CALLBACK message_box_proc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* layout = reinterpret_cast<const MessageBoxLayout*>(lParam);
      // Recorded so that WM_COMMAND, which does not carry the layout, can find it again.
      open_boxes()[box] = layout;
      if (layout->icon != nullptr)
        SendDlgItemMessage(box, static_cast<short>(kIconId), STM_SETICON,
                           reinterpret_cast<WPARAM>(LoadIcon(nullptr, layout->icon)), 0);
      lay_out(box, *layout);
      if (layout->escape_id == 0) EnableMenuItem(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
      return TRUE;
    }
    case WM_COMMAND: {
      auto it = open_boxes().find(box);
      if (it == open_boxes().end()) return FALSE;
      const MessageBoxLayout& layout = *it->second;
      WORD id = LOWORD(wParam);
      // Escape and Close come in as IDCANCEL. In a box with only OK that turns into IDOK; in a
      // Yes/No box it turns into 0, which matches no button, so the box stays open.
      if (id == IDCANCEL) id = layout.escape_id;
      for (const BoxButton& b : layout.buttons) {
        if (b.id == id) {
          EndDialog(box, id);
          return TRUE;
        }
      }
      return TRUE;
    }
    case WM_DESTROY:
      // The layout goes away when MessageBox returns, so its pointer must not outlive the window.
      open_boxes().erase(box);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

}  // namespace lum::platform::user

using namespace lum::platform::user;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  MessageBoxLayout layout;
  layout.text = text != nullptr ? text : "";
  layout.buttons = buttons_of(type);
  layout.icon = icon_of(type);
  layout.escape_id = escape_of(layout.buttons);
  // A child window given as owner stands for its whole top-level window, since the modal loop
  // disables the owner it is given.
  if (owner != nullptr) owner = top_level_of(owner);
  const lum::platform::DialogTemplate t = template_of(layout, caption);
  // The box gets the address of the local layout. That holds because run_modal_dialog destroys the
  // box before it returns.
  HWND box = create_dialog(nullptr, t, owner, message_box_proc, reinterpret_cast<LPARAM>(&layout), true);
  // No button has the id 0, so a caller can tell failure from an answer.
  if (box == nullptr) return 0;
  return run_modal_dialog(box, owner, MSGF_MESSAGEBOX);
}
