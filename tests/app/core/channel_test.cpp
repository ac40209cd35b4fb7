// The versioned requests of the single-instance channel: their lines, and the
// server on a real Unix socket answering from another thread, refusing what it
// cannot take and staying in service after it.

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "app/core/channel_client.h"
#include "app/core/channel_message.h"
#include "app/core/instance_reach.h"
#include "app/core/instance_server.h"
#include "app/core/show_request.h"
#include "platform/time/simulated_clock.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::ScratchFolder;

// The writers end a line with '\n' and the parsers take it without one, so the test checks for the
// newline and removes it before reading back.
TEST(ChannelMessage, LinesReadBackAsTheyWereWritten) {
  std::string line = RequestLine(R"({"request":"list"})");
  ASSERT_EQ(line.back(), '\n');
  line.pop_back();
  const ChannelRequest request = ParseRequestLine(line);
  EXPECT_EQ(request.kind, ChannelRequest::Kind::Body);
  EXPECT_EQ(request.text, R"({"request":"list"})");
  // The replies cover success, a refusal with text beyond ASCII, and an empty text, which must
  // still read back as a reply.
  for (const ChannelReply& reply : {ChannelReply{true, "{}"}, ChannelReply{false, "Нет места «А»"},
                                    ChannelReply{true, ""}}) {
    std::string line = ReplyLine(reply);
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    const std::optional<ChannelReply> read = ParseReplyLine(line);
    ASSERT_TRUE(read) << line;
    EXPECT_EQ(read->ok, reply.ok);
    EXPECT_EQ(read->text, reply.text);
  }
}

// A newline inside a body would end the line early and leave a second message.
TEST(ChannelMessage, ANewlineInsideABodyStaysInsideItsLine) {
  const std::string line = RequestLine("a\nb");
  // The first newline found is also the last byte, so the line holds exactly one.
  EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
  EXPECT_EQ(ReplyLine({false, "x\ny"}).find('\n'), ReplyLine({false, "x\ny"}).size() - 1);
}

TEST(ChannelMessage, LinesThatAreNoRequestAreRefused) {
  struct Case {
    const char* name;
    std::string line;
    ChannelRequest::Kind kind;
  } const cases[] = {
      {"the first form", "show", ChannelRequest::Kind::Show},
      {"garbage", "hello", ChannelRequest::Kind::Refused},
      {"no version", "tovrik ", ChannelRequest::Kind::Refused},
      {"a version glued to the body", "tovrik 1x{}", ChannelRequest::Kind::Refused},
      {"a later version", "tovrik 2 {}", ChannelRequest::Kind::Refused},
      {"an earlier version", "tovrik 0 {}", ChannelRequest::Kind::Refused},
      {"a negative version", "tovrik -1 {}", ChannelRequest::Kind::Refused},
      {"binary", std::string("\0\xff\x01tovrik 1 {}", 15), ChannelRequest::Kind::Refused},
      {"version 1", "tovrik 1 {}", ChannelRequest::Kind::Body},
  };
  // The binary case is built with an explicit length, since a string made from the literal alone
  // would end at its leading NUL and test an empty line instead.
  for (const Case& each : cases) {
    const ChannelRequest request = ParseRequestLine(each.line);
    EXPECT_EQ(request.kind, each.kind) << each.name;
    // A refusal carries its reason in `text`, the field that holds the body of an accepted
    // request.
    if (each.kind == ChannelRequest::Kind::Refused) {
      EXPECT_FALSE(request.text.empty()) << each.name;
    }
  }
}

// The two timeouts must differ: AwaitWaitOf recognises the wait for an answer by its 10000 ms,
// against 2000 ms for a request still being read.
constexpr InstanceServer::Limits LIMITS{.maxClients = 4, .requestTimeoutMs = 2000,
                                        .replyTimeoutMs = 10000};

