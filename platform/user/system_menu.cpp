/*
 * Keeps a system menu for each window that has asked for one, as a list of commands with their
 * states. GetSystemMenu creates the menu on first request, and EnableMenuItem and GetMenuState
 * then work on it through its handle. The window manager asks system_command_enabled whether a
 * command may run; a window that never asked for its menu has everything enabled.
 */
#include "platform/user/system_menu.h"

#include <map>
#include <vector>

#include "platform/kernel/memory/handle_table.h"
#include "platform/user/window.h"

namespace lum::platform::user {

namespace {

struct MenuItem {
  UINT command = 0;
  UINT state = MF_ENABLED;
};

struct SystemMenu {
  HWND owner = nullptr;
  std::vector<MenuItem> items;
};

// The items of the platform's default system menu, in menu order.
std::vector<MenuItem> default_items() {
  return {{SC_RESTORE, MF_ENABLED}, {SC_MOVE, MF_ENABLED},     {SC_SIZE, MF_ENABLED},
          {SC_MINIMIZE, MF_ENABLED}, {SC_MAXIMIZE, MF_ENABLED}, {SC_CLOSE, MF_ENABLED},
          {SC_TASKLIST, MF_ENABLED}};
}

// The table holds the menus and the map leads from a window to its handle. Entries are added and
// removed in both together, or a window would keep a dead handle.
struct Menus {
  HandleTable<HMENU, SystemMenu> by_handle{0x7000, 1};
  std::map<HWND, HMENU> of_window;
};

Menus& menus() {
  static Menus m;
  return m;
}

SystemMenu* menu_of(HMENU handle) { return menus().by_handle.find(handle); }

// With MF_BYPOSITION, item is a zero-based index; otherwise it is a command such as SC_CLOSE. Null
// means no such item.
MenuItem* item_of(SystemMenu& menu, UINT item, UINT flags) {
  if ((flags & MF_BYPOSITION) != 0) return item < menu.items.size() ? &menu.items[item] : nullptr;
  for (MenuItem& i : menu.items)
    if (i.command == item) return &i;
  return nullptr;
}

}  // namespace

bool system_command_enabled(HWND hwnd, UINT command) {
  auto& m = menus();
  auto it = m.of_window.find(top_level_of(hwnd));
  if (it == m.of_window.end()) return true;
  SystemMenu* menu = menu_of(it->second);
  if (menu == nullptr) return true;
  // The low four bits of a system command carry extra detail and are masked off: 0xF012 is looked
  // up as 0xF010, SC_MOVE.
  const MenuItem* item = item_of(*menu, command & 0xFFF0, MF_BYCOMMAND);
  return item == nullptr || (item->state & (MF_GRAYED | MF_DISABLED)) == 0;
}

void forget_system_menu(HWND hwnd) {
  auto& m = menus();
  auto it = m.of_window.find(hwnd);
  if (it == m.of_window.end()) return;
  m.by_handle.remove(it->second);
  m.of_window.erase(it);
}

void reset_system_menus() { menus() = Menus{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (find_window(hwnd) == nullptr) return nullptr;
  // Reverting only drops the changed menu and returns null; the next plain request builds a new
  // one with the default items.
  if (revert) {
    forget_system_menu(hwnd);
    return nullptr;
  }
  auto& m = menus();
  auto it = m.of_window.find(hwnd);
  if (it != m.of_window.end()) return it->second;
  const HMENU handle = m.by_handle.add(SystemMenu{hwnd, default_items()});
  m.of_window[hwnd] = handle;
  return handle;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  SystemMenu* m = menu_of(menu);
  if (m == nullptr) return -1;
  MenuItem* i = item_of(*m, item, enable);
  if (i == nullptr) return -1;
  const UINT previous = i->state;
  // Only the two disabling bits are kept, so MF_BYPOSITION does not end up in the state. Greying
  // an enabled item returns 0 and stores MF_GRAYED; passing MF_ENABLED clears it again.
  i->state = enable & (MF_GRAYED | MF_DISABLED);
  return static_cast<BOOL>(previous);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  SystemMenu* m = menu_of(menu);
  // All bits set marks a missing menu or item, since 0 is the valid state of an enabled one.
  if (m == nullptr) return static_cast<UINT>(-1);
  const MenuItem* i = item_of(*m, item, flags);
  return i == nullptr ? static_cast<UINT>(-1) : i->state;
}
