// The file a module was loaded from. Every module here lives in the
// program's own executable (resources are embedded, never loaded from
// libraries), so each gives the program's file.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "win16.h"

namespace {

// The running executable as the kernel names it, else the name the program
// was started by.
std::string program_file() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !exe.empty()) return exe.string();
  return program_invocation_name != nullptr ? program_invocation_name : "";
}

}  // namespace

DWORD GetModuleFileName(HINSTANCE /*instance*/, LPSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  const std::string file = program_file();
  // As Windows does, a name too long is cut to the buffer, still ended.
  const std::size_t n = std::min<std::size_t>(file.size(), size - 1);
  std::memcpy(buffer, file.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}
