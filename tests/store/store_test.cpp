/*
 * Runs the store on a real file in a scratch folder and checks, mostly by closing and opening it
 * again, that records, keys and reported problems agree with what the file holds. The fixture
 * keeps one store at a time, and its helpers for raw rows and SQL close it first, so a test has to
 * call Reopen before it touches records again. Raw rows go in through the property database
 * classes, damage through SQL. The parameterised test opens damaged files and demands that nothing
 * is loaded and that the file's bytes stay the same.
 */
#include "store/store.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <span>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/sqlite_file.h"

namespace tovrik {
namespace {

using testing_support::ReadWholeFile;
using testing_support::ScratchFolder;
using testing_support::WriteWholeFile;

// The property number 0x2000 in the upper 16 bits and the type 0x13 (19) in the lower ones. The
// damaged key slot below is refused for not having this type 19.
constexpr std::uint32_t KEY_ID = 0x20000013;

// Key and objectId keep their defaults, so Insert picks the key. Tests that need a certain key set
// it before inserting.
Task MakeTask(const std::string& text, KeySet places = {}) {
  Task task;
  task.text = text;
  task.locationKeys = places;
  return task;
}

Location MakeLocation(const std::string& name, double latitude = 0, double longitude = 0) {
  Location location;
  location.name = name;
  location.latitude = latitude;
  location.longitude = longitude;
  return location;
}

// Keeps the table's own order, so a comparison with a list also checks the sorting.
template <typename Record>
std::vector<std::uint32_t> Keys(const StoreTable<Record>& table) {
  std::vector<std::uint32_t> keys;
  for (const Record& record : table) keys.push_back(record.key);
  return keys;
}

// Every case runs on a real file and checks what the next start of the store
// reads back from it.
class StoreTest : public testing::Test {
 protected:
  // Destroys the old store before the new one opens, so that everything seen afterwards was read
  // from the file. References taken from an earlier store are dangling after this call.
  Store& Reopen() {
    store_.reset();
    store_ = std::make_unique<Store>(path_);
    EXPECT_TRUE(store_->IsOpen()) << store_->Problem();
    return *store_;
  }

  // Writes a raw row into a database of the file, as another program might.
  void WriteRawRow(const char* database, const std::function<void(PropertyRecord&)>& build) {
    // With the store closed, the next Reopen has to load the new row; a store left open would not
    // know of it.
    store_.reset();
    PropertyVolume volume;
    ASSERT_TRUE(volume.Mount(path_)) << volume.Problem();
    PropertyDatabase rows(volume);
    ASSERT_TRUE(rows.Open(database, KEY_ID)) << rows.Problem();
    PropertyRecord row;
    build(row);
    // Identifier 0 asks for a new row, and a result of 0 means that the write failed.
    ASSERT_NE(rows.WriteRow(0, row.Count(), row.Block()), 0u) << rows.Problem();
  }

  // The text of one property of the task row with `key`, as stored.
  std::string StoredText(std::uint32_t key, std::uint16_t number) {
    PropertyVolume volume;
    EXPECT_TRUE(volume.Mount(path_));
    PropertyDatabase rows(volume);
    EXPECT_TRUE(rows.Open(Store::TASKS_DATABASE, KEY_ID));
    PropertyRecord row;
    // Tells a missing row apart from an empty stored text, which a task without places has.
    std::string text = "<none>";
    std::uint32_t rowKey = 0;
    while (row.ReadNext(rows)) {
      // Goes by the key inside the row's properties, not by the row's identifier, which is
      // numbered separately.
      if (row.GetValue32(row.IndexOf(KEY_PROPERTY), rowKey) && rowKey == key) {
        row.GetText(row.IndexOf(number), text);
      }
    }
    return text;
  }

  // Closes the store first, so the statements work on the file alone and the next Reopen sees
  // their effect.
  void RunSql(const char* sql) {
    store_.reset();
    testing_support::RunSqlOnFile(path_, sql);
  }

