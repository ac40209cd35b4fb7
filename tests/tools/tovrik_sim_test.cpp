// Runs the built tovrik-sim on the shipped scenarios and on small ones made
// here, and checks its figures and its summary lines.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace tovrik {
namespace {

namespace fs = std::filesystem;

struct Summary {
  std::string scenario;
  long simulated = 0, open = 0, opens = 0, fixes = 0, arrivals = 0, missed = 0;
  double openFraction = 0.0, maxDelay = 0.0;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
  std::map<std::string, Summary> summaries;
};

// The summary line, exactly; every other line is detail and never starts so.
const std::regex SUMMARY(
    R"(scenario=(\S+) simulated_s=(\d+) open_s=(\d+) open_fraction=(\d+\.\d{4}) opens=(\d+) )"
    R"(fixes=(\d+) arrivals=(\d+) missed=(\d+) max_delay_s=(\d+\.\d{3}))");

std::map<std::string, Summary> Summaries(const std::string& out) {
  std::map<std::string, Summary> summaries;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!line.starts_with("scenario=")) continue;
    EXPECT_TRUE(std::regex_match(line, m, SUMMARY)) << line;
    if (m.empty()) continue;
    summaries[m[1]] = {m[1],          std::stol(m[2]), std::stol(m[3]), std::stol(m[5]),
                       std::stol(m[6]), std::stol(m[7]), std::stol(m[8]), std::stod(m[4]),
                       std::stod(m[9])};
  }
  return summaries;
}

class TovrikSim : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) /
           ("tovrik-sim-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name, const std::string& content) {
    const fs::path path = dir_ / name;
    std::ofstream(path) << content;
    return path.string();
  }

  Outcome Sim(const std::string& args) {
    const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    const std::string command =
        std::string("'") + TOVRIK_SIM_PATH + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err), {}};
    outcome.summaries = Summaries(outcome.out);
    return outcome;
  }

  // A scenario with one place "shop" at the origin of a route along a
  // meridian, and one task there.
  std::string Scenario(const std::string& route, const std::string& task,
                       const std::string& extra = "") {
    File("one.route", route);
    return File("one.scenario", "name one\nroute one.route\n" + extra +
                                    "place shop 55.700000 37.500000\ntask " + task + "\n");
  }

  static std::string Read(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(TovrikSim, ShippedScenariosMissNoArrival) {
  const Outcome run = Sim("");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.summaries.size(), 3u) << run.out;
  for (const auto& [name, s] : run.summaries) {
    EXPECT_EQ(s.missed, 0) << name;
    EXPECT_GT(s.fixes, 0) << name;
    EXPECT_NEAR(s.openFraction, static_cast<double>(s.open) / s.simulated, 0.0002) << name;
    // One sleep of 60 s and a start-up bound the time the receiver is off.
    EXPECT_LE(s.maxDelay, 60.0 + 3.0 + 1.0) << name;
  }
  EXPECT_GE(run.summaries.at("city-commute").arrivals, 5);
  const Summary& home = run.summaries.at("day-at-home");
  EXPECT_EQ(home.simulated, 86400);
  EXPECT_EQ(home.arrivals, 0);
  EXPECT_LE(home.openFraction, 0.10);
  EXPECT_LE(run.summaries.at("highway-drive").openFraction, 0.10);
}

TEST_F(TovrikSim, RunsAreTheSameEveryTime) {
  const std::string scenario = fs::path(TOVRIK_SCENARIO_DIR) / "highway_drive.scenario";
  const Outcome first = Sim("'" + scenario + "'");
  const Outcome second = Sim("'" + scenario + "'");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
}

struct Drive {
  const char* name;
  const char* route;
  const char* task;
  long arrivals;
};

class TovrikSimDrives : public TovrikSim, public testing::WithParamInterface<Drive> {};

