#pragma once

#include <string>

namespace tovrik {

inline constexpr const char* STORE_FILE_NAME = "gpsstore";
// Names another store file (tests, several profiles).
inline constexpr const char* STORE_PATH_VARIABLE = "TOVRIK_STORE";

// What decides where the store file lives.
struct StorePathSources {
  std::string option;              // the file named on the command line; empty when none
  std::string variable;            // the value of TOVRIK_STORE; empty when unset
  std::string executablePath;      // the running program's full path
  std::string buildTreeDirectory;  // where the build puts the program; empty when unknown
  std::string dataHome;            // $XDG_DATA_HOME, else $HOME/.local/share
};

// The option, else the variable, else "gpsstore" beside the executable when it
// runs from its build tree, else dataHome/Tovrik/gpsstore. Whether the
// executable's folder is writable does not count: an installed program in a
// writable prefix keeps each user's data with that user.
std::string ChooseStorePath(const StorePathSources& sources);

// Makes the directory and every missing folder above it readable by the owner
// only (0700, as the XDG base directory rules ask): the store says where its
// user goes. Folders that exist are left as they are.
void MakePrivateDirectories(const std::string& directory);

// The sources of this process; `buildTreeDirectory` is the one the build
// wrote into the program.
StorePathSources ProcessStorePathSources(const std::string& option,
                                         const std::string& buildTreeDirectory);

// ChooseStorePath for this process; makes the data directory when that is chosen.
std::string StorePath(const std::string& option, const std::string& buildTreeDirectory);

}  // namespace tovrik
