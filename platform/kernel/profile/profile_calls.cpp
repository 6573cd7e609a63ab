// The profile calls. Each read takes the file afresh, so that a change by
// another program is seen at once, with this program's changes not yet
// written laid over it (see profile_cache.h) and the run's overrides over
// both (see profile_overrides.h); a write replaces the file as a whole
// through replace_file.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/profile/ini_document.h"
#include "platform/kernel/profile/profile_cache.h"
#include "platform/kernel/profile/profile_location.h"
#include "platform/kernel/profile/profile_overrides.h"
#include "win16.h"

namespace {

using lum::platform::IniDocument;
using lum::platform::LoadedProfile;
using lum::platform::ReadOutcome;

constexpr const char* kWinIni = "win.ini";

std::optional<lum::platform::ProfilePath> path_for(LPCSTR file) {
  if (file == nullptr) return std::nullopt;
  return lum::platform::profile_path(file);
}

// A file that is not to be trusted reads as missing.
LoadedProfile load(LPCSTR file) {
  const auto path = path_for(file);
  if (!path) return LoadedProfile{};
  LoadedProfile profile = path->refusal ? LoadedProfile{} : lum::platform::load_profile(path->file);
  lum::platform::apply_profile_overrides(file, profile.document);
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
      // The names before may already fill the buffer up to its last byte.
      const std::size_t room = at < size - 2 ? size - 2 - at : 0;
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
  if (section == nullptr) {
    if (key != nullptr || value != nullptr) return FALSE;
    // All three missing flushes the cache: this file's changes, or every
    // file's.
    if (file == nullptr) return lum::platform::flush_profiles(std::nullopt) ? TRUE : FALSE;
    const auto path = path_for(file);
    return !path || lum::platform::flush_profiles(path->file) ? TRUE : FALSE;
  }
  const auto path = path_for(file);
  if (!path || path->refusal) return FALSE;
  if (!IniDocument::valid_section_name(section) || (key != nullptr && !IniDocument::valid_key_name(key)) ||
      (key != nullptr && value != nullptr && !IniDocument::valid_value(value))) {
    return FALSE;
  }
  lum::platform::ProfileChange change{section, std::nullopt, std::nullopt};
  if (key != nullptr) change.key = key;
  if (key != nullptr && value != nullptr) change.value = value;
  return lum::platform::change_profile(path->file, path->in_windows_directory, std::move(change)) ? TRUE : FALSE;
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

void LumProfileWriteFailure(LPCSTR file, LPSTR path, int path_size, LPSTR reason, int reason_size) {
  const auto where = path_for(file);
  const std::optional<lum::platform::ProfileFailure> failure = lum::platform::last_profile_failure();
  std::string why = "The folder for the settings cannot be named (neither HOME nor XDG_CONFIG_HOME is set)";
  if (where && where->refusal) {
    why = *where->refusal;
  } else if (where && failure && failure->file == where->file) {
    why = failure->reason;
  } else if (where) {
    why = "The file cannot be written";
  }
  const std::string shown = where ? where->file.string() : std::string(file == nullptr ? "" : file);
  if (path != nullptr && path_size > 0) copy_text(shown, path, static_cast<DWORD>(path_size));
  if (reason != nullptr && reason_size > 0) copy_text(why, reason, static_cast<DWORD>(reason_size));
}
