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

}  // namespace

std::string ChooseStorePath(const StorePathSources& sources,
                            const std::function<bool(const std::string& directory)>& isWritable) {
  if (!sources.option.empty()) return sources.option;
  if (!sources.variable.empty()) return sources.variable;
  std::size_t slash = sources.executablePath.rfind('/');
  std::string directory =
      slash == std::string::npos ? std::string() : sources.executablePath.substr(0, slash + 1);
  if (isWritable(directory.empty() ? "." : directory)) return directory + STORE_FILE_NAME;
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

std::string StorePath(const std::string& option) {
  StorePathSources sources{option, Variable(STORE_PATH_VARIABLE), ExecutablePath(), DataHome()};
  std::string path = ChooseStorePath(sources, IsWritableDirectory);
  if (std::filesystem::path(path).parent_path() == DataHomeDirectory(sources)) {
    MakePrivateDirectories(DataHomeDirectory(sources));
  }
  return path;
}

}  // namespace tovrik
