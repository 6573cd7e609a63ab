/*
 * Turns the name given to a profile call into a host path by string work and environment lookups
 * alone, without touching the disk. The environment is read again on each call, so no result is
 * kept between calls.
 */
#include "platform/kernel/profile/profile_location.h"

#include <cstdlib>
#include <string>

namespace lum::platform {
namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

std::optional<std::filesystem::path> windows_directory() {
  if (auto dir = variable(kWindowsDirVariable)) return std::filesystem::path(*dir);
  // A relative XDG_CONFIG_HOME is passed over and the search goes on to HOME.
  if (auto config = variable("XDG_CONFIG_HOME"); config && config->front() == '/') {
    return std::filesystem::path(*config) / "lumaterra";
  }
  if (auto home = variable("HOME")) return std::filesystem::path(*home) / ".config" / "lumaterra";
  return std::nullopt;
}

std::optional<ProfilePath> profile_path(std::string_view file_name) {
  if (file_name.empty()) return std::nullopt;
  if (file_name.find('/') != std::string_view::npos) {
    return ProfilePath{std::filesystem::path(file_name), false};
  }
  const std::optional<std::filesystem::path> dir = windows_directory();
  if (!dir) return std::nullopt;
  std::string name(file_name);
  // Only ASCII A to Z is folded, and only in the name: the directory keeps its case.
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return ProfilePath{*dir / name, true};
}

}  // namespace lum::platform
