#include "app/demo_seed.h"

#include <cstdint>
#include <initializer_list>

namespace tovrik {

namespace {

struct DemoPlace {
  const char* name;
  double latitude;
  double longitude;
};

// Keys 1, 2, ... in this order. The first three are where the drive stops, in
// the order it reaches them; tools/samples/make_demo_drive.py holds the same spots.
constexpr DemoPlace DEMO_PLACES[] = {
    {"Булочная", 55.755597, 37.613995},
    {"Аптека", 55.758295, 37.617191},
    {"Почта", 55.758295, 37.610799},
    {"Вокзал", 55.774400, 37.655300},
};

struct DemoTask {
  const char* text;
  std::initializer_list<std::uint32_t> placeKeys;
  bool done;
};

const DemoTask DEMO_TASKS[] = {
    {"Купить хлеб", {1}, false},
    {"Купить витамины", {2}, false},
    {"Купить батарейки", {2, 3}, false},
    {"Отправить посылку", {3}, false},
    {"Оплатить квартиру", {3}, true},
    {"Купить билеты на электричку", {4}, false},
};

}  // namespace

bool SeedDemoStore(Store& store) {
  bool written = store.IsOpen();
  std::uint32_t key = 0;
  for (const DemoPlace& seed : DEMO_PLACES) {
    Location place;
    place.key = ++key;
    place.name = seed.name;
    place.latitude = seed.latitude;
    place.longitude = seed.longitude;
    written = store.Locations().Insert(place) && written;
  }
  for (const DemoTask& seed : DEMO_TASKS) {
    Task task;
    task.text = seed.text;
    task.locationKeys = KeySet(seed.placeKeys);
    task.done = seed.done;
    written = store.Tasks().Insert(task) && written;
  }
  return written;
}

}  // namespace tovrik
