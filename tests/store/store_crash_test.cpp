#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "store/store.h"
#include "tests/platform/child_process.h"
#include "tests/platform/scratch_folder.h"

namespace tovrik {
namespace {

using Tasks = std::map<std::uint32_t, std::string>;  // key -> text

Tasks Load(const std::string& path) {
  Store store(path);
  EXPECT_TRUE(store.IsOpen()) << store.Problem();
  Tasks tasks;
  for (const Task& task : store.Tasks()) tasks[task.key] = task.text;
  return tasks;
}

void Apply(Tasks& tasks, const std::string& announcement) {
  std::istringstream words(announcement);
  std::string will, op, text;
  std::uint32_t key = 0;
  words >> will >> op >> key >> text;
  if (op == "remove") {
    tasks.erase(key);
  } else {
    tasks[key] = text;
  }
}

int Rounds() {
  const char* rounds = std::getenv("TOVRIK_CRASH_ROUNDS");
  return rounds != nullptr ? std::atoi(rounds) : 20;
}

// A writer killed with SIGKILL at a random moment loses no change it reported,
// and the file opens again; only the change under way may or may not be there.
TEST(StoreCrashTest, AKillLosesNoAcknowledgedChange) {
  testing_support::ScratchFolder folder;
  std::string path = folder.File("gpsstore");
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < Rounds(); ++round) {
    Tasks acknowledged = Load(path);
    std::string underWay;
    unsigned seed = random();
    int changesBeforeKill = static_cast<int>(random() % 30);
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    {
      testing_support::ChildProcess writer({STORE_CRASH_WRITER, path, std::to_string(seed)});
      // Reads the writer's reports; after the kill, what it wrote before it died.
      auto follow = [&](bool killed) {
        for (int done = 0; killed || done <= changesBeforeKill;) {
          auto line = writer.ReadLine(std::chrono::seconds(10));
          if (!line) return killed;
          if (line->rfind("failed", 0) == 0) return false;
          if (*line == "done") {
            Apply(acknowledged, underWay);
            underWay.clear();
            ++done;
          } else {
            underWay = *line;
          }
        }
        return true;
      };
      ASSERT_TRUE(follow(false)) << "the writer stopped or failed";
      writer.Stop(SIGKILL);
      ASSERT_TRUE(follow(true));
    }
    Tasks found = Load(path);
    if (found != acknowledged && !underWay.empty()) Apply(acknowledged, underWay);
    ASSERT_EQ(found, acknowledged);
  }
}

}  // namespace
}  // namespace tovrik