  // The order of these members matters: path_ is built from folder_, and destruction runs
  // backwards, so the store is closed before the scratch folder's destructor runs.
  ScratchFolder folder_;
  std::string path_ = folder_.File("gpsstore");
  std::unique_ptr<Store> store_;
};

TEST_F(StoreTest, TheFirstStartCreatesTheFileWithThreeEmptyDatabases) {
  Store& store = Reopen();
  EXPECT_TRUE(std::filesystem::exists(path_));
  EXPECT_EQ(store.LocationTypes().Size(), 0u);
  EXPECT_EQ(store.Locations().Size(), 0u);
  EXPECT_EQ(store.Tasks().Size(), 0u);
  EXPECT_EQ(store.Problem(), "");
  Task task = MakeTask("first");
  Location place = MakeLocation("home");
  EXPECT_TRUE(store.Tasks().Insert(task));
  EXPECT_TRUE(store.Locations().Insert(place));
  // Tasks and places count their keys separately, so both start at 1.
  EXPECT_EQ(task.key, 1u);
  EXPECT_EQ(place.key, 1u);
  EXPECT_NE(task.objectId, 0u);
}

TEST_F(StoreTest, EveryFieldComesBackInTheNextRun) {
  Store& store = Reopen();
  Location place = MakeLocation("Дом «у реки»", -33.856784, 151.215297);
  place.comment = "gate code 1234";
  store.Locations().Insert(place);
  Task task = MakeTask("Купить хлеб", {12, 3});
  task.done = true;
  task.range = 250;
  task.speedLimit = 12.5;
  task.comment = "rye";
  store.Tasks().Insert(task);

  Store& next = Reopen();
  ASSERT_EQ(next.Locations().Size(), 1u);
  const Location& placeBack = next.Locations().At(0);
  EXPECT_EQ(placeBack.name, place.name);
  // Compared exactly, not within a tolerance: a coordinate has to come back as the very same
  // double.
  EXPECT_EQ(placeBack.latitude, place.latitude);
  EXPECT_EQ(placeBack.longitude, place.longitude);
  EXPECT_EQ(placeBack.comment, place.comment);
  EXPECT_EQ(placeBack.key, place.key);
  EXPECT_EQ(placeBack.objectId, place.objectId);
  ASSERT_EQ(next.Tasks().Size(), 1u);
  const Task& taskBack = next.Tasks().At(0);
  EXPECT_EQ(taskBack.text, task.text);
  EXPECT_EQ(taskBack.locationKeys, (KeySet{3, 12}));
  EXPECT_TRUE(taskBack.done);
  EXPECT_EQ(taskBack.range, 250);
  EXPECT_EQ(taskBack.speedLimit, 12.5);
  EXPECT_EQ(taskBack.comment, "rye");
  EXPECT_EQ(taskBack.objectId, task.objectId);
}

TEST_F(StoreTest, UpdatesReachTheFile) {
  Store& store = Reopen();
  Task task = MakeTask("call");
  store.Tasks().Insert(task);
  Task changed = store.Tasks().At(0);
  changed.done = true;
  changed.text = "call the garage about the tyres";
  // Update takes the record in the table and a changed copy. Editing the table's record directly
  // would leave no old state to keep when the write fails.
  EXPECT_TRUE(store.Tasks().Update(store.Tasks().At(0), changed));
  // The reference points into the store held by store_, so it stays valid until the next Reopen.
  const Task& back = Reopen().Tasks().At(0);
  EXPECT_TRUE(back.done);
  EXPECT_EQ(back.text, "call the garage about the tyres");
}

TEST_F(StoreTest, RowsLoadInKeyOrderWhateverTheWriteOrder) {
  Store& store = Reopen();
  // Keys set beforehand are kept by Insert, which makes the write order 5, 2, 9 differ from the
  // key order.
  for (std::uint32_t key : {5u, 2u, 9u}) {
    Task task = MakeTask("task " + std::to_string(key));
    task.key = key;
    store.Tasks().Insert(task);
  }
  Store& next = Reopen();
  EXPECT_EQ(Keys(next.Tasks()), (std::vector<std::uint32_t>{2, 5, 9}));
  ASSERT_NE(next.Tasks().FindByKey(9), nullptr);
  EXPECT_EQ(next.Tasks().FindByKey(9)->text, "task 9");
}

TEST_F(StoreTest, KeyListsAreStoredAscendingAndReadTolerantly) {
  Store& store = Reopen();
  Task task = MakeTask("bound", {12, 3});
  store.Tasks().Insert(task);
  store_.reset();
  // A comma follows each key, the last one included, so the set of 12 and 3 is stored as "3,12,".
  EXPECT_EQ(StoredText(task.key, Task::LOCATION_KEYS_PROPERTY), "3,12,");

  // Wrong order, a duplicate, an empty entry, a leading comma and a missing final comma all have
  // to read as the set of 3 and 12.
  const char* forms[] = {"12,3,", "3,12,12,", "3,,12", ",3,12,", "3,12"};
  std::uint32_t key = 100;
  for (const char* form : forms) {
    WriteRawRow(Store::TASKS_DATABASE, [&](PropertyRecord& row) {
      row.AddProperty(Task::LOCATION_KEYS_PROPERTY, PropertyType::Text);
      row.AddProperty(KEY_PROPERTY, PropertyType::UInt32);
      row.SetText(0, form);
      // The key is raised before use, so the five forms get the keys 101 to 105; the loop below
      // relies on this when it finds a form by k - 101.
      row.SetValue32(1, ++key);
    });
  }
  Store& next = Reopen();
  for (std::uint32_t k = 101; k <= key; ++k) {
    ASSERT_NE(next.Tasks().FindByKey(k), nullptr);
    EXPECT_EQ(next.Tasks().FindByKey(k)->locationKeys, (KeySet{3, 12})) << forms[k - 101];
  }
}

TEST_F(StoreTest, MissingPropertiesKeepTheDefaultsAndOthersAreIgnored) {
  Reopen();
  WriteRawRow(Store::TASKS_DATABASE, [](PropertyRecord& row) {
    row.AddProperty(77, PropertyType::Int32);  // a property of another number
    row.AddProperty(KEY_PROPERTY, PropertyType::UInt32);
    // Values go by slot position, in the order of the AddProperty calls: 5 lands in property 77
    // and 4 in the key.
    row.SetValue32(0, 5);
    row.SetValue32(1, 4);
  });
  WriteRawRow(Store::LOCATIONS_DATABASE, [](PropertyRecord& row) {
    row.AddProperty(Location::NAME_PROPERTY, PropertyType::Text);
    row.SetText(0, "no key");
  });
  const Store& store = Reopen();
  ASSERT_EQ(store.Tasks().Size(), 1u);
  const Task& task = store.Tasks().At(0);
  EXPECT_EQ(task.key, 4u);
  EXPECT_EQ(task.range, DEFAULT_RANGE);
  EXPECT_EQ(task.speedLimit, DEFAULT_SPEED_LIMIT);
  EXPECT_FALSE(task.done);
  EXPECT_EQ(task.text, "");
  EXPECT_EQ(task.comment, "");
  EXPECT_TRUE(task.locationKeys.empty());
  ASSERT_EQ(store.Locations().Size(), 1u);
  // A single row without a key is accepted and loads with key 0. A second one in the same database
  // would clash with it, as the damaged files below show.
  EXPECT_EQ(store.Locations().At(0).key, 0u);
  EXPECT_EQ(store.Locations().At(0).name, "no key");
}

TEST_F(StoreTest, PlaceCategoriesAreLoaded) {
  Reopen();
  WriteRawRow(Store::LOCATION_TYPES_DATABASE, [](PropertyRecord& row) {
    LocationType type;
    type.name = "Shops";
    type.key = 1;
    // PrepareRow builds the row from a record, so no property numbers have to be spelled out here.
    PrepareRow(type, row);
  });
  const Store& store = Reopen();
  ASSERT_EQ(store.LocationTypes().Size(), 1u);
  EXPECT_EQ(store.LocationTypes().At(0).name, "Shops");
}

TEST_F(StoreTest, RemovingTheLastTaskHandsItsKeyOutAgain) {
  Store& store = Reopen();
  for (const char* text : {"a", "b", "c"}) {
    Task task = MakeTask(text);
    store.Tasks().Insert(task);
  }
  // Remove takes a position, not a key: position 2 holds the task with key 3.
  EXPECT_TRUE(store.Tasks().Remove(2));
  Store& next = Reopen();
  EXPECT_EQ(Keys(next.Tasks()), (std::vector<std::uint32_t>{1, 2}));
  Task task = MakeTask("d");
  EXPECT_TRUE(next.Tasks().Insert(task));
  // The next key is one more than the largest present. With 1 and 2 left that is 3 again, so a key
  // identifies a task only as long as the task exists.
  EXPECT_EQ(task.key, 3u);
  EXPECT_EQ(Reopen().Tasks().At(2).text, "d");
}

TEST_F(StoreTest, FindByKeyFollowsRemovalOfTheFirstPosition) {
  Store& store = Reopen();
  for (const char* name : {"home", "work", "shop"}) {
    Location place = MakeLocation(name);
    store.Locations().Insert(place);
  }
  // Moves the other records down by one. A lookup that kept the old positions would find "shop"
  // for key 2 and look past the end for key 3.
  EXPECT_TRUE(store.Locations().Remove(0));
  auto expectTwoLeft = [](const StoreTable<Location>& places) {
    EXPECT_EQ(places.FindByKey(1), nullptr);
    ASSERT_NE(places.FindByKey(2), nullptr);
    ASSERT_NE(places.FindByKey(3), nullptr);
    EXPECT_EQ(places.FindByKey(2)->name, "work");
    EXPECT_EQ(places.FindByKey(3)->name, "shop");
  };
  expectTwoLeft(store.Locations());
  expectTwoLeft(Reopen().Locations());
}

TEST_F(StoreTest, UnbindingAPlaceRewritesExactlyTheTasksBoundToIt) {
  Store& store = Reopen();
  Location place = MakeLocation("market");
  store.Locations().Insert(place);  // key 1
  Task onlyThere = MakeTask("only there", {1});
  Task twoPlaces = MakeTask("two places", {1, 7});
  Task elsewhere = MakeTask("elsewhere", {7});
  // Inserts through pointers so that the assigned keys arrive in the named tasks, which StoredText
  // needs below.
  for (Task* task : {&onlyThere, &twoPlaces, &elsewhere}) store.Tasks().Insert(*task);
  // A change to an unbound task that is never written shows whether it was rewritten.
  store.Tasks().At(2).text = "not written";

  // Changes the tasks only; the place is removed by the separate call after it. In this order no
  // task is left naming a key that has no place.
  EXPECT_TRUE(store.UnbindLocation(place));
  EXPECT_TRUE(store.Locations().Remove(0));
  store_.reset();
  EXPECT_EQ(StoredText(onlyThere.key, Task::LOCATION_KEYS_PROPERTY), "");
  EXPECT_EQ(StoredText(twoPlaces.key, Task::LOCATION_KEYS_PROPERTY), "7,");
  // Memory says "not written" for this task, so the old text in the file proves that its row was
  // not touched.
  EXPECT_EQ(StoredText(elsewhere.key, Task::TEXT_PROPERTY), "elsewhere");
  const Store& next = Reopen();
  EXPECT_EQ(next.Tasks().Size(), 3u);
  EXPECT_EQ(next.Locations().Size(), 0u);
}

TEST_F(StoreTest, ADeletedDatabaseIsCreatedAgainEmpty) {
  Store& store = Reopen();
  Task task = MakeTask("gone");
  Location place = MakeLocation("kept");
  store.Tasks().Insert(task);
  store.Locations().Insert(place);
  RunSql("PRAGMA foreign_keys = ON; DELETE FROM property_databases WHERE name = 'Tasks'");
  Store& next = Reopen();
  EXPECT_EQ(next.Tasks().Size(), 0u);
  ASSERT_EQ(next.Locations().Size(), 1u);
  Task again = MakeTask("again");
  EXPECT_TRUE(next.Tasks().Insert(again));
  EXPECT_EQ(again.key, 1u);
  EXPECT_EQ(Reopen().Tasks().Size(), 1u);
}

// Rows of a database removed without its rows (foreign keys off) stay out of
// the database that replaces it, whose keys are then free.
TEST_F(StoreTest, RowsLeftBehindByADeletedDatabaseStayOutOfItsReplacement) {
  Store& store = Reopen();
  Task task = MakeTask("orphaned");
  store.Tasks().Insert(task);
  RunSql("PRAGMA foreign_keys = OFF; DELETE FROM property_databases WHERE name = 'Tasks'");
  Store& next = Reopen();
  EXPECT_EQ(next.Tasks().Size(), 0u);
  Task again = MakeTask("again");
  EXPECT_TRUE(next.Tasks().Insert(again)) << next.Problem();
  EXPECT_EQ(again.key, 1u);
  ASSERT_EQ(Reopen().Tasks().Size(), 1u);
  // Read through store_, because the Reopen above destroyed the store that next refers to.
  EXPECT_EQ(store_->Tasks().At(0).text, "again");
}

TEST_F(StoreTest, FailedWritesAreReportedAndMemoryKeepsWhatTheFileHolds) {
  Store& store = Reopen();
  Task first = MakeTask("first");
  store.Tasks().Insert(first);
  Task clash = MakeTask("same key");
  // A key that is already set is not replaced, so the duplicate reaches the file and SQLite
  // refuses it.
  clash.key = first.key;
  EXPECT_FALSE(store.Tasks().Insert(clash));
  EXPECT_NE(store.Problem().find("UNIQUE"), std::string::npos) << store.Problem();
  EXPECT_EQ(clash.objectId, 0u);
  EXPECT_EQ(store.Tasks().Size(), 1u);

  // Rows deleted behind the store's back can be neither rewritten nor deleted.
  testing_support::RunSqlOnFile(path_, "DELETE FROM property_rows");
  // The store stayed open during the delete, so it still holds the task with an objectId whose row
  // is gone. The failed calls below have to leave that record as it is.
  Task changed = store.Tasks().At(0);
  changed.text = "changed";
  EXPECT_FALSE(store.Tasks().Update(store.Tasks().At(0), changed));
  EXPECT_NE(store.Problem().find("does not exist"), std::string::npos) << store.Problem();
  EXPECT_EQ(store.Tasks().At(0).text, "first");
  EXPECT_FALSE(store.Tasks().Remove(0));
  EXPECT_EQ(store.Tasks().Size(), 1u);
  // A record whose row was never written gets one on its next update.
  changed.objectId = 0;
  // The objectId of the changed copy decides: 0 makes Update write a new row, although the table's
  // record still carries the old identifier.
  EXPECT_TRUE(store.Tasks().Update(store.Tasks().At(0), changed));
  EXPECT_NE(store.Tasks().At(0).objectId, 0u);
  EXPECT_EQ(Reopen().Tasks().At(0).text, "changed");
}

// Writes bytes as an SQL blob literal, high digit first: the byte 0x1F becomes x'1F', and no bytes
// become x''.
std::string Hex(std::span<const std::byte> bytes) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string hex = "x'";
  for (std::byte byte : bytes) {
    hex += DIGITS[std::to_integer<unsigned>(byte) >> 4];
    hex += DIGITS[std::to_integer<unsigned>(byte) & 0xF];
  }
  return hex + "'";
}

// SQL that adds a task row as another program might, with the block `build` makes
// and the sort value `sortKey` (an SQL literal).
std::string TaskRowSql(std::uint32_t rowId, const char* sortKey,
                       const std::function<void(PropertyRecord&)>& build) {
  // The SELECT finds the database's identifier by name, so the caller need not know it. The row's
  // own identifier is given, since the expected messages name it.
  PropertyRecord row;
  build(row);
  return "INSERT INTO property_rows(id, database, sort_key, property_count, properties) "
         "SELECT " + std::to_string(rowId) + ", id, " + sortKey + ", " +
         std::to_string(row.Count()) + ", " + Hex(row.Block()) +
         " FROM property_databases WHERE name = 'Tasks'";
}

// A task row of key 9 whose property `number` has `type` instead of its own.
std::string TaskRowWithSlot(std::uint16_t number, PropertyType type) {
  // Row 40 and key 9 collide with nothing in the prepared file. If the key itself is the wrong
  // slot it is not added twice; otherwise a correct key is added, so that the type is the only
  // fault.
  return TaskRowSql(40, "9", [&](PropertyRecord& row) {
    row.AddProperty(number, type);
    if (number != KEY_PROPERTY) row.AddProperty(KEY_PROPERTY, PropertyType::UInt32);
    row.SetValue32(row.IndexOf(KEY_PROPERTY), 9);
  });
}

// The indexed key and the properties agree that there is no key, so one such row is accepted.
// SQLite lets two in, because NULLs do not clash in a unique index; the store has to notice the
// repeated key 0.
std::string KeylessTaskRow(std::uint32_t rowId) {
  return TaskRowSql(rowId, "NULL", [](PropertyRecord& row) {
    row.AddProperty(Task::RANGE_PROPERTY, PropertyType::Int32);
  });
}

struct DamagedFile {
  const char* name;
  std::string sql;  // run on a file of one place (key 1) and tasks of keys 1 and 2
  // A part of the message that Problem has to contain, not the whole of it.
  const char* reason;
};

// Row identifiers run across the databases: the place is row 1, the tasks with keys 1 and 2 are
// rows 2 and 3. The keys are swapped in two steps, since a direct swap would break uniqueness
// halfway: 1 and 2 become 102 and 101, then 2 and 1.
const DamagedFile DAMAGED_FILES[] = {
    {"malformed task row", "UPDATE property_rows SET properties = x'00' WHERE id = 2",
     "row 2: its properties are malformed"},
    {"property count beyond the block", "UPDATE property_rows SET property_count = 40 WHERE id = 3",
     "row 3: its properties are malformed"},
    {"indexed key missing", "UPDATE property_rows SET sort_key = NULL WHERE id = 3",
     "row 3: its indexed key (none) is not the key it holds (2)"},
    {"indexed keys swapped",
     "UPDATE property_rows SET sort_key = 3 - sort_key + 100 WHERE id IN (2, 3);"
     "UPDATE property_rows SET sort_key = sort_key - 100 WHERE id IN (2, 3)",
     "is not the key it holds"},
    {"indexed key not a whole number", "UPDATE property_rows SET sort_key = 2.5 WHERE id = 3",
     "row 3: its indexed key (2.5)"},
    {"two rows without a key", KeylessTaskRow(30) + ";" + KeylessTaskRow(31),
     "row 31: its key 0 is taken by the row before"},
    {"key slot of another type", TaskRowWithSlot(KEY_PROPERTY, PropertyType::Int32),
     "row 40: its key property has the type 3, not 19"},
    {"range held as text", TaskRowWithSlot(Task::RANGE_PROPERTY, PropertyType::Text),
     "row 40: its property 4 has the type 31, not 3"},
    {"done held as a number", TaskRowWithSlot(Task::DONE_PROPERTY, PropertyType::Int32),
     "row 40: its property 3 has the type 3, not 11"},
    {"row identifier beyond 32 bits",
     "PRAGMA ignore_check_constraints = ON; UPDATE property_rows SET id = 4294967296 WHERE id = 3",
     "row 4294967296: its identifier is outside 1 to 4294967295"},
    {"database sorted by another property",
     "UPDATE property_databases SET sort_property = 5 WHERE name = 'Locations'",
     "database \"Locations\": sorted by another property (5)"},
};

class DamagedFileTest : public StoreTest, public testing::WithParamInterface<DamagedFile> {};

// The file is read whole before anything is written: a fault in any row, also
// one after a database that is missing and would be created, leaves the file
// exactly as it was, and nothing of it is shown or changed.
TEST_P(DamagedFileTest, OpensNothingSaysWhereAndWhatAndLeavesTheFileAlone) {
  Store& store = Reopen();
  // The place goes in before the tasks, which gives the rows the identifiers that the damaging SQL
  // names.
  Location place = MakeLocation("home");
  store.Locations().Insert(place);
  for (const char* text : {"a", "b"}) {
    Task task = MakeTask(text);
    store.Tasks().Insert(task);
  }
  RunSql(("PRAGMA foreign_keys = ON; DELETE FROM property_databases WHERE name = 'LocationTypes';" +
          GetParam().sql).c_str());
  // Taken after the damage, so the comparison covers only what opening and using the store does.
  std::string before = ReadWholeFile(path_);
  {
    // Lives in its own block so that it is closed before the file is compared and the side files
    // are looked for.
    Store damaged(path_);
    EXPECT_FALSE(damaged.IsOpen());
    EXPECT_NE(damaged.Problem().find(GetParam().reason), std::string::npos) << damaged.Problem();
    EXPECT_NE(damaged.Problem().find(path_), std::string::npos) << damaged.Problem();
    EXPECT_EQ(damaged.Locations().Size(), 0u);
    EXPECT_EQ(damaged.Tasks().Size(), 0u);
    Task change = MakeTask("c");
    // The insert reports failure but the record stays in the table, unlike a refused insert in an
    // open store.
    EXPECT_FALSE(damaged.Tasks().Insert(change));
    EXPECT_EQ(damaged.Tasks().Size(), 1u);  // stands in memory
    EXPECT_FALSE(damaged.Tasks().Remove(0));
  }
  // Compares with == inside EXPECT_TRUE so that a failure does not print two whole binary files.
  EXPECT_TRUE(ReadWholeFile(path_) == before) << "the file changed";
  EXPECT_FALSE(std::filesystem::exists(path_ + "-wal"));
  EXPECT_FALSE(std::filesystem::exists(path_ + "-shm"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, testing::ValuesIn(DAMAGED_FILES),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest allows only letters, digits and underscores here: "range
                           // held as text" becomes range_held_as_text. The cast is needed because
                           // isalnum is undefined for negative char values. Names must still
                           // differ after the replacement.
                           for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(StoreTest, ATextFileIsNotReplaced) {
  WriteWholeFile(path_, "x");
  Store store(path_);
  EXPECT_FALSE(store.IsOpen());
  EXPECT_NE(store.Problem().find("not an SQLite database"), std::string::npos) << store.Problem();
  EXPECT_EQ(ReadWholeFile(path_), "x");
}

TEST_F(StoreTest, RowsWithoutPropertiesAreSkippedAndListed) {
  Store& store = Reopen();
  Task task = MakeTask("kept");
  store.Tasks().Insert(task);
  // Rows 17 and 18 are equally empty, one written out by hand and one made by the helper with a
  // builder that adds nothing.
  RunSql(("INSERT INTO property_rows(id, database, sort_key, property_count, properties) "
          "SELECT 17, id, NULL, 0, x'' FROM property_databases WHERE name = 'Tasks';" +
          TaskRowSql(18, "NULL", [](PropertyRecord&) {}))
             .c_str());
  Store& next = Reopen();
  ASSERT_EQ(next.Tasks().Size(), 1u);
  // Problem has text although the store is open, so only IsOpen tells whether opening failed.
  EXPECT_EQ(next.Problem(), "rows without properties were skipped: database \"Tasks\", rows 17, 18");
  // Their keys are free: a row without properties holds none.
  Task another = MakeTask("another");
  EXPECT_TRUE(next.Tasks().Insert(another)) << next.Problem();
}

TEST_F(StoreTest, NoKeyIsLeftAfterTheLargest) {
  Store& store = Reopen();
  Task last = MakeTask("last");
  last.key = 4294967295u;
  ASSERT_TRUE(store.Tasks().Insert(last));
  // One more than 4294967295 would wrap to 0 in 32 bits, the value of a key not yet assigned, so
  // the insert has to fail.
  Task next = MakeTask("next");
  EXPECT_FALSE(store.Tasks().Insert(next));
  EXPECT_EQ(next.key, 0u);
  EXPECT_EQ(store.Tasks().Size(), 1u);
  EXPECT_NE(store.Problem().find("no key is left after 4294967295"), std::string::npos)
      << store.Problem();
  Store& again = Reopen();
  ASSERT_EQ(again.Tasks().Size(), 1u);
  EXPECT_EQ(again.Tasks().At(0).key, 4294967295u);
  // Only the automatic choice is exhausted; a free key given by the caller still works.
  Task explicitKey = MakeTask("explicit");
  explicitKey.key = 7;
  EXPECT_TRUE(again.Tasks().Insert(explicitKey)) << again.Problem();
}

TEST_F(StoreTest, AWriteProtectedFileOpensNothing) {
  Store& store = Reopen();
  Task task = MakeTask("a");
  store.Tasks().Insert(task);
  store_.reset();
  std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
  // Permission bits do not stop a privileged user, for whom the file would open normally, so the
  // test is skipped there.
  if (access(path_.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights to write anything";
  Store locked(path_);
  EXPECT_FALSE(locked.IsOpen());
  EXPECT_NE(locked.Problem().find("permission"), std::string::npos) << locked.Problem();
  EXPECT_EQ(locked.Tasks().Size(), 0u);
}

}  // namespace
}  // namespace tovrik
