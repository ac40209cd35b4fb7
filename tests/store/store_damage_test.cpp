// Copies of one valid store file, each damaged another way, end in one of two
// ways: the store loads it with every table's rules holding and can change it,
// or it refuses the file with a reason and leaves it byte for byte as it was.
// TOVRIK_DAMAGE_CASES sets the number of cases (a few hundred by default) and
// TOVRIK_DAMAGE_SEED the first seed; the counts by damage and outcome are printed,
// and with TOVRIK_DAMAGE_REASONS set every refused file's reason.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "store/volume/property_block.h"
#include "store/store.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using testing_support::ReadWholeFile;
using testing_support::ScratchFolder;
using testing_support::WriteWholeFile;

// Property number 8192 with type code 19, or 536870931 in decimal, the form in which the SQL below
// writes it.
constexpr std::uint32_t KEY_ID = 0x20000013;

// Text that does not start with a number counts as 0, not as the fallback.
int EnvNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : fallback;
}

// A store of a few place categories, places and tasks, with gaps in the keys.
std::string MakeValidFile(const std::string& path) {
  {
    // The store lives in its own block, so that it has closed the file before the volume below
    // mounts it.
    Store store(path);
    for (int n = 1; n <= 12; ++n) {
      Location place;
      place.name = "place " + std::to_string(n);
      place.latitude = 50 + n * 0.01;
      place.longitude = -3 - n * 0.02;
      place.comment = n % 3 == 0 ? "note" : "";
      store.Locations().Insert(place);
    }
    for (int n = 1; n <= 20; ++n) {
      Task task;
      task.text = "задача " + std::to_string(n);
      // The first key runs from 1 to 12 and the second is 3 for each task, so the list for n = 2
      // is given 3 twice.
      task.locationKeys = {static_cast<std::uint32_t>(n % 12 + 1), 3};
      task.done = n % 4 == 0;
      task.range = 100 + n;
      task.speedLimit = 30 + n;
      store.Tasks().Insert(task);
    }
    // Remove takes a position, not a key: the sixth task and the third place go.
    store.Tasks().Remove(5);
    store.Locations().Remove(2);
  }
  // The categories are written as plain rows beneath the store, with PrepareRow turning each
  // record into its slots.
  PropertyVolume volume;
  EXPECT_TRUE(volume.Mount(path)) << volume.Problem();
  PropertyDatabase types(volume);
  EXPECT_TRUE(types.Open(Store::LOCATION_TYPES_DATABASE, KEY_ID)) << types.Problem();
  for (std::uint32_t key = 1; key <= 3; ++key) {
    LocationType type;
    type.name = "category " + std::to_string(key);
    type.key = key;
    PropertyRecord row;
    PrepareRow(type, row);
    types.WriteRow(0, row.Count(), row.Block());
  }
  // Database and volume are closed before the file is read, since only the main file's bytes are
  // returned and anything still in SQLite's write-ahead log would be missing from them.
  types.Close();
  volume.Unmount();
  return ReadWholeFile(path);
}

// Damage done through SQL, as another program (or a faulty disk below SQLite's
// checks) might leave it.
class SqlDamage {
 public:
  // Both settings last only for this connection. They let the statements leave rows that the
  // schema's foreign keys and checks would refuse.
  SqlDamage(const std::string& path, std::mt19937& random) : random_(random) {
    sqlite3_open(path.c_str(), &db_);
    Run("PRAGMA foreign_keys = OFF; PRAGMA ignore_check_constraints = ON");
  }
  // Closing ends the damage. Each user of this class keeps it in a local scope, so the connection
  // is gone before the store opens the file.
  ~SqlDamage() { sqlite3_close(db_); }
  SqlDamage(const SqlDamage&) = delete;
  SqlDamage& operator=(const SqlDamage&) = delete;

