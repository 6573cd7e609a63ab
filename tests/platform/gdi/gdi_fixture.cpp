/*
 * Finds the running program through /proc/self/exe, falling back to the current directory, and
 * creates the pictures folder before giving a path inside it.
 */
#include "tests/platform/gdi/gdi_fixture.h"

#include <unistd.h>

#include <filesystem>

namespace gdi_test {

std::string picture_path(const std::string& name) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::filesystem::path dir = ec ? std::filesystem::current_path() : exe.parent_path();
  dir /= "pictures";
  std::filesystem::create_directories(dir, ec);
  return (dir / name).string();
}

}  // namespace gdi_test
