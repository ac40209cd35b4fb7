#pragma once

#include <functional>
#include <string>

namespace tovrik {

inline constexpr const char* STORE_FILE_NAME = "gpsstore";
// Names another store file (tests, several profiles).
inline constexpr const char* STORE_PATH_VARIABLE = "TOVRIK_STORE";

// What decides where the store file lives.
struct StorePathSources {
  std::string option;          // the file named on the command line; empty when none
  std::string variable;        // the value of TOVRIK_STORE; empty when unset
  std::string executablePath;  // the running program's full path
  std::string dataHome;        // $XDG_DATA_HOME, else $HOME/.local/share
};

// The option, else the variable, else "gpsstore" in the executable's directory
// when that is writable, else dataHome/Tovrik/gpsstore.
std::string ChooseStorePath(const StorePathSources& sources,
                            const std::function<bool(const std::string& directory)>& isWritable);

// Makes the directory and every missing folder above it readable by the owner
// only (0700, as the XDG base directory rules ask): the store says where its
// user goes. Folders that exist are left as they are.
void MakePrivateDirectories(const std::string& directory);

// The same for this process; makes the data directory when that is chosen.
std::string StorePath(const std::string& option);

}  // namespace tovrik
