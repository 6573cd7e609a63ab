// The program's entry on Linux: runs WinMain as the platform starts a
// Windows program, with the program's instance, the previous instance when
// another copy runs on the same display, the command line and the
// show state.
#pragma once

#include <string_view>

#include "win16.h"

namespace lum::platform {

using WinMainProc = int (*)(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show);

// Returns WinMain's exit code. Another copy is the one that claimed the
// display first: through the backend where the display keeps the claim
// itself (an X server, for as long as the backend lives), else through the
// previous-instance lock, held for the rest of the process once taken (as
// the instance lives on the platform until the process ends). Windows left
// over when WinMain returns are destroyed, as when a Windows program ends.
// A screen of the program's own (the headless screen in memory) is shared
// with no other copy, so there `Alone` passes no previous instance.
enum class InstanceRule { OnePerDisplay, Alone };
int run_win_main(WinMainProc win_main, std::string_view command_line, int show = SW_SHOWNORMAL,
                 std::string_view program = "LUMSAVE", InstanceRule rule = InstanceRule::OnePerDisplay);

// The handle passed as hPrevInstance when another copy runs.
HINSTANCE previous_instance_marker();

}  // namespace lum::platform
