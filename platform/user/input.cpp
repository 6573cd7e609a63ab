#include "platform/user/input.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "platform/backend/backend.h"
#include "platform/user/activation.h"
#include "platform/user/cursor.h"
#include "platform/user/message_queue.h"
#include "platform/user/monitors.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

// The press that the next one is compared with; valid is cleared once a double click has used it
// up.
struct LastClick {
  HWND hwnd = nullptr;
  UINT message = 0;  // the button-down message of the last press
  std::uint64_t time = 0;
  POINT at{0, 0};
  bool valid = false;
};

struct InputState {
  std::array<BYTE, 256> keys{};  // bit 7: down; bit 0: toggled
  LastClick last_click;
};

InputState& input() {
  static InputState s;
  return s;
}

bool key_down(int vk) { return (input().keys[static_cast<std::size_t>(vk & 0xFF)] & 0x80) != 0; }

WPARAM mouse_key_state() {
  WPARAM state = 0;
  if (key_down(VK_LBUTTON)) state |= MK_LBUTTON;
  if (key_down(VK_RBUTTON)) state |= MK_RBUTTON;
  if (key_down(VK_MBUTTON)) state |= MK_MBUTTON;
  if (key_down(VK_SHIFT)) state |= MK_SHIFT;
  if (key_down(VK_CONTROL)) state |= MK_CONTROL;
  return state;
}

// The deepest shown, enabled window under the point that does not let the
// mouse through (HTTRANSPARENT), with the hit-test code it gave.
HWND window_at(POINT p, LRESULT& hit) {
  for (HWND top : top_levels()) {
    const Window* w = find_window(top);
    // The first shown top-level window in the list that contains the point decides; later ones are
    // not tried, even when the result is null.
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || !contains(w->window_rect, p)) continue;
    HWND found = top;
    for (;;) {
      const Window* f = find_window(found);
      // Children are searched only inside the client area; a point on the frame belongs to the
      // window itself.
      if (f == nullptr || !contains(f->client_rect, p)) break;
      HWND deeper = nullptr;
      for (HWND c : f->children) {
        const Window* child = find_window(c);
        if (child == nullptr || (child->style & WS_VISIBLE) == 0 || !contains(child->window_rect, p))
          continue;
        if ((child->style & WS_DISABLED) != 0) break;  // the parent gets nothing either
        const LRESULT code = SendMessage(c, WM_NCHITTEST, 0, MAKELONG(p.x, p.y));
        // A transparent child passes the point on to its next sibling.
        if (code == HTTRANSPARENT) continue;
        deeper = c;
        break;
      }
      if (deeper == nullptr) break;
      found = deeper;
    }
    hit = SendMessage(found, WM_NCHITTEST, 0, MAKELONG(p.x, p.y));
    // Looked up again, because the window's own procedure has just run and may have destroyed it.
    const Window* f = find_window(found);
    if (f == nullptr || (f->style & WS_DISABLED) != 0) return nullptr;
    return found;
  }
  return nullptr;
}

UINT down_message(InputEvent::Button b) {
  switch (b) {
    case InputEvent::Button::Right: return WM_RBUTTONDOWN;
    case InputEvent::Button::Middle: return WM_MBUTTONDOWN;
    default: return WM_LBUTTONDOWN;
  }
}

int button_key(InputEvent::Button b) {
  switch (b) {
    case InputEvent::Button::Right: return VK_RBUTTON;
    case InputEvent::Button::Middle: return VK_MBUTTON;
    default: return VK_LBUTTON;
  }
}

