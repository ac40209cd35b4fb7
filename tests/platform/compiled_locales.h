#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace tovrik::testing_support {

// Compiles the named locales ("de_DE") for UTF-8 into a folder of the test's own
// and points LOCPATH at it, so that "de_DE.UTF-8" works without an installed
// locale. False when localedef could not be run.
inline bool CompileLocales(std::initializer_list<const char*> names) {
  const std::string folder = testing::TempDir() + "tovrik-locales";
  std::filesystem::create_directories(folder);
  for (const char* name : names) {
    const std::string command = "localedef -c -i " + std::string(name) + " -f UTF-8 " + folder +
                                "/" + name + ".UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1) return false;
  }
  setenv("LOCPATH", folder.c_str(), 1);
  return true;
}

}  // namespace tovrik::testing_support
