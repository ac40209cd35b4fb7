/*
 * Picks the folder for the lock and socket, then judges it. FindRuntimeFolder takes an absolute
 * XDG_RUNTIME_DIR or creates a fallback, and both go through PrivateFolderProblem. A failure comes
 * back as text beside the path; nothing here throws it.
 */
#include "app/core/runtime_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "reminder/text_translation.h"

namespace tovrik {
namespace {

// Why a folder is not private, source texts for TranslatedText.
constexpr const char* SYMBOLIC_LINK_TEXT = QT_TRANSLATE_NOOP("Tovrik", "it is a symbolic link");
constexpr const char* NOT_A_FOLDER_TEXT = QT_TRANSLATE_NOOP("Tovrik", "it is not a folder");
constexpr const char* ANOTHER_USER_TEXT = QT_TRANSLATE_NOOP("Tovrik", "it belongs to another user (uid %1)");
constexpr const char* WRITABLE_TEXT = QT_TRANSLATE_NOOP("Tovrik", "other users may write to it");

std::string UserName() {
  // A user id without a passwd entry still gets a name of its own: the number.
  const passwd* entry = getpwuid(geteuid());
  return entry != nullptr ? entry->pw_name : std::to_string(geteuid());
}

std::string FallbackFolder() {
  const char* temp = std::getenv("TMPDIR");
  // A relative TMPDIR would depend on the current directory, so it counts as unset.
  const std::string base = temp != nullptr && temp[0] == '/' ? temp : "/tmp";
  return base + "/runtime-" + UserName();
}

}  // namespace

std::string PrivateFolderProblem(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself; stat would follow it, and the symbolic link test below could
  // never hold.
  if (lstat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISLNK(info.st_mode)) return TranslatedText(SYMBOLIC_LINK_TEXT);
  if (!S_ISDIR(info.st_mode)) return TranslatedText(NOT_A_FOLDER_TEXT);
  if (info.st_uid != geteuid()) return TranslatedText(ANOTHER_USER_TEXT, {std::to_string(info.st_uid)});
  // Only the write bits count: 0755 passes, 0775 does not.
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return TranslatedText(WRITABLE_TEXT);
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
