/*
 * Holds the registry of window classes and windows that the rest of the window manager works on.
 * add_window gives a record its handle, and insert_in_stack then links it into the top-level stack
 * or its parent's list of children. The tree walks start from those links, so a window not yet
 * inserted is missing from all_windows. On the way out, remove_from_stack must come before
 * remove_window, because it needs the record to tell a child from a top-level window.
 */
#include "platform/user/window.h"

#include <algorithm>
#include <cctype>

#include "platform/kernel/memory/handle_table.h"

namespace lum::platform::user {

namespace {

// Classes are held by pointer, so a WindowClass address stays valid when the list grows.
struct Registry {
  std::vector<std::unique_ptr<WindowClass>> classes;
  // Handles are even numbers below 0x10000, so that they fit a word; after
  // a wrap the free ones are taken again.
  HandleTable<HWND, std::unique_ptr<Window>> windows{0x0100, 2, 0xFFFE};
  std::vector<HWND> stack;
};

Registry& registry() {
  static Registry r;
  return r;
}

// A value that fits 16 bits is an atom, not an address. Null counts as an atom too, so callers
// that treat null differently test for it first.
bool is_atom(const char* name) { return reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF; }

bool same_name(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; b[i] != '\0'; ++i) {
    if (i >= a.size()) return false;
    // The cast is needed because toupper is undefined for negative char values.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  // Catches a stored name that is longer than the one sought, such as "EditBox" against "Edit".
  return i == a.size();
}

// Class atoms are the classes' places in the list, offset so that they do
// not meet the platform's predefined atoms.
constexpr std::uintptr_t kFirstClassAtom = 0xC100;

}  // namespace

WindowClass* find_class(const char* name) {
  if (name == nullptr) return nullptr;
  auto& classes = registry().classes;
  if (is_atom(name)) {
    const std::uintptr_t atom = reinterpret_cast<std::uintptr_t>(name);
    if (atom < kFirstClassAtom || atom - kFirstClassAtom >= classes.size()) return nullptr;
    // Slot 3 answers to atom 0xC103. A freed slot gives null.
    return classes[atom - kFirstClassAtom].get();
  }
  for (auto& c : classes)
    if (c && same_name(c->name, name)) return c.get();
  return nullptr;
}

// Returns 0 for a missing procedure, an empty name, an atom in place of a name, or a name already
// taken, which is compared ignoring case.
ATOM register_class(const WNDCLASS& wc, bool system) {
  if (wc.lpszClassName == nullptr || wc.lpfnWndProc == nullptr || is_atom(wc.lpszClassName)) return 0;
  if (wc.lpszClassName[0] == '\0' || find_class(wc.lpszClassName) != nullptr) return 0;
  auto c = std::make_unique<WindowClass>();
  c->name = wc.lpszClassName;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->class_extra = std::max(0, wc.cbClsExtra);
  c->window_extra = std::max(0, wc.cbWndExtra);
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  c->system = system;
  auto& classes = registry().classes;
  // Reuse a slot freed by UnregisterClass so the atom space does not run out.
  for (std::size_t i = 0; i < classes.size(); ++i) {
    if (!classes[i]) {
      classes[i] = std::move(c);
      return static_cast<ATOM>(kFirstClassAtom + i);
    }
  }
  // Atoms must fit 16 bits, so the list ends at 0x3F00 slots, the last one with atom 0xFFFF.
  if (kFirstClassAtom + classes.size() > 0xFFFF) return 0;
  classes.push_back(std::move(c));
  return static_cast<ATOM>(kFirstClassAtom + classes.size() - 1);
}

bool unregister_class(const char* name) {
  WindowClass* c = find_class(name);
  // A class with live windows is kept, because their records point to it.
  if (c == nullptr || c->system || c->windows > 0) return false;
  for (auto& slot : registry().classes)
    if (slot.get() == c) slot.reset();
  return true;
}

Window* find_window(HWND hwnd) {
  std::unique_ptr<Window>* w = registry().windows.find(hwnd);
  return w == nullptr ? nullptr : w->get();
}

Window& add_window(std::unique_ptr<Window> w) {
  // Moving the unique_ptr does not move the Window, so this reference stays good after the table
  // takes ownership.
  Window& ref = *w;
  ref.handle = registry().windows.add(std::move(w));
  return ref;
}

void remove_window(HWND hwnd) { registry().windows.remove(hwnd); }

const std::vector<HWND>& top_levels() { return registry().stack; }

// A window with WS_CHILD but no parent is treated as top-level.
bool is_child(const Window& w) { return (w.style & WS_CHILD) != 0 && w.parent != nullptr; }

bool is_topmost(const Window& w) {
  if ((w.ex_style & WS_EX_TOPMOST) != 0) return true;
  // Windows owned by a topmost window stay above it, so they are topmost too.
  const Window* owner = find_window(w.owner);
  // The test against `w` stops the recursion for a window that owns itself.
  return owner != nullptr && owner != &w && is_topmost(*owner);
}

void insert_in_stack(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w == nullptr) return;
  if (is_child(*w)) {
    Window* parent = find_window(w->parent);
    // Children go to the bottom, so that they stand in creation order, the
    // order of a dialog's controls and of its tab stops.
    if (parent != nullptr) parent->children.push_back(hwnd);
    return;
  }
  auto& stack = registry().stack;
  auto pos = stack.begin();
  // A topmost window goes to the very front, another one in front of the first that is not
  // topmost. With T topmost and A not, adding B to T, A gives T, B, A. If all are topmost, B goes
  // last.
  if (!is_topmost(*w)) {
    pos = std::find_if(stack.begin(), stack.end(), [](HWND h) {
      const Window* other = find_window(h);
      return other != nullptr && !is_topmost(*other);
    });
  }
  stack.insert(pos, hwnd);
}

