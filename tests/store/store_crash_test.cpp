// A writer killed with SIGKILL at random moments, most of them inside its
// writes, loses no change it acknowledged, and the file opens again. The test
// keeps what was acknowledged itself, across all rounds, and compares every
// field of every task and place. TOVRIK_CRASH_ROUNDS asks for more rounds.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "store/store.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/store/random_changes.h"

namespace tovrik {
namespace {

using testing_support::AcknowledgedState;
using testing_support::Change;

int Rounds() {
  const char* rounds = std::getenv("TOVRIK_CRASH_ROUNDS");
  return rounds != nullptr ? std::atoi(rounds) : 20;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// A change as the writer announced it: the records it touches and their fields
// ("-": removed) after it, or as they are once it is done.
Change Announced(const std::vector<std::string>& fields) {
  Change change;
  for (std::size_t n = 1; n + 1 < fields.size(); n += 2) {
    change.after[fields[n]] = fields[n + 1] == "-" ? std::nullopt : std::optional<std::string>(fields[n + 1]);
  }
  return change;
}

testing_support::StoredState Held(const Change& done) {
  testing_support::StoredState held;
  for (const auto& [id, fields] : done.after) {
    if (fields) held[id] = *fields;
  }
  return held;
}

// Where the kills landed over all rounds.
struct Kills {
  int insideAChange = 0;
  int betweenChanges = 0;
};

// Follows the writer's reports until it dies: every "done" is acknowledged,
// a "will" without one is the change under way. False when the writer failed.
bool Follow(testing_support::ChildProcess& writer, AcknowledgedState& acknowledged, Kills& kills,
            std::string& failure) {
  std::optional<Change> underWay;
  while (auto line = writer.ReadLine(std::chrono::seconds(30))) {
    std::vector<std::string> fields = Fields(*line);
    if (fields.empty()) continue;
    if (fields[0] == "ready") continue;
    if (fields[0] == "will") {
      underWay = Announced(fields);
    } else if (fields[0] == "done") {
      Change done = Announced(fields);
      acknowledged.Acknowledge(done, Held(done));
      underWay.reset();
    } else {
      failure = *line;
      return false;
    }
  }
  if (underWay) {
    acknowledged.Unsure(*underWay);
    ++kills.insideAChange;
  } else {
    ++kills.betweenChanges;
  }
  return true;
}

TEST(StoreCrashTest, KillsInsideWritesLoseNoAcknowledgedChange) {
  testing_support::ScratchFolder folder;
  std::string path = folder.File("gpsstore");
  std::mt19937 random(std::random_device{}());
  AcknowledgedState acknowledged;
  Kills kills;
  int killedFromInside = 0;
  for (int round = 0; round < Rounds(); ++round) {
    unsigned seed = random();
    bool fromInside = random() % 2 == 0;
    std::vector<std::string> argv = {STORE_CRASH_WRITER, path, std::to_string(seed)};
    // Inside: just before a write or sync of the file. Outside: at a random
    // microsecond while the writer changes the file without pause.
    if (fromInside) argv.push_back(std::to_string(random() % 300));
    auto killAfter = std::chrono::microseconds(random() % 40000);
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed) +
                 (fromInside ? ", killed at write " + argv.back() : ", killed after " +
                                                                         std::to_string(killAfter.count()) + " us"));
    std::string failure;
    {
      testing_support::ChildProcess writer(argv);
      if (!fromInside) {
        ASSERT_EQ(writer.ReadLine(std::chrono::seconds(30)), "ready");
        std::this_thread::sleep_for(killAfter);
        writer.Stop(SIGKILL);
      }
      ASSERT_TRUE(Follow(writer, acknowledged, kills, failure)) << failure;
    }
    killedFromInside += fromInside;
    Store store(path);
    ASSERT_TRUE(store.IsOpen()) << store.Problem();
    testing_support::StoredState file = testing_support::StateOf(store);
    ASSERT_EQ(acknowledged.Difference(file), "");
    acknowledged.Settle(file);
  }
  std::cout << Rounds() << " rounds: " << kills.insideAChange << " kills inside a change, "
            << kills.betweenChanges << " between changes; " << killedFromInside
            << " from inside the file system; " << acknowledged.State().size() << " records at the end"
            << std::endl;
}

}  // namespace
}  // namespace tovrik
