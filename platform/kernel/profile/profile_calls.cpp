// The profile calls. Each reads the file afresh (nothing is cached, so a
// change by another program is seen at once) and each write replaces the
// file as a whole through replace_file.
#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "platform/kernel/profile/atomic_file.h"
#include "platform/kernel/profile/ini_document.h"
#include "platform/kernel/profile/profile_location.h"
#include "win16.h"

namespace {

using lum::platform::FileContents;
using lum::platform::IniDocument;
using lum::platform::ReadOutcome;

constexpr const char* kWinIni = "win.ini";

struct LoadedProfile {
  ReadOutcome outcome = ReadOutcome::kMissing;
  IniDocument document;
};

std::optional<lum::platform::ProfilePath> path_for(LPCSTR file) {
  if (file == nullptr) return std::nullopt;
  return lum::platform::profile_path(file);
}

LoadedProfile load(LPCSTR file) {
  LoadedProfile profile;
  const auto path = path_for(file);
  if (!path) return profile;
  FileContents contents = lum::platform::read_whole_file(path->file);
  profile.outcome = contents.outcome;
  if (contents.outcome == ReadOutcome::kRead) profile.document = IniDocument::parse(contents.bytes);
  return profile;
}

// A value in matching single or double quotes is given without them.
std::string unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Copies at most size − 1 bytes and terminates; returns the bytes copied.
DWORD copy_text(const std::string& text, LPSTR buffer, DWORD size) {
  const std::size_t count = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<DWORD>(count);
}

// Names one after another, each terminated, with one more terminator at the
// end. When they do not fit, the last is cut and followed by two
// terminators, and the result is size − 2.
DWORD copy_names(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::size_t at = 0;
  for (const std::string& name : names) {
    if (at + name.size() + 1 > size - 1) {
      const std::size_t room = size - 2 - at;
      std::memcpy(buffer + at, name.data(), room);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + at, name.data(), name.size());
    at += name.size();
    buffer[at++] = '\0';
  }
  buffer[at] = '\0';
  return static_cast<DWORD>(at == 0 ? 0 : at);
}

std::string default_text(LPCSTR default_value) {
  std::string text = default_value == nullptr ? "" : default_value;
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// The leading decimal digits of the value; 0 when it starts with anything
// else. Larger numbers wrap as an unsigned 32-bit value.
UINT leading_number(const std::string& value) {
  UINT n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    n = n * 10u + static_cast<UINT>(c - '0');
  }
  return n;
}

bool make_windows_directory(const lum::platform::ProfilePath& path) {
  if (!path.in_windows_directory) return true;
  std::error_code error;
  std::filesystem::create_directories(path.file.parent_path(), error);
  return !error;
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int default_value, LPCSTR file) {
  if (section == nullptr || key == nullptr) return static_cast<UINT>(default_value);
  const LoadedProfile profile = load(file);
  const std::optional<std::string> value = profile.document.value(section, key);
  if (!value) return static_cast<UINT>(default_value);
  return leading_number(*value);
}

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer,
                              DWORD size, LPCSTR file) {
  if (buffer == nullptr || size == 0) return 0;
  const LoadedProfile profile = load(file);
  if (section == nullptr) return copy_names(profile.document.sections(), buffer, size);
  if (key == nullptr) return copy_names(profile.document.keys(section), buffer, size);
  const std::optional<std::string> value = profile.document.value(section, key);
  return copy_text(value ? unquoted(*value) : default_text(default_value), buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
  // All three missing asks to flush a cache, which there is not.
  if (section == nullptr) return key == nullptr && value == nullptr ? TRUE : FALSE;
  const auto path = path_for(file);
  if (!path) return FALSE;
  LoadedProfile profile = load(file);
  // A file that exists but cannot be read is never overwritten.
  if (profile.outcome == ReadOutcome::kUnreadable) return FALSE;
  IniDocument& doc = profile.document;
  const std::string before = doc.text();
  if (key == nullptr) {
    doc.remove_section(section);
  } else if (value == nullptr) {
    doc.remove_key(section, key);
  } else if (!doc.set(section, key, value)) {
    return FALSE;
  }
  const std::string after = doc.text();
  if (after == before && profile.outcome == ReadOutcome::kRead) return TRUE;
  if (after.empty() && profile.outcome == ReadOutcome::kMissing) return TRUE;
  if (!make_windows_directory(*path)) return FALSE;
  return lum::platform::replace_file(path->file, after) ? TRUE : FALSE;
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int default_value) {
  return GetPrivateProfileInt(section, key, default_value, kWinIni);
}

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size) {
  return GetPrivateProfileString(section, key, default_value, buffer, size, kWinIni);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}
