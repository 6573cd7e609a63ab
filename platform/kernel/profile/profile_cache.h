// The profile cache: changes to a profile file are kept in memory while a
// dialog runs and written in one replace when it ends (or when the program
// flushes the cache, or exits), so that the several values one dialog saves
// reach the file together or not at all. Outside a dialog each change is
// written at once. Reads see the changes not yet written.
//
// The changes are kept, not a copy of the file: each write applies them to
// the file as it then stands, so that what another program changed meanwhile
// is kept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/kernel/files/file_replace.h"
#include "platform/kernel/files/whole_file.h"
#include "platform/kernel/profile/ini_document.h"

namespace lum::platform {

// One call of WritePrivateProfileString: no key removes the section, no
// value removes the key.
struct ProfileChange {
  std::string section;
  std::optional<std::string> key;
  std::optional<std::string> value;
};

struct LoadedProfile {
  ReadOutcome outcome = ReadOutcome::kMissing;
  IniDocument document;
};

// The file as it stands, with the changes not yet written applied.
LoadedProfile load_profile(const std::filesystem::path& file);

// Keeps the change; writes it at once unless writes are held. False when it
// was written and the write failed.
bool change_profile(const std::filesystem::path& file, bool in_windows_directory, ProfileChange change);

// Writes the file's pending changes (every file's, when file is empty) and
// forgets them, written or not: a change that failed to reach the file is
// not tried again later. False when a write failed.
bool flush_profiles(const std::optional<std::filesystem::path>& file);

// While one of these lives, changes are kept in memory; when the last one
// goes, they are written.
class ProfileWriteHold {
 public:
  ProfileWriteHold();
  ~ProfileWriteHold();
  ProfileWriteHold(const ProfileWriteHold&) = delete;
  ProfileWriteHold& operator=(const ProfileWriteHold&) = delete;
};

// The last write that failed: the file and why.
struct ProfileFailure {
  std::filesystem::path file;
  std::string reason;
};
std::optional<ProfileFailure> last_profile_failure();

}  // namespace lum::platform
