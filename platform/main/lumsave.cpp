// lumsave: the saver on a Linux desktop. "lumsave /s" covers the screen with
// the saver; "lumsave /c" (or any other command line) shows its settings.
#include <string>
#include <vector>

#include "host/saver_main.h"
#include "platform/main/desktop_entry.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return lum::desktop::run_on_desktop(WinMain, arguments, "lumsave");
}
