// Runs the built tovrik-nmea on small inputs and checks what a user sees.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gps/rmc_decoder.h"

namespace tovrik {
namespace {

namespace fs = std::filesystem;

constexpr const char* WORKED =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,120408,003.1,W*6A\r\n";
constexpr const char* WORKED_JSON =
    R"({"line":1,"lat":48.1173,"lon":11.516666666666667,"latHemisphere":"N",)"
    R"("lonHemisphere":"E","speed":41.4848,"course":84.4,"utcTime":1208003719})";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Each test works in a directory named after it, which holds its inputs and the redirected streams
// of the tool.
class TovrikNmea : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LANGUAGE", "en", 1);  // the texts below are the English ones
    dir_ = fs::path(testing::TempDir()) /
           ("tovrik-nmea-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode keeps CR LF and NUL bytes as given. The temporary stream closes at the end of its
  // statement, so the content is on disk before the tool runs.
  std::string File(const std::string& name, const std::string& content) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  // Runs the tool with `args`, standard input from `input`.
  Outcome Tool(const std::string& args, const std::string& input = "") {
    const std::string in = File("stdin", input);
    const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    // `args` goes in unquoted so that the shell splits it into options and paths; a path passed
    // this way must hold no spaces. Standard input always comes from a file, so the tool cannot
    // wait on a terminal.
    const std::string command = std::string("'") + TOVRIK_NMEA_PATH + "' " + args + " <'" + in +
                                "' >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    // A status of -1 means the shell did not exit normally. The streams are copied out here
    // because the next run in the same test overwrites their files.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
  }

  // A missing file and an empty one both give an empty string.
  static std::string Read(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(TovrikNmea, DecodesTheWorkedExample) {
  const Outcome run = Tool(File("a.nmea", WORKED));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(WORKED_JSON) + "\n");
  EXPECT_EQ(run.err, "tovrik-nmea: lines read: 1, fixes decoded: 1\n");
}

TEST_F(TovrikNmea, ReadsStandardInputWhenNoFileIsNamed) {
  const Outcome run = Tool("", WORKED);
  EXPECT_EQ(run.out, std::string(WORKED_JSON) + "\n");
  EXPECT_EQ(Tool("-", WORKED).out, run.out);
}

// The GGA line and the RMC line with status V give no fix but still get a line of output.
// Numbering starts again at 1 for the second file, while the totals on standard error cover both.
TEST_F(TovrikNmea, AllReportsEveryLineNumberedPerFile) {
  const std::string a = File("a.nmea", "$GPGGA,1,2*00\n" + std::string(WORKED));
  const std::string b = File("b.nmea", "$GPRMC,123519,V,,,,,,,120408,,*00\n");
  const Outcome run = Tool("--all " + a + " " + b);
  EXPECT_EQ(run.status, 0);
  std::string expected = std::string(WORKED_JSON);
  // The 8 is the length of "line":1 with its quotes; the worked sentence is second in its file.
  expected.replace(expected.find("\"line\":1"), 8, "\"line\":2");
  EXPECT_EQ(run.out, "{\"line\":1,\"fix\":false}\n" + expected + "\n{\"line\":1,\"fix\":false}\n");
  EXPECT_EQ(run.err, "tovrik-nmea: lines read: 3, fixes decoded: 1\n");
}

// South turns 33 + 54/60 into -33.9. The quote in place of E or W leaves the longitude positive
// and must come out escaped. Time 1 on 010100 is one second past midnight on 1 January 2000,
// 946684801.
TEST_F(TovrikNmea, SouthWestAndOddLettersStayValidJson) {
  const Outcome run = Tool("", "$GPRMC,1,A,3354.000,S,01824.000,\",1,2,010100,*\n");
  EXPECT_EQ(run.out,
            R"({"line":1,"lat":-33.9,"lon":18.400000000000002,"latHemisphere":"S",)"
            R"("lonHemisphere":"\"","speed":1.852,"course":2,"utcTime":946684801})"
            "\n");
  // Control bytes and bytes above ASCII.
  const Outcome odd = Tool("", "$GPRMC,1,A,4807.038,\x01,01131.000,\xff,1,2,010100,*\n");
  EXPECT_EQ(odd.out,
            R"({"line":1,"lat":48.1173,"lon":11.516666666666667,"latHemisphere":"\u0001",)"
            R"("lonHemisphere":"\u00ff","speed":1.852,"course":2,"utcTime":946684801})"
            "\n");
  // Numbers that are no numbers make no fix, so JSON never has to show one.
  const Outcome nan = Tool("--all", "$GPRMC,1,A,4807.038,N,01131.000,E,nan,inf,010100,*\n");
  EXPECT_EQ(nan.out, "{\"line\":1,\"fix\":false}\n");
}

// Decodes the same line in this process and compares exactly, not within a tolerance, so printing
// too few digits fails the test.
TEST_F(TovrikNmea, PrintedNumbersReadBackToTheSameDouble) {
  const std::string line = "$GPRMC,1,A,5545.1234567,N,03736.6000001,W,19.43,045.07,161226,*\n";
  GpsFix fix;
  ASSERT_TRUE(DecodeRmc(line, fix));
  const std::string out = Tool("", line).out;
  auto number = [&](const std::string& name) {
    // The 3 skips the two quotes and the colon around the name; strtod then stops at the comma or
    // brace after the number.
    return std::strtod(out.c_str() + out.find("\"" + name + "\":") + name.size() + 3, nullptr);
  };
  EXPECT_EQ(number("lat"), fix.latitude);
  // For W the decoder's longitude is expected without a sign, and the tool's output with a minus.
  EXPECT_EQ(number("lon"), -fix.longitude);
  EXPECT_EQ(number("speed"), fix.speed);
  EXPECT_EQ(number("course"), fix.course);
}

TEST_F(TovrikNmea, SurvivesGarbageNulBytesHugeLinesAndNoFinalNewline) {
  static constexpr char garbage[] = "\0\0\xff\xfe garbage\r\n";
  static constexpr char nulInRmc[] = "$GPRMC,1\0,A,4807.038,N,01131.000,E,1,2,120408,*\n";
  // The length is passed because a plain C string would end at the first NUL; the 1 taken off is
  // the literal's own terminator.
  std::string input(garbage, sizeof garbage - 1);
  input += std::string(3 * 65536 + 17, 'x') + "\n";  // a line far past the limit
  input.append(nulInRmc, sizeof nulInRmc - 1);
  input += "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,120408,003.1,W*6A";  // no newline
  const Outcome run = Tool("--all", input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "tovrik-nmea: lines read: 4, fixes decoded: 1\n");
  EXPECT_NE(run.out.find("{\"line\":3,\"fix\":false}\n{\"line\":4,\"lat\":48.1173"), std::string::npos)
      << run.out;
}

TEST_F(TovrikNmea, OverlongRmcLineIsNoFix) {
  // Position 60 lies inside 003.1, after the date, so each field the JSON needs comes before the
  // padding. Decoding just the start of the line would wrongly report a fix.
  const std::string padded = std::string(WORKED).insert(60, std::string(70000, ' '));
  const Outcome run = Tool("--all", padded);
  EXPECT_EQ(run.out, "{\"line\":1,\"fix\":false}\n");
}

TEST_F(TovrikNmea, UnreadableFileIsNamedWithItsReasonAndExitStatusTwo) {
  const std::string good = File("good.nmea", WORKED);
  const std::string missing = (dir_ / "missing.nmea").string();
  // The missing file comes first, so the output shows that the tool goes on after a failure and
  // still ends with status 2.
  const Outcome run = Tool(missing + " " + good);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, std::string(WORKED_JSON) + "\n");  // the other file is still decoded
  EXPECT_NE(run.err.find("cannot open " + missing + ": No such file or directory"),
            std::string::npos)
      << run.err;

  // On Linux a directory can be opened for reading and fails only when read, so this takes a
  // different path from the missing file.
  const Outcome directory = Tool(dir_.string());
  EXPECT_EQ(directory.status, 2);
  EXPECT_NE(directory.err.find(dir_.string() + ": Is a directory"), std::string::npos)
      << directory.err;
}

TEST_F(TovrikNmea, UnknownOptionShowsUsage) {
  const Outcome run = Tool("--bogus");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("unknown option --bogus"), std::string::npos);
  EXPECT_NE(run.err.find("Usage: tovrik-nmea"), std::string::npos);
}

}  // namespace
}  // namespace tovrik
