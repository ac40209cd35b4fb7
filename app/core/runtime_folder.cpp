#include "app/core/runtime_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tovrik {
namespace {

std::string UserName() {
  const passwd* entry = getpwuid(geteuid());
  return entry != nullptr ? entry->pw_name : std::to_string(geteuid());
}

std::string FallbackFolder() {
  const char* temp = std::getenv("TMPDIR");
  const std::string base = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
  return base + "/runtime-" + UserName();
}

}  // namespace

std::string PrivateFolderProblem(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(info.st_mode)) return "it is not a folder";
  if (info.st_uid != geteuid()) {
    return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
  }
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "other users may write to it";
  return {};
}

RuntimeFolder FindRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  RuntimeFolder folder;
  if (runtime != nullptr && runtime[0] == '/') {
    folder.path = runtime;
  } else {
    folder.path = FallbackFolder();
    // EEXIST leaves whatever is there to the check below.
    mkdir(folder.path.c_str(), S_IRWXU);
  }
  folder.problem = PrivateFolderProblem(folder.path);
  return folder;
}

}  // namespace tovrik
