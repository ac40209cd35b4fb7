/*
 * Checks how the path of the store's file is chosen, first from five given strings and then from
 * this process's own environment, and that missing data folders are made for the owner only. The
 * environment test changes process-wide variables step by step, so its expectations depend on the
 * calls before them. The folders are made inside scratch folders.
 */
#include "store/store_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

TEST(StorePathTest, PicksOptionThenVariableThenTheBuildTreeThenDataHome) {
  struct Case {
    const char* what;
    StorePathSources sources;
    const char* path;
  };
  // Sources stronger than the one under test are left empty so that they cannot hide it. With the
  // first two empty, /b/app/tovrik lies directly in /b/app and gives /b/app/gpsstore, while
  // /b/tovrik lies one level above and falls through to the data home.
  const Case cases[] = {
      {"option first", {"/tmp/a", "/tmp/b", "/b/app/tovrik", "/b/app", "/home/u/.local/share"},
       "/tmp/a"},
      {"then the variable", {"", "/tmp/b", "/b/app/tovrik", "/b/app", "/home/u/.local/share"},
       "/tmp/b"},
      {"run from the build tree", {"", "", "/b/app/tovrik", "/b/app", "/home/u/.local/share"},
       "/b/app/gpsstore"},
      {"the build tree named with a slash and a dot", {"", "", "/b/app/tovrik", "/b/./app/", "/d"},
       "/b/app/gpsstore"},
      {"installed in a writable prefix", {"", "", "/home/u/.local/bin/tovrik", "/b/app",
       "/home/u/.local/share"}, "/home/u/.local/share/Tovrik/gpsstore"},
      {"installed system-wide", {"", "", "/usr/bin/tovrik", "/b/app", "/home/u/.local/share"},
       "/home/u/.local/share/Tovrik/gpsstore"},
      {"a program of the build tree's parent folder", {"", "", "/b/tovrik", "/b/app", "/d"},
       "/d/Tovrik/gpsstore"},
      {"no build tree known", {"", "", "/b/app/tovrik", "", "/d"}, "/d/Tovrik/gpsstore"},
      {"executable path without a folder", {"", "", "tovrik", "/b/app", "/d"},
       "/d/Tovrik/gpsstore"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseStorePath(c.sources), c.path) << c.what;
}

// A writable folder is no reason: the test program's folder is writable, and
// is not the build tree's folder of the program.
TEST(StorePathTest, ThisProcessUsesTheDataHomeUnlessRunFromTheBuildTree) {
  namespace fs = std::filesystem;
  testing_support::ScratchFolder folder;
  const char* saved = std::getenv("XDG_DATA_HOME");
  // A copy, because the setenv below may invalidate the text that getenv points to; saved itself
  // is afterwards only compared with null.
  const std::string dataHome = saved == nullptr ? "" : saved;
  setenv("XDG_DATA_HOME", folder.File("share").c_str(), 1);
  // The folder of the running test binary: passed as the build tree, it makes this process count
  // as started from there.
  const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(StorePath("", "/nowhere"), folder.File("share/Tovrik/gpsstore"));
  EXPECT_EQ(fs::status(folder.File("share/Tovrik")).permissions(), fs::perms::owner_all);
  EXPECT_EQ(StorePath("", programFolder.string()), (programFolder / STORE_FILE_NAME).string());
  std::string file = folder.File("profile-2");
  // The next check repeats the arguments of the one before, so only the variable can change the
  // result. It stays set to show that an option still wins over it.
  setenv(STORE_PATH_VARIABLE, file.c_str(), 1);
  EXPECT_EQ(StorePath("", programFolder.string()), file);
  EXPECT_EQ(StorePath("/tmp/other", ""), "/tmp/other");
  unsetenv(STORE_PATH_VARIABLE);
  if (saved == nullptr) unsetenv("XDG_DATA_HOME");
  else setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
}

// The data directory holds where the user's places are: nobody else may look in.
TEST(StorePathTest, DataDirectoriesAreMadeForTheOwnerOnly) {
  namespace fs = std::filesystem;
  testing_support::ScratchFolder folder;
  // Rights wider than owner-only let the comparison below notice a call that also tightens the
  // existing parent.
  fs::permissions(folder.File(""), fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
  const fs::perms before = fs::status(folder.File("")).permissions();
  MakePrivateDirectories(folder.File("share/Tovrik"));
  for (const char* made : {"share", "share/Tovrik"}) {
    ASSERT_TRUE(fs::is_directory(folder.File(made))) << made;
    EXPECT_EQ(fs::status(folder.File(made)).permissions(), fs::perms::owner_all) << made;
  }
  EXPECT_EQ(fs::status(folder.File("")).permissions(), before);  // existing: left alone
  MakePrivateDirectories(folder.File("share/Tovrik"));             // and again: nothing to do
  EXPECT_TRUE(fs::is_directory(folder.File("share/Tovrik")));
}

}  // namespace
}  // namespace tovrik
