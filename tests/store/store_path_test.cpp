#include "store/store_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

TEST(StorePathTest, PicksOptionThenVariableThenExecutableFolderThenDataHome) {
  struct Case {
    const char* what;
    StorePathSources sources;
    bool folderWritable;
    const char* path;
  };
  const Case cases[] = {
      {"option first", {"/tmp/a", "/tmp/b", "/opt/tovrik/bin/tovrik", "/home/u/.local/share"},
       true, "/tmp/a"},
      {"then the variable", {"", "/tmp/b", "/opt/tovrik/bin/tovrik", "/home/u/.local/share"},
       true, "/tmp/b"},
      {"beside the executable", {"", "", "/opt/tovrik/bin/tovrik", "/home/u/.local/share"}, true,
       "/opt/tovrik/bin/gpsstore"},
      {"installed build", {"", "", "/usr/bin/tovrik", "/home/u/.local/share"}, false,
       "/home/u/.local/share/Tovrik/gpsstore"},
      {"executable path without a folder", {"", "", "tovrik", "/d"}, true, "gpsstore"},
  };
  for (const Case& c : cases) {
    std::string path =
        ChooseStorePath(c.sources, [&](const std::string&) { return c.folderWritable; });
    EXPECT_EQ(path, c.path) << c.what;
  }
}

TEST(StorePathTest, TheExecutablesFolderIsTheOneTestedForWriting) {
  std::string asked;
  ChooseStorePath({"", "", "/opt/tovrik/bin/tovrik", "/d"}, [&](const std::string& directory) {
    asked = directory;
    return true;
  });
  EXPECT_EQ(asked, "/opt/tovrik/bin/");
}

TEST(StorePathTest, ThisProcessHonoursTheVariableAndTheOption) {
  testing_support::ScratchFolder folder;
  std::string file = folder.File("profile-2");
  setenv(STORE_PATH_VARIABLE, file.c_str(), 1);
  EXPECT_EQ(StorePath(""), file);
  EXPECT_EQ(StorePath("/tmp/other"), "/tmp/other");
  unsetenv(STORE_PATH_VARIABLE);
  // The test program's folder (the build tree) is writable.
  EXPECT_EQ(std::filesystem::path(StorePath("")).parent_path(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

// The data directory holds where the user's places are: nobody else may look in.
TEST(StorePathTest, DataDirectoriesAreMadeForTheOwnerOnly) {
  namespace fs = std::filesystem;
  testing_support::ScratchFolder folder;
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
