/*
 * Tests a database of rows kept in key order, from creating and opening it to writing, rewriting,
 * deleting and reading back. Each test starts with a volume mounted in a scratch folder and one
 * open database on it, and builds its rows with KeyedBlock. Results are judged by the returned row
 * id or read result and by the text of Problem(). Two tests go round the database object to SQLite
 * itself: one counts the committed rows over a second connection, the other spoils a stored row.
 */
#include "store/volume/property_database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <vector>

#include "store/volume/property_block.h"
#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

using ReadResult = PropertyDatabase::ReadResult;

// The low part of the id is the property's type: 0x13 is the 19 that the wrong-type case below
// expects in the message.
constexpr std::uint32_t KEY_ID = 0x20000013;
constexpr std::uint32_t OTHER_ID = 0x00010003;

// A row of two slots: the key and another number.
std::vector<std::byte> KeyedBlock(std::uint32_t key, std::uint32_t other = 0) {
  std::vector<std::byte> block(2 * PROPERTY_SLOT_SIZE);
  PropertySlot slot;
  slot.id = OTHER_ID;
  slot.SetWord(0, other);
  StoreSlot(block, 0, slot);
  // The slot object is used again, so both its id and its word are replaced before it is stored.
  // The key goes to slot 1, where Rows() looks for it.
  slot.id = KEY_ID;
  slot.SetWord(0, key);
  StoreSlot(block, 1, slot);
  return block;
}

class PropertyDatabaseTest : public testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests may take an open
  // database for granted.
  void SetUp() override {
    ASSERT_TRUE(volume_.Mount(folder_.File("gpsstore"))) << volume_.Problem();
    ASSERT_TRUE(database_.Create("Tasks", KEY_ID)) << database_.Problem();
    ASSERT_TRUE(database_.Open("Tasks", KEY_ID)) << database_.Problem();
  }

  // A rowId of 0 asks for a new row; another value rewrites that row. The result is the row's id,
  // or 0 when the write was refused. The 2 is the number of slots KeyedBlock makes and has to
  // agree with it.
  std::uint32_t Write(std::uint32_t rowId, std::uint32_t key, std::uint32_t other = 0) {
    return database_.WriteRow(rowId, 2, KeyedBlock(key, other));
  }

  // Every row in read order as (key, other).
  std::vector<std::pair<std::uint32_t, std::uint32_t>> Rows() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rows;
    PropertyBlockRow row;
    // The loop stops on a failure as well as at the end, so LastRead() is checked afterwards;
    // otherwise a read that broke off would look like a short list.
    while (database_.ReadNext(row) == ReadResult::Row) {
      EXPECT_NE(row.rowId, 0u);
      rows.emplace_back(LoadSlot(row.block, 1).Word(0), LoadSlot(row.block, 0).Word(0));
    }
    EXPECT_EQ(database_.LastRead(), ReadResult::End) << database_.Problem();
    return rows;
  }

  // The order matters: database_ is built on volume_, and members are destroyed in reverse, so the
  // database goes first, then the volume, then the folder.
  testing_support::ScratchFolder folder_;
  PropertyVolume volume_;
  PropertyDatabase database_{volume_};
};

TEST_F(PropertyDatabaseTest, OpensOnlyAnExistingDatabaseWithItsOwnSortOrder) {
  PropertyDatabase other(volume_);
  EXPECT_FALSE(other.Open("Locations", KEY_ID));
  EXPECT_NE(other.Problem().find("no such database"), std::string::npos) << other.Problem();
  EXPECT_FALSE(other.Create("Tasks", KEY_ID));
  EXPECT_FALSE(other.Open("Tasks", OTHER_ID));
  EXPECT_NE(other.Problem().find("sorted by another property"), std::string::npos);
  EXPECT_FALSE(other.IsOpen());
}

TEST_F(PropertyDatabaseTest, AnEmptyDatabaseEndsAtTheFirstRead) {
  EXPECT_TRUE(Rows().empty());
}

TEST_F(PropertyDatabaseTest, ReadsRowsInAscendingKeyOrderWhateverTheWriteOrder) {
  for (std::uint32_t key : {30u, 4u, 1000u, 17u}) ASSERT_NE(Write(0, key), 0u) << database_.Problem();
  using Rows_ = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  EXPECT_EQ(Rows(), (Rows_{{4, 0}, {17, 0}, {30, 0}, {1000, 0}}));
  // After the end, reading starts again at the first row.
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(PropertyDatabaseTest, RewritesAndDeletesSingleRows) {
  // Step by step: (1, 10) and (2, 20) are written, the first becomes (3, 11) under its old id, the
  // second is deleted, and one row is left.
  std::uint32_t first = Write(0, 1, 10);
  std::uint32_t second = Write(0, 2, 20);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, first);
  EXPECT_EQ(Write(first, 3, 11), first);  // a new key moves the row in the order
  EXPECT_TRUE(database_.DeleteRow(second));
  using Rows_ = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  EXPECT_EQ(Rows(), (Rows_{{3, 11}}));
}

