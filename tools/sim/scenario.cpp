/*
 * Builds a scenario from its text file, one setting a line, and stops at the first fault with the
 * file and line number. Settings take effect as they are read, so a task can name just the places
 * already added above it. The route is loaded from a second file through the route parser, and the
 * defaults for name and duration are filled in after the last line, when the route is known.
 */
#include "tools/sim/scenario.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tovrik::sim {
namespace {

// Rows of the bubble are matched by their text, which must show as written.
bool NeedsEscaping(const std::string& text) {
  return text.find_first_of("<>&\"'\n") != std::string::npos;
}

class ScenarioReader {
 public:
  explicit ScenarioReader(const std::filesystem::path& file) : file_(file) {}

  Scenario Read() {
    std::ifstream in(file_);
    if (!in) throw std::runtime_error(file_.string() + ": cannot be read");
    for (std::string line; std::getline(in, line);) {
      ++lineNumber_;
      // The cut at '#' comes before any setting is looked at, so a task's text cannot contain one.
      std::istringstream words(line.substr(0, line.find('#')));
      std::string setting;
      if (words >> setting) Apply(setting, words);
    }
    if (!hasRoute_) Fail("no route");
    if (scenario_.name.empty()) scenario_.name = file_.stem().string();
    // Zero means that no duration was given, since the setting itself must be above 0. The route's
    // length is rounded up to whole seconds: 90.2 becomes 91.
    if (scenario_.durationSeconds == 0.0) {
      scenario_.durationSeconds = std::ceil(scenario_.route.DurationSeconds());
    }
    return std::move(scenario_);
  }

 private:
  void Apply(const std::string& setting, std::istringstream& words) {
    if (setting == "name") {
      scenario_.name = Word(words);
    } else if (setting == "route") {
      // The route's path is taken from the scenario file's directory, not the working directory;
      // an absolute path replaces it.
      ReadRoute(file_.parent_path() / Word(words));
    } else if (setting == "duration") {
      scenario_.durationSeconds = Positive(words);
    } else if (setting == "startup") {
      scenario_.startupSeconds = Number(words);
      if (scenario_.startupSeconds < 0.0) Fail("start-up seconds below 0");
    } else if (setting == "place") {
      AddPlace(words);
    } else if (setting == "task") {
      AddTask(words);
    } else {
      Fail("unknown setting '" + setting + "'");
    }
  }

  void ReadRoute(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) Fail("route " + path.string() + " cannot be read");
    // Faults inside the route are reported with the route file's own name and line.
    scenario_.route = Route::Parse(in, path.string());
    hasRoute_ = true;
  }

  void AddPlace(std::istringstream& words) {
    Location place;
    place.name = Word(words);
    place.latitude = Number(words);
    place.longitude = Number(words);
    if (NeedsEscaping(place.name)) Fail("a place name without <>&\"'");
    if (std::fabs(place.latitude) > 90.0 || std::fabs(place.longitude) > 180.0) {
      Fail("not a position");
    }
    // Taken before the append, so the first place gets key 1.
    place.key = static_cast<std::uint32_t>(scenario_.places.Size() + 1);
    scenario_.places.Append(std::move(place));
  }

  void AddTask(std::istringstream& words) {
    Task task;
    // The cast drops any fraction: 150.9 becomes 150.
    task.range = static_cast<int>(Positive(words));
    task.speedLimit = Positive(words);
    // The place list is read as a single word, so it takes commas without spaces, as in
    // "bakery,market".
    std::istringstream names(Word(words));
    for (std::string name; std::getline(names, name, ',');) task.locationKeys.Insert(KeyOf(name));
    // Takes the rest of the line with its inner spaces; when nothing follows the places, the text
    // stays empty and fails below.
    std::getline(words >> std::ws, task.text);
    if (task.text.empty() || NeedsEscaping(task.text)) Fail("a task text without <>&\"'");
    task.key = static_cast<std::uint32_t>(scenario_.tasks.size() + 1);
    scenario_.tasks.push_back(std::move(task));
  }

  std::uint32_t KeyOf(const std::string& name) {
    for (const Location& place : scenario_.places) {
      if (place.name == name) return place.key;
    }
    // Fail does not return, so no value is needed after it.
    Fail("no place named '" + name + "' above this line");
  }

  std::string Word(std::istringstream& words) {
    std::string word;
    if (!(words >> word)) Fail("a word is missing");
    return word;
  }

  double Number(std::istringstream& words) {
    double number;
    if (!(words >> number)) Fail("a number is missing");
    return number;
  }

  double Positive(std::istringstream& words) {
    const double number = Number(words);
    if (!(number > 0.0)) Fail("expected a number above 0");
    return number;
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(file_.string() + ":" + std::to_string(lineNumber_) + ": " + what);
  }

  std::filesystem::path file_;
  Scenario scenario_;
  bool hasRoute_ = false;
  int lineNumber_ = 0;
};

}  // namespace

Scenario LoadScenario(const std::filesystem::path& file) { return ScenarioReader(file).Read(); }

}  // namespace tovrik::sim
