// What lies at the store's path when it is not a store: a link to a disk that
// is not plugged in, a FIFO, a device, a folder, a folder that is missing or
// cannot be written. Each is refused with a message that says what it is, at
// once, and left as it was.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "store/store.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchFolder;

constexpr unsigned OPEN_LIMIT_S = 10;
constexpr uid_t NOBODY = 65534;

// Opens the store in a child process, as another user than root when asked
// (root writes into any folder), and returns its problem text. A child that
// is still opening after OPEN_LIMIT_S seconds is stopped: the open blocked.
std::string ProblemOpening(const std::string& path, bool asUnprivileged = false) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    alarm(OPEN_LIMIT_S);
    if (asUnprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) {
      _exit(2);
    }
    std::string problem;
    {
      Store store(path);
      problem = store.IsOpen() ? "open: " + store.Problem() : store.Problem();
    }
    if (write(pipeEnds[1], problem.data(), problem.size()) < 0) _exit(3);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string problem;
  char buffer[512];
  for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    problem.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "blocked while opening";
  return problem;
}

struct KindCase {
  const char* name;
  // Makes what lies at the path; returns the path.
  std::function<std::string(const ScratchFolder& folder)> make;
  const char* said;  // part of the problem text
  bool asUnprivileged = false;
};

class StoreFileKindTest : public testing::TestWithParam<KindCase> {
 protected:
  ScratchFolder folder_;
};

// A listing of the folder: what is there, and what each entry is.
std::string Listing(const std::string& folder) {
  std::string listing;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    listing += entry.path().string() + " " +
               std::to_string(static_cast<int>(entry.symlink_status().type())) + "\n";
  }
  return listing;
}

TEST_P(StoreFileKindTest, IsRefusedWithWhatItIsAndLeftAlone) {
  const KindCase& c = GetParam();
  std::string path = c.make(folder_);
  std::string before = Listing(folder_.File("."));
  std::string problem = ProblemOpening(path, c.asUnprivileged);
  EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
  EXPECT_NE(problem.find(path), std::string::npos) << problem;
  EXPECT_EQ(Listing(folder_.File(".")), before);
}

std::string MakeFifo(const ScratchFolder& folder) {
  std::string path = folder.File("gpsstore");
  mkfifo(path.c_str(), 0600);
  return path;
}

std::string Link(const ScratchFolder& folder, const std::string& target) {
  std::string path = folder.File("gpsstore");
  fs::create_symlink(target, path);
  return path;
}

// A folder another user may enter but not write into.
std::string ReadOnlyFolder(const ScratchFolder& folder) {
  fs::permissions(folder.File("."), fs::perms::owner_all | fs::perms::group_exec |
                                        fs::perms::others_exec | fs::perms::group_read |
                                        fs::perms::others_read);
  std::string inner = folder.File("read-only");
  fs::create_directory(inner);
  return inner;
}

const KindCase KINDS[] = {
    {"DanglingLink",
     [](const ScratchFolder& f) { return Link(f, f.File("unplugged/gpsstore")); },
     "is a link to \""},
    {"Fifo", MakeFifo, "is a named pipe (FIFO), not a file"},
    {"LinkToAFifo",
     [](const ScratchFolder& f) {
       std::string fifo = f.File("pipe");
       mkfifo(fifo.c_str(), 0600);
       return Link(f, fifo);
     },
     "is a named pipe (FIFO), not a file"},
    {"CharacterDevice", [](const ScratchFolder&) { return std::string("/dev/null"); },
     "is a character device, not a file"},
    {"Folder",
     [](const ScratchFolder& f) {
       fs::create_directory(f.File("gpsstore"));
       return f.File("gpsstore");
     },
     "is a folder, not a file"},
    {"MissingFolder", [](const ScratchFolder& f) { return f.File("absent/gpsstore"); },
     "absent\" does not exist"},
    {"NewStoreInAReadOnlyFolder",
     [](const ScratchFolder& f) {
       std::string inner = ReadOnlyFolder(f);
       fs::permissions(inner, fs::perms::owner_write, fs::perm_options::remove);
       return inner + "/gpsstore";
     },
     "read-only\" cannot be written", true},
    {"StoreInAReadOnlyFolder",
     [](const ScratchFolder& f) {
       std::string inner = ReadOnlyFolder(f);
       std::string path = inner + "/gpsstore";
       { Store made(path); }
       fs::permissions(path, fs::perms::all);
       fs::permissions(inner, fs::perms::owner_write, fs::perm_options::remove);
       return path;
     },
     "read-only\" cannot be written", true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, StoreFileKindTest, testing::ValuesIn(KINDS),
                         [](const auto& info) { return std::string(info.param.name); });

// A link to a store on a disk that is there is followed, as before.
TEST(StoreFileKind, ALinkToAStoreOpensIt) {
  ScratchFolder folder;
  std::string target = folder.File("on-the-disk");
  {
    Store made(target);
    Task task;
    task.text = "через ссылку";
    ASSERT_TRUE(made.Tasks().Insert(task));
  }
  std::string path = Link(folder, target);
  Store store(path);
  ASSERT_TRUE(store.IsOpen()) << store.Problem();
  ASSERT_EQ(store.Tasks().Size(), 1u);
  EXPECT_TRUE(fs::is_symlink(path));
}

}  // namespace
}  // namespace tovrik