// The handler answers from a thread of its own, as the interface thread does.
class ChannelServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Start()) << std::strerror(errno); }
  // Joined here because a std::thread destroyed while still joinable terminates the whole process.
  void TearDown() override {
    for (std::thread& answering : answering_) answering.join();
  }

  // The body chooses the outcome: "silence" is counted but never answered, "big" gets a reply of 1
  // MiB, "refuse" gets a reply that is not ok, and other bodies are echoed after "echo ".
  void Handle(std::string body, InstanceServer::Responder respond) {
    ++requests_;
    if (body == "silence") return;
    // Body and responder are captured by value, as Handle may have returned before the new thread
    // uses them.
    answering_.emplace_back([body, respond] {
      respond(body == "big" ? ChannelReply{true, std::string(1 << 20, 'x')}
                            : ChannelReply{body != "refuse", "echo " + body});
    });
  }

  // Until the server sits in a wait of `timeoutMs`, that is, waits for an answer.
  bool AwaitWaitOf(std::uint32_t timeoutMs) {
    // Looks again and again, because the server may be seen first in a wait of another length. The
    // short real sleep lets its thread move on between two looks.
    for (int i = 0; i < 1000; ++i) {
      clock_.AwaitBlockedWaiters(1, 1s);
      const auto waits = clock_.Waits();
      if (!waits.empty() && waits.back().timeoutMs == timeoutMs) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  ChannelConnection Connect() {
    std::optional<ChannelConnection> connection = ChannelConnection::Connect(socket_, 5s);
    EXPECT_TRUE(connection);
    return std::move(*connection);
  }

  // The raw line the server answers `bytes` with.
  std::string Exchange(const std::string& bytes) {
    std::string problem;
    // The call on the left is evaluated before the argument of value_or, so `problem` is already
    // filled in when the fallback text is put together. The temporary connection lives until the
    // end of the statement.
    return Connect().Exchange(bytes, problem).value_or("(no answer: " + problem + ")");
  }

  ScratchFolder folder_;
  std::string socket_ = folder_.File("instance");
  SimulatedClock clock_{SimulatedClock::Mode::Manual};
  std::atomic<int> shown_{0};
  std::atomic<int> requests_{0};
  std::vector<std::thread> answering_;
  // Declared last, so it is built after the path and the clock it is given and destroyed before
  // the counters and the thread list its callbacks use.
  InstanceServer server_{socket_, clock_, [this] { ++shown_; }, LIMITS,
                         [this](std::string body, InstanceServer::Responder respond) {
                           Handle(std::move(body), std::move(respond));
                         }};
};

TEST_F(ChannelServerTest, ARequestIsAnsweredFromAnotherThread) {
  ChannelConnection connection = Connect();
  const ChannelAnswer answer = SendRequest(connection, "hello");
  ASSERT_TRUE(answer.answered) << answer.problem;
  EXPECT_TRUE(answer.reply.ok);
  EXPECT_EQ(answer.reply.text, "echo hello");

  // The refusal is asked for over a connection of its own. It counts as answered: `answered` tells
  // that a reply came, `reply.ok` what the reply says.
  ChannelConnection second = Connect();
  const ChannelAnswer refused = SendRequest(second, "refuse");
  ASSERT_TRUE(refused.answered) << refused.problem;
  EXPECT_FALSE(refused.reply.ok);
}

// More than the socket takes at once is sent as it drains.
TEST_F(ChannelServerTest, AReplyLargerThanTheSocketBufferArrivesWhole) {
  ChannelConnection connection = Connect();
  const ChannelAnswer answer = SendRequest(connection, "big");
  ASSERT_TRUE(answer.answered) << answer.problem;
  // 1 << 20 is 1048576 bytes, the size Handle gives the "big" reply; a reply cut short would show
  // here as a smaller number.
  EXPECT_EQ(answer.reply.text.size(), std::size_t{1} << 20);
}

TEST_F(ChannelServerTest, BadRequestsAreRefusedAndTheServerGoesOn) {
  // An unknown word, a later version, binary bytes, and a request one byte over the limit. The
  // last has no newline, so the server must refuse it without waiting for the end of the line.
  const std::string cases[] = {"hello\n", "tovrik 2 {}\n", std::string("\0\x01\xfe\n", 4),
                               std::string(MAX_REQUEST_BYTES + 1, 'a')};
  for (const std::string& bytes : cases) {
    const std::optional<ChannelReply> reply = ParseReplyLine(Exchange(bytes));
    ASSERT_TRUE(reply) << bytes.substr(0, 20);
    EXPECT_FALSE(reply->ok) << bytes.substr(0, 20);
    EXPECT_FALSE(reply->text.empty());
  }
  // The refusals have to come from the server itself, before Handle is called.
  EXPECT_EQ(requests_, 0) << "a bad request reached the handler";
  // Both forms of request, the bare show and one with a body, must still work after the four
  // refusals.
  EXPECT_TRUE(AskToShow(socket_, 5s).shown) << "the old show request no longer works";
  ChannelConnection connection = Connect();
  EXPECT_TRUE(SendRequest(connection, "after").reply.ok);
}

TEST_F(ChannelServerTest, ARequestLeftUnansweredIsDroppedWhenItsTimeIsUp) {
  std::atomic<bool> ended{false};
  std::string problem;
  // SendRequest blocks until there is an answer or the connection is dropped, so it runs on a
  // thread of its own while this one moves the clock.
  std::thread asking([&] {
    ChannelConnection connection = Connect();
    const ChannelAnswer answer = SendRequest(connection, "silence");
    problem = answer.problem;
    ended = true;
  });
  // The clock may move only once the server is in its reply wait. Advanced earlier, the time would
  // pass before that wait began and the deadline would not be reached below.
  ASSERT_TRUE(AwaitWaitOf(LIMITS.replyTimeoutMs)) << "the server never waited for the answer";
  // 9999 ms of the 10000 pass first, then the last one. The real sleep between them gives a drop
  // that comes too early time to show in `ended`.
  clock_.Advance(LIMITS.replyTimeoutMs - 1);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(ended) << "dropped before its time";
  clock_.Advance(1);
  // `problem` is a plain string written by the other thread, so it is read only after the join.
  asking.join();
  EXPECT_FALSE(problem.empty());
}

// --- who writes the store ---

TEST(InstanceReach, TakesTheLockWhenNoInstanceRuns) {
  ScratchFolder folder;
  InstanceReach reach = ReachOrLock(folder.File("instance"), 1s);
  // Either the lock or the connection is expected, not both: here the lock, in the next test the
  // connection.
  EXPECT_TRUE(reach.lock) << reach.problem;
  EXPECT_FALSE(reach.connection);
}

TEST(InstanceReach, ConnectsToTheInstanceThatHoldsTheLock) {
  ScratchFolder folder;
  const std::string socket = folder.File("instance");
  // The test plays the running instance in two parts: the lock file beside the socket, which
  // ReachOrLock must find taken, and a server listening on the socket.
  InstanceLock running(socket + ".lock");
  ASSERT_EQ(running.TryAcquire(), InstanceLock::Result::Acquired);
  SimulatedClock clock(SimulatedClock::Mode::Manual);
  InstanceServer server(socket, clock, [] {}, LIMITS);
  ASSERT_TRUE(server.Start());
  InstanceReach reach = ReachOrLock(socket, 1s);
  EXPECT_TRUE(reach.connection) << reach.problem;
  EXPECT_FALSE(reach.lock);
}

// A command that writes the store itself holds the lock for a moment without
// listening: a start in that moment waits for it rather than give up.
TEST(InstanceReach, WaitsForAHolderThatDoesNotListenToLetGo) {
  ScratchFolder folder;
  const std::string socket = folder.File("instance");
  // Held by pointer so that the thread below can release the lock with reset() while ReachOrLock
  // is already waiting.
  auto command = std::make_unique<InstanceLock>(socket + ".lock");
  ASSERT_EQ(command->TryAcquire(), InstanceLock::Result::Acquired);
  std::thread done([&] {
    // 200 ms of holding lies well within the 5 s allowed, so the lock has to be won by waiting,
    // not on the first try.
    std::this_thread::sleep_for(200ms);
    command.reset();
  });
  InstanceReach reach = ReachOrLock(socket, 5s);
  done.join();
  EXPECT_TRUE(reach.lock) << reach.problem;
}

}  // namespace
}  // namespace tovrik
