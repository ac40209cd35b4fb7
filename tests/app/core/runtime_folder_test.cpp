// The folder of the single instance's lock and socket, on real folders; the
// other user is a folder handed to another uid (as root; skipped otherwise).

#include "app/core/runtime_folder.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "tests/support/another_user.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using testing_support::ScratchFolder;

// S_IRWXU is mode 0700, which no usual umask narrows, so the folder is open to its owner alone.
void MakePrivate(const std::string& path) { mkdir(path.c_str(), S_IRWXU); }

// `make` prepares the path, or leaves it missing, before the check; it also gets the scratch
// folder for anything needed beside the path.
struct FolderCase {
  const char* what;
  std::function<void(const std::string& path, const ScratchFolder& scratch)> make;
  const char* problem;  // a part of the problem; empty: usable
  bool asRoot = false;  // hands the folder to another user
};

TEST(PrivateFolderProblem, NamesWhatMakesAFolderUnsafe) {
  const FolderCase cases[] = {
      {"this user's folder, mode 0700", [](auto& path, auto&) { MakePrivate(path); }, ""},
      {"a link to such a folder",
       [](auto& path, auto& scratch) {
         // The target is a folder that would pass by itself, so the refusal can only be due to the
         // link.
         MakePrivate(scratch.File("real"));
         symlink(scratch.File("real").c_str(), path.c_str());
       },
       "symbolic link"},
      {"a file", [](auto& path, auto&) { testing_support::WriteWholeFile(path, ""); },
       "not a folder"},
      {"another user's folder",
       [](auto& path, auto&) {
         MakePrivate(path);
         ASSERT_TRUE(testing_support::HandToAnotherUser(path));
       },
       "another user (uid 4242)", true},
      {"a folder the group may write",
       [](auto& path, auto&) {
         MakePrivate(path);
         chmod(path.c_str(), S_IRWXU | S_IRWXG);
       },
       "other users may write"},
      {"a folder all may write",
       [](auto& path, auto&) {
         MakePrivate(path);
         // Mode 1777, as a shared temporary folder has it: the sticky bit does not make up for
         // others being able to write.
         chmod(path.c_str(), S_IRWXU | S_IRWXG | S_IRWXO | S_ISVTX);
       },
       "other users may write"},
      {"nothing", [](auto&, auto&) {}, "No such file"},
  };
  for (const FolderCase& folderCase : cases) {
    // Only the case that needs another owner is left out without root; the others still run.
    if (folderCase.asRoot && !testing_support::CanHandToAnotherUser()) continue;
    ScratchFolder scratch;
    const std::string path = scratch.File("runtime");
    folderCase.make(path, scratch);
    const std::string problem = PrivateFolderProblem(path);
    // Compared apart, because find("") succeeds in any string and would let an unexpected problem
    // pass.
    if (std::string(folderCase.problem).empty()) {
      EXPECT_EQ(problem, "") << folderCase.what;
    } else {
      EXPECT_NE(problem.find(folderCase.problem), std::string::npos)
          << folderCase.what << ": " << problem;
    }
  }
}

class FallbackFolderTest : public ::testing::Test {
 protected:
  // With XDG_RUNTIME_DIR gone the search must fall back to the temporary folder, so TMPDIR is
  // pointed at the scratch folder that `fallback_` lies in.
  void SetUp() override {
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", std::filesystem::path(fallback_).parent_path().c_str(), 1);
  }
  // The next test's scratch folders go where they went before.
  void TearDown() override {
    // A variable that was unset before is unset again, which is not the same as setting it to an
    // empty string.
    if (oldTemp_) {
      setenv("TMPDIR", oldTemp_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  // Read while the fixture is being built, before SetUp changes the variable, and copied, since
  // the pointer from getenv may not outlive a later setenv.
  std::optional<std::string> oldTemp_ =
      getenv("TMPDIR") ? std::optional<std::string>(getenv("TMPDIR")) : std::nullopt;

  ScratchFolder temp_;
  // The name the fallback is expected to have: "runtime-" and the effective user's login name.
  // Nothing is created here; each test decides whether the folder exists beforehand.
  std::string fallback_ = temp_.File(std::string("runtime-") + getpwuid(geteuid())->pw_name);
};

TEST_F(FallbackFolderTest, IsMadeForThisUserAlone) {
  const RuntimeFolder folder = FindRuntimeFolder();
  EXPECT_EQ(folder.path, fallback_);
  EXPECT_EQ(folder.problem, "");
  // lstat would show a link as a link, and the mask 07777 keeps the set-id and sticky bits in the
  // comparison, so the mode must be exactly 0700.
  struct stat info {};
  ASSERT_EQ(lstat(fallback_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, S_IRWXU);
}

TEST_F(FallbackFolderTest, OneAnotherUserMadeIsRefused) {
  if (!testing_support::CanHandToAnotherUser()) GTEST_SKIP() << testing_support::NOT_ROOT;
  // The folder is private in its mode and wrong only in its owner, so the refusal rests on
  // ownership. The path is still returned beside the problem.
  MakePrivate(fallback_);
  ASSERT_TRUE(testing_support::HandToAnotherUser(fallback_));
  const RuntimeFolder folder = FindRuntimeFolder();
  EXPECT_EQ(folder.path, fallback_);
  EXPECT_NE(folder.problem.find("another user"), std::string::npos) << folder.problem;
}

TEST(RuntimeFolder, IsXdgRuntimeDirWhenSet) {
  ScratchFolder runtime;
  const std::string path = runtime.File("run");
  // The folder has to exist and be private already, as the second check expects no problem with
  // it.
  MakePrivate(path);
  setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
  EXPECT_EQ(FindRuntimeFolder().path, path);
  EXPECT_EQ(FindRuntimeFolder().problem, "");
}

}  // namespace
}  // namespace tovrik