  // Errors are ignored on purpose of the design: sqlite3_exec stops at the first statement that
  // fails, and whatever state the file then has is the case under test, even an unchanged one.
  void Run(const std::string& sql) { sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

  std::vector<std::int64_t> RowIds() {
    std::vector<std::int64_t> ids;
    Query("SELECT id FROM property_rows", [&](sqlite3_stmt* row) { ids.push_back(sqlite3_column_int64(row, 0)); });
    return ids;
  }
  // Gives 0 when there are no rows; an UPDATE for that identifier then simply matches nothing.
  std::int64_t AnyRow() {
    std::vector<std::int64_t> ids = RowIds();
    return ids.empty() ? 0 : ids[random_() % ids.size()];
  }
  std::string AnyDatabase() {
    const char* names[] = {Store::LOCATION_TYPES_DATABASE, Store::LOCATIONS_DATABASE, Store::TASKS_DATABASE};
    return names[random_() % 3];
  }

  // Changes the block of one row with `edit`; the row's other columns stay.
  void EditBlock(std::int64_t rowId, const std::function<void(std::vector<std::byte>&, std::int64_t count)>& edit) {
    std::vector<std::byte> block;
    std::int64_t count = 0;
    Query("SELECT properties, property_count FROM property_rows WHERE id = " + std::to_string(rowId),
          [&](sqlite3_stmt* row) {
            // The pointer belongs to SQLite and is valid only until the statement moves on, so the
            // bytes are copied here.
            auto data = static_cast<const std::byte*>(sqlite3_column_blob(row, 0));
            block.assign(data, data + sqlite3_column_bytes(row, 0));
            count = sqlite3_column_int64(row, 1);
          });
    // If the row was not found, the edit still runs, with an empty block and count 0, and the
    // UPDATE below changes no row. An edit must therefore cope with both.
    edit(block, count);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(db_, "UPDATE property_rows SET properties = ?1 WHERE id = ?2", -1, &update, nullptr);
    // A null pointer would bind SQL NULL. The literal gives an address with length 0, so an
    // emptied block is stored as an empty blob.
    sqlite3_bind_blob(update, 1, block.empty() ? "" : static_cast<const void*>(block.data()),
                      static_cast<int>(block.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(update, 2, rowId);
    sqlite3_step(update);
    sqlite3_finalize(update);
  }

 private:
  void Query(const std::string& sql, const std::function<void(sqlite3_stmt*)>& each) {
    sqlite3_stmt* query = nullptr;
    // If the statement cannot be prepared, query stays null, sqlite3_step does not report a row
    // and the callback is not called.
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) each(query);
    sqlite3_finalize(query);
  }

  sqlite3* db_ = nullptr;
  // Shared with the caller, so every choice of a case follows from its one seed.
  std::mt19937& random_;
};

// A slot of a block, chosen at random; nothing when the block has none.
std::size_t AnySlot(std::mt19937& random, std::int64_t count) {
  // A count of 0 or less gives position 0, which is no real slot then; EditSlot returns before it
  // gets here in that case.
  return count > 0 ? random() % static_cast<std::size_t>(count) : 0;
}

void EditSlot(std::vector<std::byte>& block, std::int64_t count, std::mt19937& random,
              const std::function<void(PropertySlot&)>& edit) {
  // The count comes from its own column and need not agree with the block. Without this check a
  // slot could be loaded from beyond the block's end.
  if (count <= 0 || block.size() < static_cast<std::size_t>(count) * PROPERTY_SLOT_SIZE) return;
  std::size_t position = AnySlot(random, count);
  PropertySlot slot = LoadSlot(block, position);
  edit(slot);
  StoreSlot(block, position, slot);
}

// One way to harm a file. The kind labels the printed counts and failures, and is the key under
// which outcomes are gathered.
struct Damage {
  const char* kind;
  // Damages the file at `path` (a copy of the valid one).
  std::function<void(const std::string& path, std::mt19937& random)> apply;
};

// Changes bytes at random positions among the first `within` bytes, or in the whole file if it is
// shorter. The file must not be empty, as its size serves as a divisor.
void FlipBytes(const std::string& path, std::mt19937& random, int flips, std::size_t within) {
  std::string bytes = ReadWholeFile(path);
  for (int n = 0; n < flips; ++n) {
    std::size_t at = random() % std::min(within, bytes.size());
    // XOR with 1 to 255 changes the byte for certain, since 0 is left out. Several flips may still
    // hit the same byte and cancel out.
    bytes[at] = static_cast<char>(bytes[at] ^ static_cast<char>(1 + random() % 255));
  }
  WriteWholeFile(path, bytes);
}

// Built once, on first use. The test picks an entry by a random number modulo the size, so adding,
// removing or moving entries changes what a given seed does.
const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"one byte flipped", [](const std::string& path, std::mt19937& random) { FlipBytes(path, random, 1, SIZE_MAX); }},
      {"eight bytes flipped", [](const std::string& path, std::mt19937& random) { FlipBytes(path, random, 8, SIZE_MAX); }},
      {"header byte changed", [](const std::string& path, std::mt19937& random) { FlipBytes(path, random, 1, 100); }},
      {"truncated",
       [](const std::string& path, std::mt19937& random) {
         std::string bytes = ReadWholeFile(path);
         // Keeps at least 1 byte and drops at least 1: of 8192 bytes, 1 to 8191 remain.
         WriteWholeFile(path, bytes.substr(0, 1 + random() % (bytes.size() - 1)));
       }},
      {"block bytes flipped",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         sql.EditBlock(sql.AnyRow(), [&](std::vector<std::byte>& block, std::int64_t) {
           if (!block.empty()) block[random() % block.size()] ^= std::byte{static_cast<unsigned char>(1 + random() % 255)};
         });
       }},
      {"block cut short",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         sql.EditBlock(sql.AnyRow(), [&](std::vector<std::byte>& block, std::int64_t) {
           // The new length runs from 0 to one less than the old. The property count stays, so it
           // can now promise more slots than the block holds.
           block.resize(block.empty() ? 0 : random() % block.size());
         });
       }},
      {"text offset moved",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         sql.EditBlock(sql.AnyRow(), [&](std::vector<std::byte>& block, std::int64_t count) {
           // In a text slot this moves the reference to somewhere from 0 to 399, perhaps into the
           // slots or past the end. In a number slot the same word is the value, which changes
           // instead.
           EditSlot(block, count, random, [&](PropertySlot& slot) { slot.SetWord(0, static_cast<std::uint32_t>(random() % 400)); });
         });
       }},
      {"property count changed",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         // Gives -2 to 9. The cast comes before the subtraction because the generator's numbers
         // are unsigned and would wrap around below zero.
         sql.Run("UPDATE property_rows SET property_count = " + std::to_string(static_cast<int>(random() % 12) - 2) +
                 " WHERE id = " + std::to_string(sql.AnyRow()));
       }},
      {"slot type changed",
       [](const std::string& path, std::mt19937& random) {
         static const std::uint16_t TYPES[] = {2, 3, 5, 11, 18, 19, 31, 64, 65, 7};
         SqlDamage sql(path, random);
         sql.EditBlock(sql.AnyRow(), [&](std::vector<std::byte>& block, std::int64_t count) {
           // Keeps the number in the upper half and replaces the type code. A number slot that
           // becomes type 31 has its value taken for a text reference.
           EditSlot(block, count, random, [&](PropertySlot& slot) { slot.id = (slot.id & 0xFFFF0000u) | TYPES[random() % 10]; });
         });
       }},
      {"slot number changed",
       [](const std::string& path, std::mt19937& random) {
         static const std::uint16_t NUMBERS[] = {1, 2, 3, 4, 5, 8191, 8192, 77};
         SqlDamage sql(path, random);
         sql.EditBlock(sql.AnyRow(), [&](std::vector<std::byte>& block, std::int64_t count) {
           // The shift binds tighter than the OR, so the new number lands in the upper half beside
           // the old type. It may repeat a number the row already has, or take the key's number
           // away.
           EditSlot(block, count, random, [&](PropertySlot& slot) { slot.id = (slot.id & 0xFFFFu) | std::uint32_t{NUMBERS[random() % 8]} << 16; });
         });
       }},
      {"key in the block changed",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         sql.EditBlock(sql.AnyRow(), [&](std::vector<std::byte>& block, std::int64_t count) {
           // A negative count becomes 0 before the cast, which would otherwise make it huge. The
           // second condition stops at the last whole slot in the block.
           for (std::size_t position = 0; position < static_cast<std::size_t>(std::max<std::int64_t>(count, 0)) &&
                                          (position + 1) * PROPERTY_SLOT_SIZE <= block.size();
                ++position) {
             PropertySlot slot = LoadSlot(block, position);
             if (slot.Number() != KEY_PROPERTY) continue;
             // One time in four the largest 32-bit value, else 0 to 24, which can match another
             // row's key. The sort_key column is not touched, so block and index may disagree.
             slot.SetWord(0, random() % 4 == 0 ? 4294967295u : static_cast<std::uint32_t>(random() % 25));
             StoreSlot(block, position, slot);
             break;
           }
         });
       }},
      {"indexed key changed",
       [](const std::string& path, std::mt19937& random) {
         // SQL literals, among them a fraction, a text, a negative number and 4294967296, the
         // first value that needs more than 32 bits.
         static const char* VALUES[] = {"NULL", "0", "1", "2", "7", "2.5", "'x'", "4294967295", "4294967296", "-1"};
         SqlDamage sql(path, random);
         // OR IGNORE skips the row if the new key is taken in its database, so some cases leave
         // the file as it was.
         sql.Run(std::string("UPDATE OR IGNORE property_rows SET sort_key = ") + VALUES[random() % 10] +
                 " WHERE id = " + std::to_string(sql.AnyRow()));
       }},
      {"indexed keys swapped",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         std::string a = std::to_string(sql.AnyRow()), b = std::to_string(sql.AnyRow());
         // The index is unique over database and key and would reject a duplicate that arises
         // between the two row updates, so it is dropped first. Creating it again fails if
         // duplicates remain, and the file then stays without it.
         sql.Run("DROP INDEX property_rows_in_order;"
                 "UPDATE property_rows SET sort_key = CASE id WHEN " + a + " THEN (SELECT sort_key FROM property_rows WHERE id = " + b +
                 ") ELSE (SELECT sort_key FROM property_rows WHERE id = " + a + ") END WHERE id IN (" + a + ", " + b + ");"
                 "CREATE UNIQUE INDEX IF NOT EXISTS property_rows_in_order ON property_rows(database, sort_key)");
       }},
      {"key duplicated",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         std::string a = std::to_string(sql.AnyRow()), b = std::to_string(sql.AnyRow());
         // Row b becomes a copy of row a, database and key included, under its own identifier.
         // Unless both are the same row or the key is NULL, the unique index cannot be created
         // again.
         sql.Run("DROP INDEX property_rows_in_order;"
                 "UPDATE property_rows SET (sort_key, properties, property_count, database) = "
                 "(SELECT sort_key, properties, property_count, database FROM property_rows WHERE id = " + a + ") WHERE id = " + b + ";"
                 "CREATE UNIQUE INDEX IF NOT EXISTS property_rows_in_order ON property_rows(database, sort_key)");
       }},
      {"rows without a key or properties",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         std::string row = std::to_string(sql.AnyRow());
         // Half the cases empty the row altogether, the others only clear its indexed key.
         sql.Run(random() % 2 == 0 ? "UPDATE property_rows SET property_count = 0, properties = x'', sort_key = NULL WHERE id = " + row
                                   : "UPDATE property_rows SET sort_key = NULL WHERE id = " + row);
         // Reads the row after the statement above. An emptied row has count 0, so EditSlot leaves
         // it alone; otherwise the key slot, if it is the one drawn, is renumbered to 77 and the
         // block has no key.
         sql.EditBlock(std::stoll(row), [&](std::vector<std::byte>& block, std::int64_t count) {
           EditSlot(block, count, random, [](PropertySlot& slot) {
             if (slot.Number() == KEY_PROPERTY) slot.id = 77u << 16 | 19;
           });
         });
       }},
      {"row removed or moved",
       [](const std::string& path, std::mt19937& random) {
         // Identifier 0 is what records without a row carry, and 4294967296 would become 0 if cut
         // to 32 bits. The step with % 3 moves a row to the next database: 1 to 2, 2 to 3, 3 to 1.
         static const char* CHANGES[] = {"DELETE FROM property_rows WHERE id = ", "UPDATE property_rows SET id = 0 WHERE id = ",
                                         "UPDATE property_rows SET id = 4294967296 WHERE id = ",
                                         "UPDATE property_rows SET database = 9 WHERE id = ",
                                         "UPDATE property_rows SET database = database % 3 + 1 WHERE id = ",
                                         "UPDATE property_rows SET properties = 'text' WHERE id = "};
         SqlDamage sql(path, random);
         sql.Run(CHANGES[random() % 6] + std::to_string(sql.AnyRow()));
       }},
      {"catalogue changed",
       [](const std::string& path, std::mt19937& random) {
         SqlDamage sql(path, random);
         std::string name = "'" + sql.AnyDatabase() + "'";
         // The whole list is built for each case, so the draw for user_version happens whichever
         // entry is taken. 536870915 keeps the number 8192 but has type code 3 instead of 19. The
         // second entry deletes with foreign keys enforced again, the first without.
         const std::string changes[] = {
             "DELETE FROM property_databases WHERE name = " + name,
             "PRAGMA foreign_keys = ON; DELETE FROM property_databases WHERE name = " + name,
             "UPDATE property_databases SET name = 'Other' WHERE name = " + name,
             "UPDATE property_databases SET sort_property = 536870915 WHERE name = " + name,
             "UPDATE property_databases SET sort_property = NULL WHERE name = " + name,
             "UPDATE property_databases SET id = id + 10 WHERE name = " + name,
             "INSERT INTO property_databases(name, sort_property) VALUES('Spare', 536870931)",
             "DROP TABLE property_databases",
             "DROP INDEX property_rows_in_order",
             "ALTER TABLE property_rows RENAME COLUMN sort_key TO key",
             "PRAGMA application_id = 7",
             "PRAGMA user_version = " + std::to_string(random() % 4),
             "PRAGMA journal_mode = DELETE",
         };
         sql.Run(changes[random() % std::size(changes)]);
       }},
  };
  return damages;
}

