#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace tovrik::testing_support {

// Compiles the named locales ("de_DE") for UTF-8 into a folder of the test's own
// and points LOCPATH at it, so that "de_DE.UTF-8" works without an installed
// locale. Each test runs in a process of its own, so a locale compiled once is
// kept; it is built aside and renamed into place, so that tests running side by
// side never see half of one. False when localedef could not be run.
inline bool CompileLocales(std::initializer_list<const char*> names) {
  namespace fs = std::filesystem;
  const std::string folder = testing::TempDir() + "tovrik-locales";
  fs::create_directories(folder);
  for (const char* name : names) {
    const std::string target = folder + "/" + name + ".UTF-8";
    if (fs::exists(target)) continue;
    const std::string aside = target + ".building." + std::to_string(getpid());
    const std::string command =
        "localedef -c -i " + std::string(name) + " -f UTF-8 " + aside + " >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1) return false;
    std::error_code ignored;
    // localedef may warn and still build; what was built is kept when complete,
    // unless another test was quicker.
    if (fs::exists(aside + "/LC_NUMERIC") && fs::exists(aside + "/LC_TIME"))
      fs::rename(aside, target, ignored);
    fs::remove_all(aside, ignored);
  }
  setenv("LOCPATH", folder.c_str(), 1);
  return true;
}

}  // namespace tovrik::testing_support
