/*
 * Writes a built-in set of places and tasks into a store, with the texts translated first. Places
 * go in before tasks and get their keys by counting through DEMO_PLACES, while the tasks name
 * those keys as plain numbers. Moving a place in the table therefore rebinds the tasks.
 */
#include "app/demo_seed.h"

#include <cstdint>
#include <initializer_list>

#include "res/string_table.h"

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
    {QT_TRANSLATE_NOOP("Tovrik", "Булочная"), 55.755597, 37.613995},
    {QT_TRANSLATE_NOOP("Tovrik", "Аптека"), 55.758295, 37.617191},
    {QT_TRANSLATE_NOOP("Tovrik", "Почта"), 55.758295, 37.610799},
    {QT_TRANSLATE_NOOP("Tovrik", "Вокзал"), 55.774400, 37.655300},
};

struct DemoTask {
  const char* text;
  // Keys count from 1, so {2, 3} binds a task to the second and third places.
  std::initializer_list<std::uint32_t> placeKeys;
  bool done;
};

const DemoTask DEMO_TASKS[] = {
    {QT_TRANSLATE_NOOP("Tovrik", "Купить хлеб"), {1}, false},
    {QT_TRANSLATE_NOOP("Tovrik", "Купить витамины"), {2}, false},
    {QT_TRANSLATE_NOOP("Tovrik", "Купить батарейки"), {2, 3}, false},
    {QT_TRANSLATE_NOOP("Tovrik", "Отправить посылку"), {3}, false},
    {QT_TRANSLATE_NOOP("Tovrik", "Оплатить квартиру"), {3}, true},
    {QT_TRANSLATE_NOOP("Tovrik", "Купить билеты на электричку"), {4}, false},
};

}  // namespace

bool SeedDemoStore(Store& store, Language language) {
  const OwnTexts texts(language);
  auto text = [&texts](const char* source) { return texts.Text(source).toStdString(); };
  // A store that is not open makes the result false whatever the inserts return.
  bool written = store.IsOpen();
  std::uint32_t key = 0;
  for (const DemoPlace& seed : DEMO_PLACES) {
    Location place;
    place.key = ++key;
    place.name = text(seed.name);
    place.latitude = seed.latitude;
    place.longitude = seed.longitude;
    // Insert stands left of `&&` so that it runs even after an earlier failure; one lost row does
    // not stop the rest.
    written = store.Locations().Insert(place) && written;
  }
  for (const DemoTask& seed : DEMO_TASKS) {
    Task task;
    task.text = text(seed.text);
    task.locationKeys = KeySet(seed.placeKeys);
    task.done = seed.done;
    written = store.Tasks().Insert(task) && written;
  }
  return written;
}

}  // namespace tovrik