// What is wrong with a loaded table, or empty.
template <typename Record>
std::string BrokenRule(const StoreTable<Record>& table) {
  // Row identifiers seen so far in this table; they are not compared across tables.
  std::set<std::uint32_t> rows;
  for (std::size_t position = 0; position < table.Size(); ++position) {
    const Record& record = table.At(position);
    // Equal keys fail too, so this also rules out duplicates.
    if (position > 0 && record.key <= table.At(position - 1).key) return "keys not ascending";
    // Compares addresses: the lookup must lead to this very element, not to one with equal fields.
    if (table.FindByKey(record.key) != &record) return "FindByKey finds another record";
    if (record.objectId == 0 || !rows.insert(record.objectId).second) return "row identifiers not unique";
  }
  return {};
}

std::string BrokenRule(const Store& store) {
  // Joins the messages of the three tables, so the result is empty only if none of them has one.
  std::string broken = BrokenRule(store.LocationTypes()) + BrokenRule(store.Locations()) + BrokenRule(store.Tasks());
  // A text with "not prepared" does not count as a reason, and is reported even if the store has
  // loaded.
  if (store.Problem().find("not prepared") != std::string::npos) broken += "reason says nothing";
  return broken;
}

bool SideFilesAsBefore(const std::string& path, bool log, bool shared) {
  // Looks only at whether the two side files exist, not at what they hold.
  return std::filesystem::exists(path + "-wal") == log && std::filesystem::exists(path + "-shm") == shared;
}

