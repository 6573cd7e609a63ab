/*
 * Sorts a path into one verdict on whether only this user can change the folder there, and words
 * that verdict for a message. The tests run in order and the first that fits decides, so a link is
 * reported as a link whatever its owner or mode.
 */
#include "platform/kernel/files/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lum::platform {

FolderCheck check_folder(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    // Owner and mode are only fillers here, as nothing was read.
    return {errno == ENOENT ? FolderTrust::kMissing : FolderTrust::kUnknown, 0, 0};
  }
  FolderCheck check{FolderTrust::kPrivate, info.st_uid, info.st_mode & 07777};
  if (S_ISLNK(info.st_mode)) {
    check.trust = FolderTrust::kLink;
  } else if (!S_ISDIR(info.st_mode)) {
    check.trust = FolderTrust::kNotAFolder;
  } else if (info.st_uid != ::geteuid()) {
    check.trust = FolderTrust::kOtherOwner;
  } else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    // Only write permission counts: 0755 passes, 0775 does not.
    check.trust = FolderTrust::kOpenToOthers;
  }
  return check;
}

std::string why_not_private(const FolderCheck& check) {
  // Room enough, since check_folder masks the mode to at most four octal digits.
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(check.mode));
  switch (check.trust) {
    case FolderTrust::kPrivate: return "";
    case FolderTrust::kMissing: return "is not there";
    case FolderTrust::kLink: return "is a symbolic link";
    case FolderTrust::kNotAFolder: return "is not a folder";
    case FolderTrust::kOtherOwner: return "belongs to another user (uid " + std::to_string(check.owner) + ")";
    case FolderTrust::kOpenToOthers: return std::string("may be written by others (mode ") + mode + ")";
    case FolderTrust::kUnknown: break;
  }
  return "cannot be looked at";
}

}  // namespace lum::platform