// A window's frame hears double-clicks whatever its class; its client area
// only with CS_DBLCLKS.
bool is_double_click(HWND target, LRESULT hit, UINT down, POINT at, std::uint64_t now) {
  LastClick& last = input().last_click;
  const Window* w = find_window(target);
  const bool wants = w != nullptr && w->window_class != nullptr &&
                     (hit != HTCLIENT || (w->window_class->style & CS_DBLCLKS) != 0);
  const bool pair = wants && last.valid && last.hwnd == target && last.message == down &&
                    now - last.time <= GetDoubleClickTime() &&
                    std::abs(at.x - last.at.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                    std::abs(at.y - last.at.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  if (pair) {
    last.valid = false;  // a third press starts over
  } else {
    last = LastClick{target, down, now, at, true};
  }
  return pair;
}

void queue_mouse(UINT client_message, UINT nc_offset, HWND target, LRESULT hit, POINT at) {
  const Window* w = find_window(target);
  if (w == nullptr) return;
  // A window that holds the capture gets client coordinates even for points outside its client
  // area, so they can be negative.
  if (hit == HTCLIENT || GetCapture() == target) {
    const LPARAM where = MAKELONG(at.x - w->client_rect.left, at.y - w->client_rect.top);
    queue_input_message(stamped(target, client_message, mouse_key_state(), where));
  } else {
    // The same message about the frame: WM_NC... with the hit-test code and screen coordinates.
    queue_input_message(stamped(target, client_message - nc_offset, static_cast<WPARAM>(hit), MAKELONG(at.x, at.y)));
  }
}

// This is 0x200 - 0xA0 = 0x160, and the button messages lie the same distance apart:
// WM_LBUTTONDOWN, 0x201, becomes WM_NCLBUTTONDOWN, 0xA1.
constexpr UINT kNcOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

void mouse_event(const InputEvent& e) {
  const bool moved = track_pointer(e.position);
  const POINT at = cursor_position();
  LRESULT hit = HTCLIENT;
  HWND target = GetCapture();
  if (target == nullptr) target = window_at(at, hit);
  if (e.kind == InputEvent::Kind::MouseMove && !moved) return;
  if (e.kind != InputEvent::Kind::MouseMove) {
    BYTE& k = input().keys[static_cast<std::size_t>(button_key(e.button))];
    if (e.kind == InputEvent::Kind::ButtonDown) {
      k = static_cast<BYTE>((k | 0x80) ^ 0x01);
    } else {
      k = static_cast<BYTE>(k & ~0x80);
    }
  }
  if (target == nullptr) return;
  if (GetCapture() == nullptr) {
    const UINT mouse_message = e.kind == InputEvent::Kind::MouseMove   ? WM_MOUSEMOVE
                               : e.kind == InputEvent::Kind::ButtonDown ? down_message(e.button)
                                                                        : down_message(e.button) + 1;
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELONG(hit, mouse_message));
  }
  switch (e.kind) {
    case InputEvent::Kind::MouseMove:
      queue_mouse(WM_MOUSEMOVE, kNcOffset, target, hit, at);
      break;
    case InputEvent::Kind::ButtonDown: {
      const UINT down = down_message(e.button);
      const std::uint64_t now = current_backend().read_tick_ms();
      const bool dbl = is_double_click(target, hit, down, at, now);
      // A press on a window of an inactive top-level window activates it
      // first, unless the window says not to (a menu).
      const HWND top = top_level_of(target);
      if (top != GetActiveWindow()) {
        const LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELONG(hit, down));
        if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT && find_window(target) != nullptr)
          activate(target, WA_CLICKACTIVE);
      }
      if (find_window(target) != nullptr) queue_mouse(dbl ? down + 2 : down, kNcOffset, target, hit, at);
      break;
    }
    case InputEvent::Kind::ButtonUp:
      queue_mouse(down_message(e.button) + 1, kNcOffset, target, hit, at);
      break;
    default:
      break;
  }
}

// A key's bit 25 (left unused by the keyboard) marks a key whose character
// the code page lacks: it follows as WM_UNICHAR, and none is derived.
constexpr LPARAM kForeignCharacterBit = LPARAM{1} << 25;

// A first press gives 1, an auto-repeat 0x40000001 and the release of a held key 0xC0000001.
LPARAM key_lparam(bool up, bool was_down, bool alt) {
  DWORD l = 1;  // repeat count
  if (alt) l |= 1UL << 29;
  if (was_down) l |= 1UL << 30;
  if (up) l |= 1UL << 31;
  return static_cast<LPARAM>(l);
}

