// The running instance's server on a real Unix socket and its own thread,
// time on a simulated clock that the test moves.

#include "app/core/instance_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/core/show_request.h"
#include "platform/time/simulated_clock.h"
#include "tests/app/core/idle_client.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::IdleClient;
using testing_support::ScratchFolder;

// A limit of 4 clients is small enough to exceed with a few connections. AwaitHeldClient also
// relies on the 2000 ms as the longest wait that counts as holding a client.
constexpr InstanceServer::Limits LIMITS{.maxClients = 4, .requestTimeoutMs = 2000};

class InstanceServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Start()) << std::strerror(errno); }

  // Until the server waits with a deadline, that is, holds a client.
  bool AwaitHeldClient() {
    // Polls until the latest wait is no longer than the request timeout. Any shorter wait counts
    // too, since part of a client's time may be used up already.
    for (int i = 0; i < 500; ++i) {
      clock_.AwaitBlockedWaiters(1, 1s);
      auto waits = clock_.Waits();
      if (!waits.empty() && waits.back().timeoutMs <= LIMITS.requestTimeoutMs) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  ScratchFolder folder_;
  std::string socket_ = folder_.File("instance");
  SimulatedClock clock_{SimulatedClock::Mode::Manual};
  std::atomic<int> shown_{0};
  // Declared last, so it is destroyed first and its callback cannot touch a counter or clock that
  // is already gone.
  InstanceServer server_{socket_, clock_, [this] { ++shown_; }, LIMITS};
};

TEST_F(InstanceServerTest, AShowRequestIsReportedAndAnswered) {
  ShowRequestResult asked = AskToShow(socket_, 5s);
  EXPECT_TRUE(asked.shown) << asked.problem;
  EXPECT_EQ(shown_, 1);
}

TEST_F(InstanceServerTest, AnIdleClientIsDroppedWhenItsTimeIsUp) {
  IdleClient idle(socket_);
  ASSERT_TRUE(idle.IsConnected());
  // The server must hold the client before time moves, or the advance would not count against that
  // client's deadline.
  ASSERT_TRUE(AwaitHeldClient());
  // After 1999 ms the client must still be connected; one more millisecond completes the 2000 and
  // it must be dropped.
  clock_.Advance(LIMITS.requestTimeoutMs - 1);
  EXPECT_FALSE(idle.IsDropped(50ms)) << "dropped before its time";
  clock_.Advance(1);
  EXPECT_TRUE(idle.IsDropped(5s));
}

TEST_F(InstanceServerTest, MoreIdleClientsThanTheLimitDoNotKeepALaterStartOut) {
  std::vector<std::unique_ptr<IdleClient>> idle;
  // 40 connections against a limit of 4. Later ones may fail to connect, which is why only the
  // first is checked. The clock is never advanced, so no client can time out and room for the show
  // request must come from pushing idle ones out.
  for (std::size_t i = 0; i < 10 * LIMITS.maxClients; ++i) {
    idle.push_back(std::make_unique<IdleClient>(socket_));
  }
  ASSERT_TRUE(idle.front()->IsConnected());
  ShowRequestResult asked = AskToShow(socket_, 5s);
  EXPECT_TRUE(asked.shown) << asked.problem;
  EXPECT_EQ(shown_, 1);
  EXPECT_TRUE(idle.front()->IsDropped(5s)) << "the oldest idle client was pushed out";
}

// A request that never ends in a newline is dropped once its time is up.
TEST_F(InstanceServerTest, AnUnfinishedRequestIsDroppedUnheard) {
  IdleClient client(socket_);
  client.Send("show");
  ASSERT_TRUE(AwaitHeldClient());
  // The whole 2000 ms at once. The word is a valid request but for its newline, so a count of 0
  // shows that it was not acted on early.
  clock_.Advance(LIMITS.requestTimeoutMs);
  EXPECT_TRUE(client.IsDropped(5s));
  EXPECT_EQ(shown_, 0);
}

TEST(InstanceServer, ReplacesALeftoverSocketAndRemovesItsOwnAtTheEnd) {
  ScratchFolder folder;
  const std::string socket = folder.File("instance");
  // An ordinary file at the path is enough to make a plain bind fail, so Start has to clear it
  // away first.
  testing_support::WriteWholeFile(socket, "left over");
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  {
    InstanceServer server(socket, clock, [] {}, LIMITS);
    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(AskToShow(socket, 5s).shown);
  }
  // The server went out of scope above, and its socket file must go with it.
  EXPECT_FALSE(std::filesystem::exists(socket));
  // With nobody listening the request has to fail with a reason; the short limit keeps the test
  // quick.
  ShowRequestResult asked = AskToShow(socket, 100ms);
  EXPECT_FALSE(asked.shown);
  EXPECT_FALSE(asked.problem.empty());
}

}  // namespace
}  // namespace tovrik
