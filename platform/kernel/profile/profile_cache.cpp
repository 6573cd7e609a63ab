#include "platform/kernel/profile/profile_cache.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <system_error>
#include <vector>

#include "platform/kernel/files/file_lock.h"
#include "platform/kernel/profile/profile_location.h"

namespace lum::platform {
namespace {

// The changes held for one file, and where that file lives.
struct Pending {
  bool in_windows_directory = false;
  std::vector<ProfileChange> changes;
};

struct Cache {
  // Keyed by the path as spelled: two spellings of one file would have separate entries.
  std::map<std::filesystem::path, Pending> pending;
  int holds = 0;
  bool flush_at_exit = false;
  std::optional<ProfileFailure> failure;
};

Cache& cache() {
  static Cache instance;
  return instance;
}

// A change without a key removes the section, one with a key but no value removes the key, and one
// with both sets it.
void apply(IniDocument& document, const ProfileChange& change) {
  if (!change.key) {
    document.remove_section(change.section);
  } else if (!change.value) {
    document.remove_key(change.section, *change.key);
  } else {
    document.set(change.section, *change.key, *change.value);
  }
}

// The document is filled only when the read succeeds, so callers look at the outcome to tell an
// empty file from a missing or unreadable one.
LoadedProfile read_profile(const std::filesystem::path& file) {
  LoadedProfile profile;
  FileContents contents = read_whole_file(file);
  profile.outcome = contents.outcome;
  if (contents.outcome == ReadOutcome::kRead) profile.document = IniDocument::parse(contents.bytes);
  return profile;
}

// The file as it stands with the changes applied; none when they change
// nothing (a missing file they would leave empty stays missing).
struct Changed {
  ReplaceResult result;
  std::optional<std::string> text;
};

Changed apply_changes(const std::filesystem::path& file, const std::vector<ProfileChange>& changes) {
  LoadedProfile profile = read_profile(file);
  // A file that exists but cannot be read is never overwritten.
  if (profile.outcome == ReadOutcome::kUnreadable) return {{ReplaceResult::kUnreadable}, std::nullopt};
  const std::string before = profile.document.text();
  for (const ProfileChange& change : changes) apply(profile.document, change);
  std::string after = profile.document.text();
  if (after == before && profile.outcome == ReadOutcome::kRead) return {};
  if (after.empty() && profile.outcome == ReadOutcome::kMissing) return {};
  return {{}, std::move(after)};
}

// Read, changed and replaced under the file's lock, so that a save of
// another program in between is neither lost nor loses this one. A save
// that changes nothing takes no lock (it writes nothing, and may be made
// in a folder it cannot write) but clears what a killed save left.
ReplaceResult write_changes(const std::filesystem::path& file, bool in_windows_directory,
                            const std::vector<ProfileChange>& changes) {
  if (Changed first = apply_changes(file, changes); !first.result || !first.text) {
    if (first.result) remove_leftovers_of(file);
    return first.result;
  }
  if (in_windows_directory && !make_windows_directory(file)) return {errno != 0 ? errno : EIO};
  const FileChangeLock lock(file);
  if (lock.error() != 0) return {lock.error()};
  const Changed now = apply_changes(file, changes);
  if (!now.result || !now.text) return now.result;
  // A link in the Windows directory was refused before this write; one
  // that came meanwhile is replaced, never followed.
  ReplaceOptions options;
  if (in_windows_directory) options.link = LinkAtTarget::kReplace;
  return replace_file(file, *now.text, options);
}

// The file is taken by value: it may be the key of the entry erased here.
bool flush_one(Cache& c, const std::filesystem::path file) {
  const auto found = c.pending.find(file);
  if (found == c.pending.end()) return true;
  const Pending held = std::move(found->second);
  // The entry is taken out before the write, so a failed write is not tried again and the loop in
  // flush_profiles comes to an end.
  c.pending.erase(found);
  const ReplaceResult result = write_changes(file, held.in_windows_directory, held.changes);
  if (!result) c.failure = ProfileFailure{file, result.reason()};
  return static_cast<bool>(result);
}

void flush_everything_at_exit() { flush_profiles(std::nullopt); }

}  // namespace

LoadedProfile load_profile(const std::filesystem::path& file) {
  LoadedProfile profile = read_profile(file);
  const Cache& c = cache();
  if (const auto found = c.pending.find(file); found != c.pending.end()) {
    // The outcome still describes the disk: a missing file with held changes stays kMissing though
    // its document has content.
    if (profile.outcome != ReadOutcome::kUnreadable) {
      for (const ProfileChange& change : found->second.changes) apply(profile.document, change);
    }
  }
  return profile;
}

bool change_profile(const std::filesystem::path& file, bool in_windows_directory, ProfileChange change) {
  Cache& c = cache();
  // A file that exists but cannot be read is never overwritten. A write
  // held for later says so at once; one made now is refused by the write.
  if (c.holds > 0 && read_whole_file(file).outcome == ReadOutcome::kUnreadable) {
    c.failure = ProfileFailure{file, ReplaceResult{ReplaceResult::kUnreadable}.reason()};
    return false;
  }
  Pending& held = c.pending[file];
  held.in_windows_directory = in_windows_directory;
  held.changes.push_back(std::move(change));
  // Under a hold, true means the change was accepted; a failed write shows up later, at the flush.
  if (c.holds > 0) return true;
  return flush_one(c, file);
}

bool flush_profiles(const std::optional<std::filesystem::path>& file) {
  Cache& c = cache();
  if (file) return flush_one(c, *file);
  // The flush stands before "&& all" in the loop, so one failure does not keep the remaining files
  // from being written.
  bool all = true;
  while (!c.pending.empty()) all = flush_one(c, c.pending.begin()->first) && all;
  return all;
}

ProfileWriteHold::ProfileWriteHold() {
  Cache& c = cache();
  ++c.holds;
  if (!c.flush_at_exit) {
    // Registered once, and after cache() has built its instance: exit work runs in reverse order,
    // so the flush comes before the cache is destroyed.
    c.flush_at_exit = true;
    std::atexit(flush_everything_at_exit);
  }
}

ProfileWriteHold::~ProfileWriteHold() {
  Cache& c = cache();
  // Holds nest: with two alive, the first to end leaves the count at 1 and writes nothing.
  if (--c.holds == 0) flush_profiles(std::nullopt);
}

// The latest failure stays here even after later writes succeed.
std::optional<ProfileFailure> last_profile_failure() { return cache().failure; }

}  // namespace lum::platform