void remove_from_stack(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (w != nullptr && is_child(*w)) {
    Window* parent = find_window(w->parent);
    if (parent != nullptr) std::erase(parent->children, hwnd);
    return;
  }
  std::erase(registry().stack, hwnd);
}

HWND top_level_of(HWND hwnd) {
  Window* w = find_window(hwnd);
  while (w != nullptr && is_child(*w)) {
    Window* parent = find_window(w->parent);
    // If the parent's record is gone, the last window reached counts as the top.
    if (parent == nullptr) break;
    w = parent;
  }
  return w == nullptr ? nullptr : w->handle;
}

std::vector<HWND> window_and_descendants(HWND hwnd) {
  std::vector<HWND> out;
  if (find_window(hwnd) == nullptr) return out;
  out.push_back(hwnd);
  // The list grows while it is walked, level by level: P with children A and B, and A1 under A,
  // gives P, A, B, A1. An index is used because insertion may move the storage.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const Window* w = find_window(out[i]);
    if (w != nullptr) out.insert(out.end(), w->children.begin(), w->children.end());
  }
  return out;
}

std::vector<HWND> all_windows() {
  std::vector<HWND> out;
  for (HWND top : registry().stack) {
    const std::vector<HWND> tree = window_and_descendants(top);
    out.insert(out.end(), tree.begin(), tree.end());
  }
  return out;
}

bool is_shown(HWND hwnd) {
  const Window* w = find_window(hwnd);
  while (w != nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return false;
    if (!is_child(*w)) return true;
    w = find_window(w->parent);
  }
  // Reached when the window or one of its ancestors no longer exists.
  return false;
}

void reset_windows() {
  Registry& r = registry();
  // Windows go before classes, since their records point to them.
  r.windows.clear();
  r.stack.clear();
  r.classes.clear();
}

}  // namespace lum::platform::user

// A sent message goes straight to the window's procedure, past the queue.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const lum::platform::user::Window* w = lum::platform::user::find_window(hwnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  // Uses the window's own procedure, not its class's. Nothing is read from `w` after the call,
  // which may have destroyed it.
  return w->proc(hwnd, message, wParam, lParam);
}