// Straight through the shop from 3 km south to 1 km north of it.
TEST_P(TovrikSimDrives, CountsArrivalsAndMissesNone) {
  const Drive& drive = GetParam();
  const Outcome run = Sim("'" + Scenario(drive.route, drive.task) + "'");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.summaries.count("one"), 1u) << run.out;
  const Summary& s = run.summaries.at("one");
  EXPECT_EQ(s.arrivals, drive.arrivals) << run.out;
  EXPECT_EQ(s.missed, 0) << run.out;
  EXPECT_EQ(s.opens, s.fixes + (s.opens > s.fixes)) << "every opening but the last ends in a fix";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TovrikSimDrives,
    testing::Values(
        Drive{"WithinTheLimit", "start 55.673050 37.500000\ndrive 55.709000 37.500000 40\n",
              "150 50 shop Buy milk", 1},
        Drive{"AboveTheLimit", "start 55.673050 37.500000\ndrive 55.709000 37.500000 80\n",
              "150 50 shop Buy milk", 0},
        Drive{"StartingInsideIsNoArrival", "start 55.700100 37.500000\nstay 600\n",
              "150 50 shop Buy milk", 0},
        Drive{"InAndOutTwice",
              "start 55.690000 37.500000\ndrive 55.710000 37.500000 30\nstay 60\n"
              "drive 55.690000 37.500000 30\n",
              "150 50 shop Buy milk", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TovrikSim, StartupOptionShowsInTheOpenTime) {
  const std::string scenario =
      Scenario("start 55.800000 37.500000\nstay 3600\n", "150 50 shop Buy milk");
  const Outcome quick = Sim("--startup 1 '" + scenario + "'");
  const Outcome slow = Sim("--startup 8 '" + scenario + "'");
  ASSERT_EQ(quick.status, 0) << quick.err;
  ASSERT_EQ(slow.status, 0) << slow.err;
  // Standing 11 km away: every fix is followed by the longest sleep, and each
  // opening lasts the start-up and part of a second (the last one is cut short).
  const Summary& q = quick.summaries.at("one");
  const Summary& s = slow.summaries.at("one");
  EXPECT_NEAR(static_cast<double>(q.open) / q.opens, 1.5, 1.0) << quick.out;
  EXPECT_NEAR(static_cast<double>(s.open) / s.opens, 8.5, 1.0) << slow.out;
}

// A receiver with a fix at once after opening: each sentence still comes a
// second after the one before, so the run ends.
TEST_F(TovrikSim, ReceiverWithoutStartupTimeStillMovesOn) {
  const Outcome run = Sim("--startup 0 '" +
                          Scenario("start 55.690000 37.500000\ndrive 55.710000 37.500000 30\n",
                                   "150 50 shop Buy milk") +
                          "'");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.summaries.at("one").arrivals, 1) << run.out;
  EXPECT_EQ(run.summaries.at("one").missed, 0) << run.out;
}

struct BadFile {
  const char* name;
  const char* route;
  const char* scenarioLine;
  const char* message;
};

class TovrikSimRejects : public TovrikSim, public testing::WithParamInterface<BadFile> {};

TEST_P(TovrikSimRejects, NamesFileAndLine) {
  const BadFile& bad = GetParam();
  File("one.route", bad.route);
  const std::string scenario =
      File("one.scenario", std::string("name one\nroute one.route\n") + bad.scenarioLine + "\n");
  const Outcome run = Sim("'" + scenario + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(bad.message), std::string::npos) << run.err;
  EXPECT_TRUE(run.summaries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TovrikSimRejects,
    testing::Values(
        BadFile{"UnknownSetting", "start 1 2\nstay 10\n", "speed 5", "one.scenario:3: unknown"},
        BadFile{"PlaceNotDefined", "start 1 2\nstay 10\n", "task 100 50 nowhere Text",
                "one.scenario:3: no place named 'nowhere'"},
        BadFile{"MarkupInText", "start 1 2\nstay 10\n", "place <b> 1 2",
                "one.scenario:3: a place name"},
        BadFile{"RouteWithoutStart", "drive 1 2 30\n", "", "one.route:1: the route must begin"},
        BadFile{"RouteSpeedZero", "start 1 2\ndrive 1 3 0\n", "", "one.route:2: expected"},
        BadFile{"RouteNotAPosition", "start 91 2\nstay 5\n", "", "one.route:1: not a position"}),
    [](const auto& info) { return std::string(info.param.name); });

// A simulated day of the duty cycle: the tool itself checks that the live heap
// and the open descriptors stay flat; under LeakSanitizer a leak fails its exit.
TEST_F(TovrikSim, SoakDayKeepsHeapAndDescriptorsFlat) {
  const Outcome run = Sim("--soak");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("simulated_s=86400 "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("result=pass"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tovrik
