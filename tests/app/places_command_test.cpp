// The real tovrik-places: on a store file of its own, and handing its changes
// to a running tovrik (offscreen); geo: links to the running tovrik from a
// later start and through the desktop's opener.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <tuple>

#include "app/core/channel_client.h"
#include "app/core/instance_lock.h"
#include "store/store.h"
#include "tests/app/core/idle_client.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::IdleClient;
using testing_support::ScratchFolder;

// Runs the built programs as child processes and checks their exit status, output and the store
// files they leave behind. The fixture's SetUp points the environment into a scratch folder, and
// the children inherit it, so commands and a running tovrik meet at the same store, socket and
// lock. Start collects a program that ends by itself; StartTovrik returns one that stays up, whose
// log AwaitLine then searches. The shared session runs once with no tovrik and once beside one,
// which holds both ways of writing to the same answers. Tests then open the store file directly to
// see what reached the disk.
struct Finished {
  int status = -1;
  std::string out;
  std::string err;

  // A child killed by a signal has no exit code and gives -1, as does the initial status of -1, so
  // neither can pass for the expected 0, 1 or 2.
  int Code() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// The condition is tested before the clock, so it runs at least once even with a zero timeout. The
// wait can overrun the timeout by about one 50 ms pause plus the time the condition itself takes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

// Asks the shell, so the lookup follows PATH as it stands at the call. The name goes into the
// command line unquoted and must be a plain word.
bool ProgramExists(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

class PlacesCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // setenv changes this test process, and the children get the values by inheritance, so all of
    // this has to be in place before the first Start or StartTovrik.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      folder_.PointAt(variable);
    }
    std::filesystem::create_directories(folder_.File("XDG_CONFIG_HOME/Quorl"));
    // The temporary stream is closed at the end of the statement, so the settings are on disk
    // before a child reads them. COM0 is mapped to a path in the scratch folder that this fixture
    // does not create.
    std::ofstream(folder_.File("XDG_CONFIG_HOME/Quorl/Tovrik.conf"))
        << "[General]\nCom=COM0\n\n[Ports]\nCOM0=" << folder_.File("no-receiver") << "\n";
    // Commands without --store work on this file; a test that needs a second store passes --store.
    setenv("TOVRIK_STORE", store_.c_str(), 1);
    setenv("TOVRIK_PLATFORM_TYPE", "PocketPC", 1);
    setenv("LANGUAGE", "ru", 1);  // the texts below are the Russian ones
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "tovrik.app.info=true", 1);
    // Without this the children would be pointed at the session bus of whoever runs the tests.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

  // A program to its end: its status, standard output and standard error.
  Finished Start(const std::string& program, const std::vector<std::string>& arguments) {
    // One file serves all calls and the shell's redirection truncates it, so the text must be
    // copied into the result before the next Start.
    const std::string errors = folder_.File("stderr");
    // The shell is there for the redirection alone: the program becomes $0 and the arguments "$@",
    // which keeps spaces and quotes in them intact. exec replaces the shell, so the status
    // collected later is the program's own.
    std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"" + errors + "\"", program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess child(argv);
    // The 20 s limit is for one line, not for the whole run. The line ending is put back on, so an
    // expected text such as "1\n" can be matched with its end.
    Finished run;
    while (std::optional<std::string> line = child.ReadLine(20s)) run.out += *line + "\n";
    // Zero stands for no signal, where the tests of a running tovrik pass SIGTERM: the program is
    // meant to have ended by itself.
    run.status = child.Stop(0);
    run.err = testing_support::ReadWholeFile(errors);
    return run;
  }

  // A call is a whole new process, so what one command leaves for the next has to pass through the
  // store file or the running tovrik.
  Finished Places(const std::vector<std::string>& arguments) { return Start(TOVRIK_PLACES_PATH, arguments); }

  // The running tovrik, its log on the pipe of its output.
  std::unique_ptr<ChildProcess> StartTovrik() {
    // Standard error joins standard output because ReadLine, and so AwaitLine, sees one pipe.
    // Unlike in Start, nothing is split off into a file.
    auto tovrik = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\" 2>&1", TOVRIK_PATH});
    // The name carries the effective user id; the lock of the same instance is this path with
    // ".lock" added.
    const std::string socket = folder_.File("XDG_RUNTIME_DIR/org.quorl.Tovrik-" + std::to_string(geteuid()));
    // A new client is made on each poll, since one that failed to connect before tovrik listened
    // says nothing about later. Returning before the socket answers would let a command write the
    // store itself. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(WaitFor([&] { return IdleClient(socket).IsConnected(); }, 20s)) << "tovrik does not listen";
    return tovrik;
  }

  void ExpectAWorkingSession();

  // Lines are consumed up to and including the match, so a later call sees only what was logged
  // afterwards and expected lines must be awaited in the order they appear. The 10 s limit starts
  // anew with each line.
  static bool AwaitLine(ChildProcess& child, std::string_view text) {
    while (std::optional<std::string> line = child.ReadLine(10s)) {
      if (line->find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Must be declared before store_, whose initializer asks it for a path.
  ScratchFolder folder_;
  std::string store_ = folder_.File("gpsstore");
};

// The same steps against a store of its own and against the running tovrik
// must give the same answers.
void PlacesCommandTest::ExpectAWorkingSession() {
  // outputHas is a part of standard output, and an empty text matches anything. The order of the
  // steps matters: the adds print ids 1 and 2, the task then names its places once by name and
  // once by id 2, and later steps rename, move and remove those same records.
  struct Step {
    std::vector<std::string> arguments;
    int code;
    const char* outputHas;
  } const steps[] = {
      {{"add", "Булочная", "55.7556, 37.614"}, 0, "1\n"},
      {{"add", "Аптека", "55°45'30\"N 37°37'02\"E"}, 0, "2\n"},
      {{"add", "Аптека", "1, 2"}, 1, ""},
      {{"add-task", "Купить хлеб", "--place", "Булочная", "--place", "2", "--range", "200"}, 0, "1\n"},
      {{"list"}, 0, "1\tБулочная\t55.7556, 37.614\n"},
      {{"done", "Купить хлеб"}, 0, ""},
      {{"tasks"}, 0, "1\t[x]\tКупить хлеб\tБулочная, Аптека\t200 м\t50 км/ч\n"},
      {{"rename", "Аптека", "Аптека на углу"}, 0, ""},
      {{"move", "Булочная", "-33.8568, 151.2153"}, 0, ""},
      {{"list"}, 0, "1\tБулочная\t-33.8568, 151.2153\n"},
      {{"move", "Булочная", "geo:55.75,37.6"}, 0, ""},
      {{"remove", "Почта"}, 1, ""},
      {{"remove", "Аптека на углу"}, 0, ""},
      {{"undone", "1"}, 0, ""},
  };
  // Failed steps do not stop the loop, so one early failure can bring others after it.
  for (const Step& step : steps) {
    const Finished run = Places(step.arguments);
    EXPECT_EQ(run.Code(), step.code) << step.arguments.front() << ": " << run.err;
    EXPECT_NE(run.out.find(step.outputHas), std::string::npos) << step.arguments.front() << ": " << run.out;
    // Checks both directions: a refusal with status 1 must explain itself on standard error, and a
    // success must leave it empty.
    EXPECT_EQ(step.code == 1, !run.err.empty()) << step.arguments.front() << ": " << run.err;
  }
  // The state after the last step: "undone 1" cleared the mark that "done" had set, and removing
  // place 2 took it out of the task, which leaves one of its two places.
  const Finished json = Places({"--json", "tasks"});
  const QJsonArray tasks = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).array();
  // ASSERT leaves this helper but not the test that called it, so the caller's own checks still
  // run.
  ASSERT_EQ(tasks.size(), 1) << json.out;
  EXPECT_FALSE(tasks[0]["done"].toBool());
  EXPECT_EQ(tasks[0]["places"].toArray(), QJsonArray{"Булочная"});
}

TEST_F(PlacesCommandTest, WithoutTovrikItWritesTheStoreItself) {
  ExpectAWorkingSession();
  Store store(store_);
  // Two places were added and one removed. ASSERT guards the At(0) calls below; the latitude 55.75
  // comes from the last move, the one given as a geo: link.
  ASSERT_EQ(store.Locations().Size(), 1u);
  EXPECT_EQ(store.Locations().At(0).latitude, 55.75);
  EXPECT_EQ(store.Tasks().At(0).range, 200);
}

TEST_F(PlacesCommandTest, WhileTovrikRunsItHandsItsChangesToIt) {
  // Started before the session, so the same steps now go through the socket instead of straight to
  // the file.
  std::unique_ptr<ChildProcess> tovrik = StartTovrik();
  ExpectAWorkingSession();
  // Read while tovrik is still up, so a change kept in memory until exit would fail here.
  EXPECT_EQ(Store(store_).Locations().Size(), 1u) << "the running tovrik did not write through";

  // The running tovrik holds one store. A command for a different one must fail, name the store in
  // use and not create the other file.
  const Finished other = Places({"--store", folder_.File("other-store"), "list"});
  EXPECT_EQ(other.Code(), 1);
  EXPECT_NE(other.err.find(store_), std::string::npos) << other.err;
  EXPECT_FALSE(std::filesystem::exists(folder_.File("other-store")));
  // WIFEXITED is true only if tovrik caught SIGTERM and ended by itself; a process killed by the
  // signal fails this.
  EXPECT_TRUE(WIFEXITED(tovrik->Stop(SIGTERM)));
}

// Garbage, another version and bodies that are no request are refused, a
// request that never ends is dropped, and the running tovrik goes on serving.
TEST_F(PlacesCommandTest, BadRequestsLeaveTheRunningTovrikInService) {
  std::unique_ptr<ChildProcess> tovrik = StartTovrik();
  const std::string socket = folder_.File("XDG_RUNTIME_DIR/org.quorl.Tovrik-" + std::to_string(geteuid()));
  // The length 9 is given because the text starts with a zero byte, which would otherwise end the
  // string at once. The other requests break one thing each: the version, the JSON, and the kind
  // of the body.
  const std::string requests[] = {std::string("\0\xff\x7f junk\n", 9), "tovrik 9 {}\n",
                                  "tovrik 1 {\"request\":\n", "tovrik 1 [\"list-places\"]\n"};
  for (const std::string& request : requests) {
    // Each request gets a connection of its own, so one refusal cannot hide behind the state left
    // by another.
    std::optional<ChannelConnection> connection = ChannelConnection::Connect(socket, 5s);
    ASSERT_TRUE(connection);
    std::string problem;
    const std::optional<std::string> line = connection->Exchange(request, problem);
    // A refusal is still a reply: the exchange must bring back a line that parses, with ok false,
    // rather than a closed connection.
    ASSERT_TRUE(line) << request.substr(0, 16) << ": " << problem;
    const std::optional<ChannelReply> reply = ParseReplyLine(*line);
    ASSERT_TRUE(reply) << *line;
    EXPECT_FALSE(reply->ok) << request.substr(0, 16);
  }
  IdleClient endless(socket);
  // 5,242,880 bytes without a line end, so the request is never complete and tovrik has to give up
  // on size or time.
  endless.Send(std::string(5 * 1024 * 1024, 'x'));
  EXPECT_TRUE(endless.IsDropped(10s)) << "a request without an end is held";
  // The proof that tovrik survived all of the above: an ordinary command is still served, and the
  // exit below must be a clean status 0.
  const Finished list = Places({"list"});
  EXPECT_EQ(list.Code(), 0) << list.err;
  const int status = tovrik->Stop(SIGTERM);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(PlacesCommandTest, BadUsageEndsWithStatusTwoAndChangesNothing) {
  // In order: no command, an unknown one, a missing argument, one too many, an option of another
  // command, a number that does not parse, an unknown option, a file extension that is not taken,
  // and a missing file name.
  const std::vector<std::string> cases[] = {
      {}, {"paint"}, {"add", "Булочная"}, {"remove", "a", "b"}, {"list", "--range", "20"},
      {"add-task", "x", "--place", "a", "--speed", "fast"}, {"--colour", "list"},
      {"export", "places.txt"}, {"import"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const Finished run = Places(arguments);
    // Status 2 is for a command line that makes no sense; a valid command that is refused gives 1.
    EXPECT_EQ(run.Code(), 2) << (arguments.empty() ? "(none)" : arguments.front());
    EXPECT_NE(run.err.find("Использование: tovrik-places"), std::string::npos) << run.err;
  }
  // Checked after all the cases, so it covers them together: a usage error must end the command
  // before the store file is created.
  EXPECT_FALSE(std::filesystem::exists(store_));
  const Finished help = Places({"--help"});
  EXPECT_EQ(help.Code(), 0);
  EXPECT_NE(help.out.find("add-task ТЕКСТ --place МЕСТО"), std::string::npos) << help.out;
}

// --- files of places ---

using NamedPositions = std::vector<std::tuple<std::string, double, double>>;

// Opens the store anew, so the answer is what the file holds now. The order is the store's own,
// and comparing two results demands the same order and exactly equal coordinates, with no
// tolerance.
NamedPositions PlacesOf(const std::string& storePath) {
  Store store(storePath);
  NamedPositions places;
  for (size_t i = 0; i < store.Locations().Size(); ++i) {
    const Location place = store.Locations().At(i);
    places.emplace_back(place.name, place.latitude, place.longitude);
  }
  return places;
}

// Exported and imported into a fresh store, the places come back with the
// same names and positions, in either format.
TEST_F(PlacesCommandTest, ExportedPlacesImportIntoAFreshStoreUnchanged) {
  // The position is made part of the name because add refuses a name already taken. The third pair
  // needs nine decimals to survive the trip.
  for (const char* position : {"55.7556, 37.614", "-33.8568, 151.2153", "0.000000001, -179.999999999"}) {
    ASSERT_EQ(Places({"add", std::string("Место ") + position, position}).Code(), 0);
  }
  // The last name checks that the extension is recognised in capitals too.
  for (const std::string file : {"places.gpx", "places.geojson", "places.JSON"}) {
    const Finished exported = Places({"export", folder_.File(file)});
    ASSERT_EQ(exported.Code(), 0) << file << ": " << exported.err;
    // A new store for each file: in one that already held these names the count of added places
    // would not be 3.
    const std::string fresh = folder_.File("fresh-" + file);
    const Finished imported = Places({"--store", fresh, "import", folder_.File(file)});
    EXPECT_EQ(imported.Code(), 0) << file << ": " << imported.err;
    EXPECT_EQ(imported.out, "Добавлено мест: 3, пропущено: 0\n") << file;
    EXPECT_EQ(PlacesOf(fresh), PlacesOf(store_)) << file;
  }
  const Finished json = Places({"--json", "--store", folder_.File("json-store"), "import", folder_.File("places.gpx")});
  EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object(),
            (QJsonObject{{"added", 3}, {"skipped", 0}})) << json.out;
  // The command does not create the missing folder; it fails and names the path.
  const Finished unwritable = Places({"export", folder_.File("no-folder/places.gpx")});
  EXPECT_EQ(unwritable.Code(), 1);
  EXPECT_NE(unwritable.err.find("no-folder/places.gpx"), std::string::npos) << unwritable.err;
}

// While tovrik runs, the places go to it; a refused file changes nothing, and
// an entry that is no place is named on standard error by its line.
TEST_F(PlacesCommandTest, ImportHandsTheFilesPlacesToTheRunningTovrik) {
  std::unique_ptr<ChildProcess> tovrik = StartTovrik();
  ASSERT_EQ(Places({"add", "Почта", "55.1, 37.2"}).Code(), 0);
  const std::string refusedFile = folder_.File("entities.gpx");
  // The temporary stream closes at the end of the statement, so the command started next reads the
  // complete file.
  std::ofstream(refusedFile) << "<?xml version=\"1.0\"?>\n<!DOCTYPE gpx [<!ENTITY a \"b\">]>\n"
                                "<gpx version=\"1.1\"><wpt lat=\"1\" lon=\"2\"><name>&a;</name></wpt></gpx>\n";
  const Finished refused = Places({"import", refusedFile});
  EXPECT_EQ(refused.Code(), 1);
  EXPECT_NE(refused.err.find("DTD"), std::string::npos) << refused.err;
  EXPECT_EQ(Places({"import", folder_.File("missing.gpx")}).Code(), 1);
  // Still the one place added above: neither the refused file nor the missing one left anything
  // behind.
  EXPECT_EQ(PlacesOf(store_).size(), 1u);

  const std::string file = folder_.File("places.gpx");
  std::ofstream(file) << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n"
                         "<wpt lat=\"55.2\" lon=\"37.3\"><name>Аптека</name></wpt>\n"
                         "<wpt lat=\"55.3\" lon=\"37.4\"></wpt>\n"
                         "<wpt lat=\"55.4\" lon=\"37.5\"><name>Почта</name></wpt>\n</gpx>\n";
  const Finished imported = Places({"import", file});
  EXPECT_EQ(imported.Code(), 0) << imported.err;
  EXPECT_EQ(imported.out, "Добавлено мест: 1, пропущено: 1\n");
  EXPECT_NE(imported.err.find("строка 4: "), std::string::npos) << imported.err;
  // The stored Почта keeps 55.1, 37.2, although the file gives 55.4, 37.5 under that name.
  EXPECT_EQ(PlacesOf(store_), (NamedPositions{{"Почта", 55.1, 37.2}, {"Аптека", 55.2, 37.3}}));
  EXPECT_TRUE(WIFEXITED(tovrik->Stop(SIGTERM)));
}

// A holder of the lock that does not listen is another command at work: the
// command waits for it rather than write beside it.
TEST_F(PlacesCommandTest, ItWaitsForAnotherWriterToLetGo) {
  const std::string lockPath = folder_.File("XDG_RUNTIME_DIR/org.quorl.Tovrik-" + std::to_string(geteuid()) + ".lock");
  // Held by pointer so that the thread can let go of the lock by destroying it.
  auto other = std::make_unique<InstanceLock>(lockPath);
  ASSERT_EQ(other->TryAcquire(), InstanceLock::Result::Acquired);
  // The release needs a thread of its own: Places below does not return until the command ends,
  // and the command is waiting for this lock.
  std::thread letGo([&] {
    std::this_thread::sleep_for(500ms);
    // Must come before the reset, since the command may write as soon as the lock is free.
    EXPECT_FALSE(std::filesystem::exists(store_)) << "written while another held the lock";
    other.reset();
  });
  const Finished run = Places({"add", "Булочная", "1, 2"});
  // Joined before the checks and before the locals it refers to go away.
  letGo.join();
  EXPECT_EQ(run.Code(), 0) << run.err;
  EXPECT_EQ(Store(store_).Locations().Size(), 1u);
}

// --- geo: links ---

TEST_F(PlacesCommandTest, ALaterStartHandsItsGeoLinkToTheRunningTovrik) {
  std::unique_ptr<ChildProcess> tovrik = StartTovrik();
  // The later start hands over its link and ends with 0; the link itself shows up in the log of
  // the first instance. The u and z parameters are accepted, and the log line gives the position
  // alone.
  const Finished taken = Start(TOVRIK_PATH, {"geo:55.7558,37.6173;u=20?z=17"});
  EXPECT_EQ(taken.Code(), 0) << taken.err;
  EXPECT_TRUE(AwaitLine(*tovrik, "geo: link opened: 55.7558, 37.6173"));

  // A well-formed link in a coordinate system that is not taken gives 1 and names the system,
  // whereas an argument without the geo: scheme counts as bad usage and gives 2.
  const Finished refused = Start(TOVRIK_PATH, {"geo:55.7558,37.6173;crs=epsg:3857"});
  EXPECT_EQ(refused.Code(), 1);
  EXPECT_NE(refused.err.find("epsg:3857"), std::string::npos) << refused.err;
  EXPECT_EQ(Start(TOVRIK_PATH, {"55.7558,37.6173"}).Code(), 2) << "not a link";
  EXPECT_TRUE(WIFEXITED(tovrik->Stop(SIGTERM)));
}

// The installed desktop entry, made the default handler of geo: on a test
// XDG_DATA_DIRS: the desktop's openers start `tovrik %u`, which hands the link
// to the running instance. xdg-open looks the handler up itself where it
// sees a display (the test names one; tovrik draws offscreen), gio open
// through GLib.
TEST_F(PlacesCommandTest, TheDesktopsOpenersReachTheRunningTovrik) {
  if (!ProgramExists("xdg-open") || !ProgramExists("xdg-mime") || !ProgramExists("gio")) {
    GTEST_SKIP() << "xdg-utils or gio is missing (scripts/debian-packages.txt lists both)";
  }
  const std::string applications = folder_.File("share/applications");
  std::filesystem::create_directories(applications);
  // The copy must carry this name, as the xdg-mime call below registers the handler by it.
  std::filesystem::copy_file(TOVRIK_DESKTOP_ENTRY, applications + "/org.quorl.Tovrik.desktop");
  setenv("XDG_DATA_DIRS", folder_.File("share").c_str(), 1);
  // The entry starts tovrik by its bare name, so the folder of the program under test goes first
  // and wins over an installed one.
  const std::string path = std::filesystem::path(TOVRIK_PATH).parent_path().string() + ":" + getenv("PATH");
  setenv("PATH", path.c_str(), 1);
  // xdg-open picks its way of opening from the desktop and display it finds. Clearing both keeps
  // the test independent of the session it runs in; the one display it needs is given on its own
  // command line below.
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("DISPLAY");
  // The choice of handler is stored under XDG_CONFIG_HOME, which SetUp moved into the scratch
  // folder, so the user's own defaults stay as they were.
  ASSERT_EQ(Start("xdg-mime", {"default", "org.quorl.Tovrik.desktop", "x-scheme-handler/geo"}).Code(), 0);
  EXPECT_NE(Start("xdg-mime", {"query", "default", "x-scheme-handler/geo"}).out.find("org.quorl.Tovrik"),
            std::string::npos);

  // In the first link the position comes from q, not from the 0,0 in front of it; the second
  // carries a negative latitude and an uncertainty.
  struct Opener {
    std::vector<std::string> command;
    const char* position;
  } const openers[] = {
      {{"env", "WAYLAND_DISPLAY=wayland-test", "xdg-open", "geo:0,0?q=55.7558,37.6173(Bakery)"}, "55.7558, 37.6173"},
      {{"gio", "open", "geo:-33.8568,151.2153;u=30"}, "-33.8568, 151.2153"},
  };
  std::unique_ptr<ChildProcess> tovrik = StartTovrik();
  for (const Opener& opener : openers) {
    const Finished opened = Start(opener.command.front(), {opener.command.begin() + 1, opener.command.end()});
    EXPECT_EQ(opened.Code(), 0) << opener.command.front() << ": " << opened.err;
    // An opener may return before the link has been handed over, so the log is awaited instead of
    // read once. The two positions differ, so one opener's line cannot satisfy the other's check.
    EXPECT_TRUE(AwaitLine(*tovrik, std::string("geo: link opened: ") + opener.position))
        << opener.command.front() << ": the link never arrived";
  }
  EXPECT_TRUE(WIFEXITED(tovrik->Stop(SIGTERM)));
}

}  // namespace
}  // namespace tovrik