TEST_F(PropertyDatabaseTest, ReportsWritesThatCannotBeDone) {
  // The only row there is, so row + 100 is an id that no row has, and key 5 is taken.
  std::uint32_t row = Write(0, 5);
  ASSERT_NE(row, 0u);
  struct Case {
    const char* what;
    std::function<bool()> attempt;
    const char* problem;
  };
  const Case cases[] = {
      {"a second row with the same key", [&] { return Write(0, 5) != 0; }, "UNIQUE"},
      {"rewriting a row that is not there", [&] { return Write(row + 100, 6) != 0; },
       "does not exist"},
      {"deleting a row that is not there", [&] { return database_.DeleteRow(row + 100); },
       "does not exist"},
      {"a malformed row", [&] { return database_.WriteRow(0, 3, KeyedBlock(7)) != 0; },
       "malformed"},
      {"a key of another type",
       [&] {
         // 0x20000013 - 19 + 3 is 0x20000003: the same id with only its type changed.
         std::vector<std::byte> block = KeyedBlock(8);
         PropertySlot key = LoadSlot(block, 1);
         key.id = KEY_ID - 19 + 3;  // signed 32-bit
         StoreSlot(block, 1, key);
         return database_.WriteRow(0, 2, block) != 0;
       },
       "key property has the type 3, not 19"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.attempt()) << c.what;
    EXPECT_NE(database_.Problem().find(c.problem), std::string::npos) << c.what << ": "
                                                                       << database_.Problem();
  }
  // A refused change may neither leave a row behind nor remove the first one.
  EXPECT_EQ(Rows().size(), 1u);
}

// A read left unfinished must not hold back a change: another connection (the
// next start, after a crash) sees every write and delete as soon as it returns.
TEST_F(PropertyDatabaseTest, ChangesMadeDuringAnUnfinishedReadAreCommittedAtOnce) {
  std::uint32_t first = Write(0, 1);
  ASSERT_NE(Write(0, 2), 0u);
  auto rowsSeenElsewhere = [&] {
    // A connection opened afresh for each count sees only what has been committed.
    sqlite3* other = nullptr;
    EXPECT_EQ(sqlite3_open_v2(folder_.File("gpsstore").c_str(), &other, SQLITE_OPEN_READONLY,
                              nullptr), SQLITE_OK);
    SqliteStatement count(other, "SELECT count(*) FROM property_rows");
    EXPECT_EQ(count.Step(), SQLITE_ROW) << count.Error();
    std::int64_t rows = count.ColumnInt(0);
    count.Reset();
    // The statement is replaced by an empty one before the close, because sqlite3_close refuses
    // with SQLITE_BUSY while a statement is not finalized.
    count = SqliteStatement();
    sqlite3_close(other);
    return rows;
  };
  PropertyBlockRow row;
  ASSERT_EQ(database_.ReadNext(row), ReadResult::Row);
  // The read stands on the first row while this write is made; the two rows before it and this one
  // make 3.
  ASSERT_NE(Write(0, 3), 0u) << database_.Problem();
  EXPECT_EQ(rowsSeenElsewhere(), 3);
  ASSERT_EQ(database_.ReadNext(row), ReadResult::Row);
  ASSERT_TRUE(database_.DeleteRow(first)) << database_.Problem();
  EXPECT_EQ(rowsSeenElsewhere(), 2);
}

TEST_F(PropertyDatabaseTest, AMalformedRowInTheFileIsAReadFailure) {
  ASSERT_NE(Write(0, 1), 0u);
  // Goes over the volume's own connection, past the checks of WriteRow: the row now claims 9
  // properties while its block was written with 2 slots.
  sqlite3_exec(volume_.Connection(),
               "UPDATE property_rows SET property_count = 9", nullptr, nullptr, nullptr);
  PropertyBlockRow row;
  EXPECT_EQ(database_.ReadNext(row), ReadResult::Failed);
  EXPECT_EQ(database_.LastRead(), ReadResult::Failed);
  EXPECT_NE(database_.Problem().find("malformed"), std::string::npos) << database_.Problem();
}

TEST_F(PropertyDatabaseTest, NothingWorksOnAClosedDatabase) {
  database_.Close();
  // A read on a closed database has to be Failed and not End, or a caller would take the database
  // for an empty one.
  PropertyBlockRow row;
  EXPECT_EQ(database_.ReadNext(row), ReadResult::Failed);
  EXPECT_EQ(Write(0, 1), 0u);
  EXPECT_FALSE(database_.DeleteRow(1));
}

}  // namespace
}  // namespace tovrik
