// libFuzzer target: a row read from any bytes. The first two bytes are the row's
// slot count, the rest its property block, stored past the database's checks. A
// row that reads must render every slot, read as every kind of record and stay
// well-formed through the setters, which rebuild or overwrite the block.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "store/volume/property_block.h"
#include "store/volume/property_database.h"
#include "store/volume/property_volume.h"
#include "domain/location.h"
#include "domain/location_type.h"
#include "domain/task.h"
#include "store/property_record.h"
#include "store/table_database.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace tovrik;

constexpr std::uint32_t SORT_PROPERTY_ID = 0x20000013;  // number 8192, unsigned 32-bit
constexpr const char* DATABASE_NAME = "Rows";

// One volume with one row for the whole run; each input replaces the row.
struct Fixture {
  Fixture() {
    if (!volume.Mount(folder.File("gpsstore"))) std::abort();
    PropertyDatabase database(volume);
    if (!database.Create(DATABASE_NAME, SORT_PROPERTY_ID)) std::abort();
    database.Open(DATABASE_NAME, SORT_PROPERTY_ID);
    PropertyRecord first;
    first.AddProperty(8192, PropertyType::UInt32);
    rowId = database.WriteRow(0, first.Count(), first.Block());
    if (rowId == 0) std::abort();
    // Durability is not under test; syncing every input would only slow the run.
    sqlite3_exec(volume.Connection(), "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    replace.Prepare(volume.Connection());
  }

  struct Replace {
    void Prepare(sqlite3* db) {
      sqlite3_prepare_v2(db, "UPDATE property_rows SET property_count = ?1, properties = ?2"
                             " WHERE id = ?3", -1, &statement, nullptr);
      if (statement == nullptr) std::abort();
    }
    void Run(std::uint32_t rowId, std::uint16_t count, const std::uint8_t* block,
             std::size_t size) {
      sqlite3_bind_int(statement, 1, count);
      sqlite3_bind_blob(statement, 2, size == 0 ? "" : static_cast<const void*>(block),
                        static_cast<int>(size), SQLITE_STATIC);
      sqlite3_bind_int64(statement, 3, rowId);
      if (sqlite3_step(statement) != SQLITE_DONE) std::abort();
      sqlite3_reset(statement);
    }
    sqlite3_stmt* statement = nullptr;
  };

  testing_support::ScratchFolder folder;
  PropertyVolume volume;
  std::uint32_t rowId = 0;
  Replace replace;
};

void CheckWellFormed(const PropertyRecord& record) {
  if (!IsWellFormedBlock(record.Block(), record.Count())) std::abort();
}

void RenderEverySlot(const PropertyRecord& record) {
  for (int position = 0; position < record.Count(); ++position) {
    std::uint32_t word;
    bool flag;
    double number;
    std::string text;
    record.GetValue32(position, word);
    record.GetFlag(position, flag);
    record.GetValue64(position, number);
    record.GetText(position, text);
  }
}

// A shorter text is written over the old one, a longer one rebuilds the block.
void ChangeEveryText(PropertyRecord& record) {
  for (int position = 0; position < record.Count(); ++position) {
    for (const char* text : {"", "\xC3\xA4 a longer text that needs more room \xF0\x9F\x98\x80"}) {
      if (record.SetText(position, text)) CheckWellFormed(record);
    }
    record.SetValue32(position, 7);
    CheckWellFormed(record);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  if (size < 2) return 0;
  std::uint16_t count;
  std::memcpy(&count, data, sizeof count);
  fixture.replace.Run(fixture.rowId, count, data + 2, size - 2);
  PropertyDatabase database(fixture.volume);
  if (!database.Open(DATABASE_NAME, SORT_PROPERTY_ID)) std::abort();
  PropertyRecord record;
  if (!record.ReadNext(database)) return 0;
  CheckWellFormed(record);
  RenderEverySlot(record);
  Task task;
  Location location;
  LocationType type;
  for (StoredRecord* kind : {static_cast<StoredRecord*>(&task),
                             static_cast<StoredRecord*>(&location),
                             static_cast<StoredRecord*>(&type)}) {
    ReadStoredRecord(record, *kind);
  }
  ChangeEveryText(record);
  RenderEverySlot(record);
  return 0;
}