// The outcome of one damaged file, or why it was mishandled (starting "mishandled").
std::string Outcome(const std::string& path, std::string& reason) {
  // Taken before a store touches the file, as opening alone may already change it or create side
  // files.
  std::string before = ReadWholeFile(path);
  bool log = std::filesystem::exists(path + "-wal");
  bool shared = std::filesystem::exists(path + "-shm");
  std::uint32_t key = 0;
  bool written = false;
  {
    Store store(path);
    if (!store.IsOpen()) {
      if (store.Problem().empty()) return "mishandled: refused without a reason";
      // Filled only for a refused file; after a load it stays empty and the test prints nothing
      // for the case.
      reason = store.Problem();
      if (store.Tasks().Size() + store.Locations().Size() + store.LocationTypes().Size() != 0) {
        return "mishandled: refused but shows records";
      }
      Task change;
      if (store.Tasks().Insert(change)) return "mishandled: refused but took a change";
      // Compared after the attempted insert, so that both the opening and the refused change are
      // covered.
      if (ReadWholeFile(path) != before || !SideFilesAsBefore(path, log, shared)) {
        return "mishandled: refused but changed the file (" + store.Problem() + ")";
      }
      if (store.Problem().find("not prepared") != std::string::npos) return "mishandled: reason says nothing";
      return "refused, file unchanged";
    }
    if (std::string broken = BrokenRule(store); !broken.empty()) return "mishandled: loaded, " + broken;
    Task change;
    change.text = "probe";
    written = store.Tasks().Insert(change);
    // Insert takes the record by reference and stores the key it assigns there; the reopened store
    // is searched for it.
    key = change.key;
    // A loaded file may still refuse a change, but not silently.
    if (!written && store.Problem().empty()) return "mishandled: a change failed without a reason";
  }
  // The first store is closed by now, so this one shows what reached the file and not what was
  // held in memory.
  Store again(path);
  if (!again.IsOpen()) return "mishandled: unusable after a change (" + again.Problem() + ")";
  if (std::string broken = BrokenRule(again); !broken.empty()) return "mishandled: reloaded, " + broken;
  const Task* probe = again.Tasks().FindByKey(key);
  // Looked at only if the insert succeeded; after a refusal the key need not belong to any record.
  if (written && (probe == nullptr || probe->text != "probe")) return "mishandled: a written change is lost";
  return written ? "loaded, a change written" : "loaded, a change refused with a reason";
}

