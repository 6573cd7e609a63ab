// The window manager's records: window classes and windows, their handles,
// the tree of parents and children and the stacking order.
//
// Handles are small numbers (they fit the 16-bit words of GetWindowWord)
// that are not reused while the process runs, so a stale handle finds
// nothing. Code that sends a message must look a window up again afterwards:
// the receiver may have destroyed it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/user/region.h"
#include "win16.h"

namespace lum::platform::user {

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int class_extra = 0;
  int window_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  bool system = false;  // the platform's own classes (dialog, static, ...) survive unregistering
  int windows = 0;      // windows alive of this class
};

// Screen pixels saved under a window of a CS_SAVEBITS class.
struct SavedBits {
  RECT area{};
  HDC memory_dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous_bitmap = nullptr;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* window_class = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = nullptr;  // for children
  HWND owner = nullptr;   // for popups
  WORD id = 0;            // the control id of a child
  HINSTANCE instance = nullptr;
  std::string text;
  RECT window_rect{};  // screen coordinates
  RECT client_rect{};  // screen coordinates
  std::vector<BYTE> extra;
  std::vector<HWND> children;  // stacking order, top first (creation order)

  Region update;             // screen coordinates, within the client area
  bool erase_pending = false;
  bool frame_pending = false;
  bool active_look = false;  // the frame as drawn: active or inactive
  bool created = false;      // WM_CREATE has returned
  bool destroying = false;
  std::optional<SavedBits> saved_bits;
  std::shared_ptr<void> control;  // the state of a control or dialog, made by its class
};


// ---- Classes --------------------------------------------------------------
WindowClass* find_class(const char* name);  // names compared ignoring case; atoms as MAKEINTATOM
ATOM register_class(const WNDCLASS& wc, bool system);
bool unregister_class(const char* name);

// ---- Windows --------------------------------------------------------------
Window* find_window(HWND hwnd);
Window& add_window(std::unique_ptr<Window> w);  // assigns the handle
void remove_window(HWND hwnd);
std::vector<HWND> all_windows();  // every live window, top-level order first then children

// Top-level windows, top of the stack first.
const std::vector<HWND>& top_levels();
void insert_in_stack(HWND hwnd);   // at the top of its band (topmost or not) / of its siblings
void remove_from_stack(HWND hwnd);

bool is_child(const Window& w);
HWND top_level_of(HWND hwnd);
// The window and every descendant, parents before their children.
std::vector<HWND> window_and_descendants(HWND hwnd);
// Visible here and in every ancestor.
bool is_shown(HWND hwnd);
bool is_topmost(const Window& w);

// The state a control class keeps per window, made on first use.
template <class T>
T* control_state(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return nullptr;
  if (!w->control) w->control = std::make_shared<T>();
  return static_cast<T*>(w->control.get());
}

// Drops every window and class (between tests).
void reset_windows();

}  // namespace lum::platform::user
