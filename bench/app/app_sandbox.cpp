/*
 * Prepares a private environment and a filled store for benchmarked programs. The bus starts as a
 * member, before the constructor's body, which then sets the variables and seeds the store last.
 */
#include "bench/app/app_sandbox.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "store/store.h"

namespace tovrik::bench {
namespace {

using namespace std::chrono_literals;

// Places around a city centre and tasks bound to one to three of them, a few
// done, with texts as long as people write them.
void SeedStore(const std::string& path, int tasks, int places) {
  // The store is local, so it is closed before a measured program opens the file.
  Store store(path);
  if (!store.IsOpen()) throw std::runtime_error("cannot create the store: " + store.Problem());
  for (int n = 0; n < places; ++n) {
    Location place;
    place.name = "Место " + std::to_string(n + 1);
    place.latitude = 55.70 + 0.001 * n;
    place.longitude = 37.50 + 0.0015 * n;
    if (!store.Locations().Insert(place)) throw std::runtime_error(store.Problem());
  }
  for (int n = 0; n < tasks; ++n) {
    Task task;
    task.text = "Купить хлеб, молоко и батарейки, задача " + std::to_string(n + 1);
    // Task n gets n % 3 + 1 places, seven apart: with 100 places, n = 2 takes indexes 2, 9 and 16.
    // The modulo needs at least one place.
    for (int bound = 0; bound <= n % 3; ++bound) {
      task.locationKeys.Insert(store.Locations().At(static_cast<std::size_t>((n + 7 * bound) % places)).key);
    }
    task.done = n % 10 == 0;
    if (!store.Tasks().Insert(task)) throw std::runtime_error(store.Problem());
  }
}

}  // namespace

AppSandbox::AppSandbox(const std::string& display, int tasks, int places) {
  for (const char* variable :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    Isolate(variable);
  }
  // The daemon prints its address on standard output once it listens; clients cannot be pointed at
  // it earlier.
  const std::optional<std::string> address = bus_.ReadLine(10s);
  if (!address) throw std::runtime_error("dbus-daemon did not start");
  setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
  setenv("DISPLAY", display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("TOVRIK_STORE");
  SeedStore(storePath_, tasks, places);
}

void AppSandbox::Isolate(const char* variable) {
  const std::string folder = folder_.File(variable);
  std::filesystem::create_directory(folder);
  // A runtime folder must be accessible to its owner alone, whatever the umask gave.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  setenv(variable, folder.c_str(), 1);
}

}  // namespace tovrik::bench