TEST(StoreDamageTest, EveryDamagedFileLoadsSoundlyOrIsRefusedUnchanged) {
  ScratchFolder folder;
  std::string valid = MakeValidFile(folder.File("valid"));
  std::string path = folder.File("gpsstore");
  int cases = EnvNumber("TOVRIK_DAMAGE_CASES", 200);
  int firstSeed = EnvNumber("TOVRIK_DAMAGE_SEED", 1);
  std::map<std::string, std::map<std::string, int>> outcomes;  // kind -> outcome -> cases
  int mishandled = 0;
  for (int n = 0; n < cases; ++n) {
    int seed = firstSeed + n;
    // Each case has its own generator, so a failure at seed 57 can be run alone with
    // TOVRIK_DAMAGE_SEED=57 and TOVRIK_DAMAGE_CASES=1.
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    const Damage& damage = Damages()[random() % Damages().size()];
    // Side files left by the case before would be taken as part of the fresh copy, so they go
    // first.
    for (const char* side : {"", "-wal", "-shm", ".new"}) std::filesystem::remove(path + side);
    WriteWholeFile(path, valid);
    damage.apply(path, random);
    std::string reason;
    std::string outcome = Outcome(path, reason);
    if (std::getenv("TOVRIK_DAMAGE_REASONS") != nullptr && !reason.empty()) {
      std::cout << damage.kind << ", seed " << seed << ": " << reason << "\n";
    }
    // rfind from position 0 matches only at the start, which makes this a prefix test.
    if (outcome.rfind("mishandled", 0) == 0) {
      ADD_FAILURE() << damage.kind << ", seed " << seed << ": " << outcome;
      // The detail has been reported; a single label keeps all such cases in one count.
      outcome = "mishandled";
      ++mishandled;
    }
    ++outcomes[damage.kind][outcome];
  }
  std::map<std::string, int> totals;
  for (const auto& [kind, counts] : outcomes) {
    std::cout << kind << ":";
    for (const auto& [outcome, count] : counts) {
      std::cout << "  " << outcome << " " << count;
      totals[outcome] += count;
    }
    std::cout << "\n";
  }
  std::cout << cases << " cases:";
  for (const auto& [outcome, count] : totals) std::cout << "  " << outcome << " " << count;
  std::cout << std::endl;
  // The failures above do not stop the loop, so the counts are printed for all cases before this
  // final check.
  EXPECT_EQ(mishandled, 0);
}

}  // namespace
}  // namespace tovrik