void key_event(const InputEvent& e) {
  const int vk = e.virtual_key & 0xFF;
  BYTE& k = input().keys[static_cast<std::size_t>(vk)];
  const bool was_down = (k & 0x80) != 0;
  const bool up = e.kind == InputEvent::Kind::KeyUp;
  if (up) {
    k = static_cast<BYTE>(k & ~0x80);
  } else {
    // The toggle bit flips on the first press only; otherwise the auto-repeat of a held Caps Lock
    // would switch it back and forth.
    k = static_cast<BYTE>(was_down ? (k | 0x80) : ((k | 0x80) ^ 0x01));
  }
  // The release of Alt has already cleared its bit in the table, so vk is tested as well and the
  // release still goes out as WM_SYSKEYUP.
  const bool alt = vk == VK_MENU || key_down(VK_MENU);
  HWND target = GetFocus();
  // Without a focus the active window hears the keys, as system keys.
  const bool system = target == nullptr || alt || vk == VK_F10;
  // Has to follow the choice of `system`, which depends on the focus being missing.
  if (target == nullptr) target = GetActiveWindow();
  if (target == nullptr) return;
  const UINT message = system ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
  LPARAM l = key_lparam(up, was_down, alt);
  // The typed character rides in the scan-code byte's place for TranslateMessage.
  l |= static_cast<LPARAM>(static_cast<DWORD>(e.character) << 16);
  if (!up && e.foreign_character != 0) l |= kForeignCharacterBit;
  queue_input_message(stamped(target, message, static_cast<WPARAM>(vk), l));
  // A character the code page lacks goes to the focus as itself, so that an
  // edit field can refuse it aloud; no WM_CHAR could carry it.
  if (!up && e.foreign_character != 0 && !system) {
    queue_input_message(stamped(target, WM_UNICHAR, static_cast<WPARAM>(e.foreign_character), 0));
  }
}

}  // namespace

void poll_input() {
  Backend& backend = current_backend();
  while (!input_waiting()) {
    std::optional<InputEvent> e = backend.read_input();
    if (!e) break;
    switch (e->kind) {
      case InputEvent::Kind::KeyDown:
      case InputEvent::Kind::KeyUp:
        key_event(*e);
        break;
      case InputEvent::Kind::FocusLost:
      case InputEvent::Kind::FocusGained:
        follow_desktop_focus(e->kind == InputEvent::Kind::FocusGained);
        break;
      case InputEvent::Kind::MonitorsChanged:
        tell_monitors_changed();
        break;
      default:
        mouse_event(*e);
        break;
    }
  }
}

void reset_input() { input() = InputState{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

SHORT GetKeyState(int virtual_key) {
  const BYTE k = input().keys[static_cast<std::size_t>(virtual_key & 0xFF)];
  SHORT state = static_cast<SHORT>(k & 0x01);
  // Bit 15 makes the SHORT negative, which is what callers test with < 0.
  if ((k & 0x80) != 0) state = static_cast<SHORT>(state | static_cast<SHORT>(0x8000));
  return state;
}

namespace {

// The character a key types on a United States layout when the backend
// did not say.
unsigned char character_of_key(int vk, bool shift, bool caps) {
  if (vk >= 'A' && vk <= 'Z') {
    // Shift and Caps Lock cancel each other: with both on, the A key types a small a.
    const bool upper = shift != caps;
    return static_cast<unsigned char>(upper ? vk : std::tolower(vk));
  }
  if (vk >= '0' && vk <= '9') {
    // Indexed by the digit, so Shift with 2 takes element 2, '@'. Caps Lock has no effect on
    // digits.
    static const char shifted[] = ")!@#$%^&*(";
    return static_cast<unsigned char>(shift ? shifted[vk - '0'] : vk);
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<unsigned char>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return 0;
  }
}

}  // namespace

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  const int vk = static_cast<int>(msg->wParam);
  // Must come before the fallback below: a character byte of 0 would otherwise make the key type
  // its United States character.
  if ((msg->lParam & kForeignCharacterBit) != 0) return FALSE;
  unsigned char c = static_cast<unsigned char>((static_cast<DWORD>(msg->lParam) >> 16) & 0xFF);
  if (c == 0) c = character_of_key(vk, GetKeyState(VK_SHIFT) < 0, (GetKeyState(VK_CAPITAL) & 1) != 0);
  if (c == 0) return FALSE;
  // Control with a letter types the control character of that letter.
  if (GetKeyState(VK_CONTROL) < 0 && vk >= 'A' && vk <= 'Z') c = static_cast<unsigned char>(vk - 'A' + 1);
  const UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // Posted rather than sent, so the character is handled after the key message being translated.
  // Control and system keys pass here too, the latter as WM_SYSCHAR.
  PostMessage(msg->hwnd, message, c, msg->lParam);
  return TRUE;
}
