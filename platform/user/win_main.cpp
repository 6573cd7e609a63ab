/*
 * Runs the program's WinMain, tells it whether another copy is running, and destroys the top-level
 * windows it leaves behind.
 */
#include "platform/user/win_main.h"

#include <map>
#include <memory>
#include <string>

#include "platform/kernel/resources/modules.h"
#include "platform/user/instance_lock.h"
#include "platform/user/window.h"

namespace lum::platform {

namespace {

// One lock per program name for the life of the process.
InstanceLock& lock_for(std::string_view program) {
  static std::map<std::string, std::unique_ptr<InstanceLock>> locks;
  auto& slot = locks[std::string(program)];
  if (!slot) slot = std::make_unique<InstanceLock>(program);
  return *slot;
}

}  // namespace

HINSTANCE previous_instance_marker() {
  return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x0FFE));
}

int run_win_main(WinMainProc win_main, std::string_view command_line, int show, std::string_view program,
                 InstanceRule rule) {
  if (win_main == nullptr) return 0;
  // The rule is tested first, so with Alone no lock is even created.
  const bool another = rule == InstanceRule::OnePerDisplay && lock_for(program).another_copy_runs();
  // WinMain takes a writable string, so it gets a copy of its own.
  std::string line(command_line);
  const int code = win_main(program_instance(), another ? previous_instance_marker() : nullptr, line.data(), show);
  // Loops over a copy, since the stack itself may change as windows are destroyed.
  for (HWND top : std::vector<HWND>(user::top_levels())) DestroyWindow(top);
  return code;
}

}  // namespace lum::platform
