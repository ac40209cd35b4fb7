// libFuzzer target: a whole store file damaged, then opened and used through the
// store. The input is a list of edits of five bytes each (what, where as three
// bytes, a byte value) applied to a valid file written at start-up: flip bits,
// set a byte, or cut the file short. Whatever the damage, the store must neither
// crash nor fail silently.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "domain/location.h"
#include "domain/task.h"
#include "store/store.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace tovrik;
using testing_support::ReadWholeFile;
using testing_support::WriteWholeFile;

constexpr std::size_t EDIT_SIZE = 5;

// A file of a few places and tasks with texts beyond ASCII, bound places and
// every task property set.
std::string ValidFile(const std::string& path) {
  {
    Store store(path);
    for (int i = 0; i < 6; ++i) {
      Location location;
      location.name = "Place " + std::to_string(i) + " \xC3\xBC\xE2\x82\xAC";
      location.latitude = 47.5 + i;
      location.longitude = -8.25 * i;
      store.Locations().Insert(location);
    }
    for (int i = 0; i < 8; ++i) {
      Task task;
      task.text = "Task " + std::to_string(i) + " \xF0\x9F\x9B\x92";
      task.locationKeys = {static_cast<std::uint32_t>(1 + i % 6), 6};
      task.done = i % 3 == 0;
      task.range = 100 * i;
      task.speedLimit = 30.5 + i;
      store.Tasks().Insert(task);
    }
    if (!store.IsOpen()) std::abort();
  }
  return ReadWholeFile(path);
}

struct Fixture {
  Fixture() : path(folder.File("gpsstore")), valid(ValidFile(path)) {}
  testing_support::ScratchFolder folder;
  std::string path;
  std::string valid;
};

std::string Damaged(const std::string& valid, const std::uint8_t* data, std::size_t size) {
  std::string file = valid;
  for (std::size_t at = 0; at + EDIT_SIZE <= size && !file.empty(); at += EDIT_SIZE) {
    const std::uint8_t* edit = data + at;
    const std::size_t where = (edit[1] | edit[2] << 8 | edit[3] << 16) % file.size();
    const char value = static_cast<char>(edit[4]);
    switch (edit[0] % 3) {
      case 0:
        file[where] = static_cast<char>(file[where] ^ value);
        break;
      case 1:
        file[where] = value;
        break;
      case 2:
        file.resize(where);
        break;
    }
  }
  return file;
}

template <typename Record>
void Walk(const StoreTable<Record>& table) {
  for (const Record& record : table) {
    if (table.FindByKey(record.key) == nullptr) std::abort();
    (void)record.DisplayName().size();
  }
}

void Use(Store& store) {
  Walk(store.LocationTypes());
  Walk(store.Locations());
  Walk(store.Tasks());
  Location location;
  location.name = "New place";
  store.Locations().Insert(location);
  if (store.Tasks().Size() > 0) {
    Task changed = store.Tasks().At(0);
    changed.text = "A changed task with a longer wording than before";
    changed.locationKeys.Insert(location.key);
    store.Tasks().Update(store.Tasks().At(0), changed);
  }
  if (store.Locations().Size() > 0) store.UnbindLocation(store.Locations().At(0));
  Task task;
  task.text = "New task";
  store.Tasks().Insert(task);
  if (store.Tasks().Size() > 1) store.Tasks().Remove(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  for (const char* suffix : {"-wal", "-shm"}) unlink((fixture.path + suffix).c_str());
  WriteWholeFile(fixture.path, Damaged(fixture.valid, data, size));
  Store store(fixture.path);
  if (!store.IsOpen() && store.Problem().empty()) std::abort();
  Use(store);
  return 0;
}
