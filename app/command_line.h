#pragma once

#include <optional>
#include <string>

namespace tovrik {

// What the command line asks of tovrik.
struct CommandLine {
  std::string storePath;       // --store FILE; empty when not given
  bool demo = false;           // --demo
  bool background = false;     // --background: no window until asked for
  std::string geoLink;         // a geo: link to keep as a new place; empty when none
  std::optional<int> endWith;  // set when the program ends here with this status
};

// Reads the arguments. --help and --version, and a mistake, are answered on
// standard output or error at once, without a display: no QApplication may
// exist yet, as creating one needs a display.
CommandLine ReadCommandLine(int argc, char** argv);

// The application's names, which Qt, the settings and the help use.
void NameApplication();

}  // namespace tovrik
