#include "store/store_path.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/process/process_paths.h"

namespace tovrik {

namespace {

std::string DataHomeDirectory(const StorePathSources& sources) {
  return sources.dataHome + "/Tovrik";
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Relative values of XDG_DATA_HOME are to be ignored.
std::string DataHome() {
  std::string xdg = Variable("XDG_DATA_HOME");
  return !xdg.empty() && xdg.front() == '/' ? xdg : Variable("HOME") + "/.local/share";
}

// The directory as the system names it, without a trailing slash; empty when
// it cannot be told.
std::filesystem::path Canonical(const std::string& directory) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(directory, error);
  if (error) return {};
  return path.has_filename() ? path : path.parent_path();
}

// Both as the system names them, so that a link or a "/./" does not hide the match.
bool SameDirectory(const std::string& a, const std::string& b) {
  const std::filesystem::path pathA = Canonical(a);
  return !pathA.empty() && pathA == Canonical(b);
}

}  // namespace

std::string ChooseStorePath(const StorePathSources& sources) {
  if (!sources.option.empty()) return sources.option;
  if (!sources.variable.empty()) return sources.variable;
  std::size_t slash = sources.executablePath.rfind('/');
  if (slash != std::string::npos && !sources.buildTreeDirectory.empty() &&
      SameDirectory(sources.executablePath.substr(0, slash), sources.buildTreeDirectory)) {
    return sources.executablePath.substr(0, slash + 1) + STORE_FILE_NAME;
  }
  return DataHomeDirectory(sources) + "/" + STORE_FILE_NAME;
}

void MakePrivateDirectories(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code ignored;  // a directory that cannot be made shows when the file is opened
  fs::path path(directory);
  if (path.empty() || fs::exists(path, ignored)) return;
  MakePrivateDirectories(path.parent_path().string());
  if (fs::create_directory(path, ignored)) fs::permissions(path, fs::perms::owner_all, ignored);
}

StorePathSources ProcessStorePathSources(const std::string& option,
                                         const std::string& buildTreeDirectory) {
  return {option, Variable(STORE_PATH_VARIABLE), ExecutablePath(), buildTreeDirectory, DataHome()};
}

std::string StorePath(const std::string& option, const std::string& buildTreeDirectory) {
  StorePathSources sources = ProcessStorePathSources(option, buildTreeDirectory);
  std::string path = ChooseStorePath(sources);
  if (std::filesystem::path(path).parent_path() == DataHomeDirectory(sources)) {
    MakePrivateDirectories(DataHomeDirectory(sources));
  }
  return path;
}

}  // namespace tovrik
