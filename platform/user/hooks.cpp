/*
 * Keeps the installed message-filter hooks and calls them. SetWindowsHook puts a new hook at the
 * head; CallMsgFilter calls just the first one, and older hooks are reached when a hook procedure
 * passes its own handle to DefHookProc. With A installed before B, CallMsgFilter calls B, B's call
 * of DefHookProc reaches A, and A's returns 0.
 */
#include "platform/user/hooks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "win16.h"

namespace lum::platform::user {

namespace {

struct Hook {
  int type = 0;
  HOOKPROC proc = nullptr;
  std::uintptr_t handle = 0;
};

struct Hooks {
  std::vector<Hook> chain;  // newest first
  // Starts at 1 because 0 stands for no hook.
  std::uintptr_t next_handle = 1;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

// The first hook of `type` after the one named `after` (0: from the head).
const Hook* next_in_chain(int type, std::uintptr_t after) {
  // The result points into the vector and holds only until the chain changes.
  auto& chain = hooks().chain;
  auto it = chain.begin();
  if (after != 0) {
    it = std::find_if(chain.begin(), chain.end(), [after](const Hook& h) { return h.handle == after; });
    // The named hook has been removed, so the call goes no further.
    if (it == chain.end()) return nullptr;
    ++it;
  }
  for (; it != chain.end(); ++it)
    if (it->type == type) return &*it;
  return nullptr;
}

int type_of(std::uintptr_t handle) {
  for (const Hook& h : hooks().chain)
    if (h.handle == handle) return h.type;
  return 0;
}

}  // namespace

void reset_hooks() { hooks() = Hooks{}; }

}  // namespace lum::platform::user

using namespace lum::platform::user;

HHOOK SetWindowsHook(int hook_type, HOOKPROC proc) {
  if (proc == nullptr || hook_type != WH_MSGFILTER) return nullptr;
  Hooks& all = hooks();
  Hook h{hook_type, proc, all.next_handle++};
  all.chain.insert(all.chain.begin(), h);
  return reinterpret_cast<HHOOK>(h.handle);
}

BOOL UnhookWindowsHook(int hook_type, HOOKPROC proc) {
  auto& chain = hooks().chain;
  // When the same procedure is installed twice, the newer entry is the one removed.
  auto it = std::find_if(chain.begin(), chain.end(),
                         [&](const Hook& h) { return h.type == hook_type && h.proc == proc; });
  if (it == chain.end()) return FALSE;
  chain.erase(it);
  return TRUE;
}

LRESULT DefHookProc(int code, WPARAM wParam, LPARAM lParam, HHOOK* next_hook) {
  if (next_hook == nullptr || *next_hook == nullptr) return 0;
  const auto self = reinterpret_cast<std::uintptr_t>(*next_hook);
  const Hook* next = next_in_chain(type_of(self), self);
  if (next == nullptr) return 0;
  return next->proc(code, wParam, lParam);
}

BOOL CallMsgFilter(LPMSG msg, int code) {
  const Hook* first = next_in_chain(WH_MSGFILTER, 0);
  if (first == nullptr || msg == nullptr) return FALSE;
  return first->proc(code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}
