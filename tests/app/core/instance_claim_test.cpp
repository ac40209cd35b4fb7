// Two starts in one process stand for two processes: the lock is an flock on
// a file opened by each, which conflicts within a process as between two.

#include "app/core/instance_claim.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <gtest/gtest.h>

#include "platform/time/real_clock.h"
#include "tests/support/another_user.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using Outcome = InstanceClaim::Outcome;
using testing_support::ScratchFolder;

class InstanceClaimTest : public ::testing::Test {
 protected:
  // Each test gets a runtime folder of its own with mode 0700, set before a claim is made, so the
  // locks and sockets here never meet those of a real instance or of another test.
  void SetUp() override {
    mkdir(runtime_.c_str(), S_IRWXU);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }

  ScratchFolder folder_;
  std::string runtime_ = folder_.File("runtime");
  RealClock clock_;
  // Atomic, since the callback that counts may run on a thread other than the test's.
  std::atomic<int> shown_{0};
};

TEST_F(InstanceClaimTest, ALaterStartShowsTheFirstAndEnds) {
  InstanceClaim first("tovrik", clock_);
  ASSERT_EQ(first.Claim([this] { ++shown_; }), Outcome::First) << first.Problem();
  InstanceClaim second("tovrik", clock_);
  // The second claim's callback does nothing, so the count of 1 can come only from the first
  // instance being asked to show itself.
  EXPECT_EQ(second.Claim([] {}), Outcome::OtherShown) << second.Problem();
  EXPECT_EQ(shown_, 1);
}

// Both claims are alive at once in the same runtime folder, so both can be first only if the name
// separates their locks and sockets.
TEST_F(InstanceClaimTest, InstancesOfOtherNamesRunBeside) {
  InstanceClaim user("tovrik", clock_);
  InstanceClaim demo("tovrik.demo", clock_);
  EXPECT_EQ(user.Claim([] {}), Outcome::First);
  EXPECT_EQ(demo.Claim([] {}), Outcome::First);
}

TEST_F(InstanceClaimTest, ALockedInstanceThatCannotBeReachedIsReported) {
  std::string lock;
  {
    // Run and ended only to leave a real lock file behind and to learn its path.
    InstanceClaim ended("tovrik", clock_);
    ASSERT_EQ(ended.Claim([] {}), Outcome::First);
    lock = ended.SocketPath() + ".lock";
  }
  // Opened without O_CREAT: had the file been removed with its instance, open would fail and the
  // flock below with it.
  const int holder = open(lock.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0) << "the lock went with its instance";

  // The test now holds the lock but listens on no socket, so this claim can neither be first nor
  // show another instance.
  InstanceClaim later("tovrik", clock_, {}, 200ms);
  EXPECT_EQ(later.Claim([] {}), Outcome::Failed);
  EXPECT_NE(later.Problem().find("cannot be reached at " + later.SocketPath()), std::string::npos)
      << later.Problem();
  close(holder);
}

TEST_F(InstanceClaimTest, ARuntimeFolderOfAnotherUserIsRefused) {
  if (!testing_support::CanHandToAnotherUser()) GTEST_SKIP() << testing_support::NOT_ROOT;
  // Handed over before the claim, which must then refuse the folder and name both the path and the
  // reason.
  ASSERT_TRUE(testing_support::HandToAnotherUser(runtime_));
  InstanceClaim claim("tovrik", clock_);
  EXPECT_EQ(claim.Claim([] { FAIL() << "no request may reach it"; }), Outcome::Failed);
  EXPECT_NE(claim.Problem().find(runtime_), std::string::npos) << claim.Problem();
  EXPECT_NE(claim.Problem().find("another user"), std::string::npos) << claim.Problem();
}

}  // namespace
}  // namespace tovrik
