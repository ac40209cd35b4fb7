/*
 * Checks how a property record builds, changes and renders its block, first on records filled in
 * memory, then on rows that pass through a volume in a scratch folder. A block holds its slots
 * first and the data of texts and byte arrays behind them; getters and setters address a slot by
 * position, not by property number. The text row tests compare the whole row after a change, so
 * that a move of text data which harms a neighbour shows. The read tests write rows through the
 * database and fetch them with ReadNext.
 */
#include "store/property_record.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace tovrik {
namespace {

// Property number 8192 in the upper 16 bits and type code 19 in the lower: 8192 * 65536 + 19.
constexpr std::uint32_t KEY_ID = 0x20000013;

std::uint32_t SlotId(const PropertyRecord& record, int position) {
  return LoadSlot(record.Block(), static_cast<std::size_t>(position)).id;
}

TEST(PropertyRecordTest, AddPropertyAppendsNumberTimes65536PlusTypeAndIndexOfFindsTheFirst) {
  PropertyRecord record;
  EXPECT_EQ(record.Count(), 0);
  EXPECT_TRUE(record.AddProperty(1, PropertyType::Text));
  EXPECT_TRUE(record.AddProperty(8192, PropertyType::UInt32));
  // A number already present is accepted again, even with another type. The new slot gets position
  // 2, and IndexOf(1) still answers 0.
  EXPECT_TRUE(record.AddProperty(1, PropertyType::Int32));
  EXPECT_EQ(record.Count(), 3);
  EXPECT_EQ(record.Block().size(), 3 * PROPERTY_SLOT_SIZE);
  // 1 * 65536 + 31, so 31 is the code stored for Text.
  EXPECT_EQ(SlotId(record, 0), 0x0001001Fu);
  EXPECT_EQ(SlotId(record, 1), KEY_ID);
  EXPECT_EQ(record.IndexOf(1), 0);
  EXPECT_EQ(record.IndexOf(8192), 1);
  EXPECT_EQ(record.IndexOf(2), -1);
  EXPECT_FALSE(record.BlockFromPlatform());
}

TEST(PropertyRecordTest, PositionsOutsideTheSlotsFailAndLeaveOutputsAlone) {
  PropertyRecord record;
  record.AddProperty(1, PropertyType::Int32);
  record.SetValue32(0, 42);
  // With one slot only position 0 exists: -1 lies below it, 1 is the first position past the end.
  for (int position : {-1, 1, 1000}) {
    std::uint32_t value32 = 7;
    bool flag = true;
    double value64 = 2.5;
    std::string text = "kept";
    EXPECT_FALSE(record.GetValue32(position, value32));
    EXPECT_FALSE(record.GetFlag(position, flag));
    EXPECT_FALSE(record.GetValue64(position, value64));
    EXPECT_FALSE(record.GetText(position, text));
    EXPECT_FALSE(record.SetValue32(position, 1));
    EXPECT_FALSE(record.SetValue64(position, 1.0));
    EXPECT_FALSE(record.SetText(position, "x"));
    EXPECT_EQ(value32, 7u);
    EXPECT_TRUE(flag);
    EXPECT_EQ(value64, 2.5);
    EXPECT_EQ(text, "");  // GetText empties its output
  }
  // The refused setters above must not have reached the one real slot either.
  std::uint32_t value = 0;
  EXPECT_TRUE(record.GetValue32(0, value));
  EXPECT_EQ(value, 42u);
}

// A row like a task's: texts around numbers, so moves of text data show.
class TextRowTest : public testing::Test {
 protected:
  // All slots are added before any value is set. The setters take positions 0 to 3, while the
  // property numbers are 1, 2, 4 and 5.
  void SetUp() override {
    record_.AddProperty(1, PropertyType::Text);
    record_.AddProperty(2, PropertyType::Text);
    record_.AddProperty(4, PropertyType::Int32);
    record_.AddProperty(5, PropertyType::Real64);
    record_.SetText(0, "Buy bread");
    record_.SetText(1, "3,12,");
    // Stored as the bits 4294967046; the slot's type Int32 makes GetText render them as -250
    // again.
    record_.SetValue32(2, static_cast<std::uint32_t>(-250));
    record_.SetValue64(3, 61.5);
  }

  // Reads the row in full, whichever slot a test changed. The block check comes last and covers
  // what the getters might not notice, such as a bad reference.
  void ExpectRow(const std::string& first, const std::string& second) {
    std::string text;
    EXPECT_TRUE(record_.GetText(0, text));
    EXPECT_EQ(text, first);
    EXPECT_TRUE(record_.GetText(1, text));
    EXPECT_EQ(text, second);
    EXPECT_TRUE(record_.GetText(2, text));
    EXPECT_EQ(text, "-250");
    double speed = 0;
    EXPECT_TRUE(record_.GetValue64(3, speed));
    EXPECT_EQ(speed, 61.5);
    EXPECT_TRUE(IsWellFormedBlock(record_.Block(), record_.Count()));
  }

  PropertyRecord record_;
};

TEST_F(TextRowTest, ValuesSetAfterTheLastAddReadBack) { ExpectRow("Buy bread", "3,12,"); }

TEST_F(TextRowTest, TextsWriteInPlaceWhenTheyFitAndRebuildOtherwise) {
  struct Case {
    std::string text;
    bool inPlace;
  };
  // The text held now decides, in UTF-16 characters: "Хлебушек" is 8 characters in
  // 16 bytes and fits where "Buy milk" was; after "" nothing longer fits.
  const Case cases[] = {{"Buy milk", true}, {"Хлебушек", true}, {"", true},
                        {"a", false}, {"Buy bread and milk", false}, {"x", true}};
  // The cases share one record, so their order matters: "a" needs a rebuild only because "" was
  // held before it, and "x" fits because the text before it has 18 characters.
  for (const Case& c : cases) {
    std::size_t sizeBefore = record_.Block().size();
    const std::byte* blockBefore = record_.Block().data();
    EXPECT_TRUE(record_.SetText(0, c.text)) << c.text;
    // In place means that neither the address nor the size of the block changed; a rebuild must
    // show in at least one of them.
    EXPECT_EQ(record_.Block().data() == blockBefore && record_.Block().size() == sizeBefore,
              c.inPlace)
        << c.text;
    ExpectRow(c.text, "3,12,");
  }
}

TEST(PropertyRecordTest, AnEmptyTextIsATextOfLengthZero) {
  PropertyRecord record;
  record.AddProperty(1, PropertyType::Text);
  // A text slot that was added but not yet set holds 0 in its first word, which means no text at
  // all.
  EXPECT_EQ(LoadSlot(record.Block(), 0).Word(0), 0u);
  EXPECT_TRUE(record.SetText(0, ""));
  EXPECT_NE(LoadSlot(record.Block(), 0).Word(0), 0u);  // refers to a zero, not to nothing
  std::string text = "old";
  EXPECT_TRUE(record.GetText(0, text));
  EXPECT_EQ(text, "");
}

// The fifth and sixth slot take up room where text data stood, so the texts have to move and their
// references with them.
TEST_F(TextRowTest, AddingAPropertyKeepsEveryValue) {
  record_.AddProperty(8192, PropertyType::UInt32);
  record_.AddProperty(8191, PropertyType::Text);
  EXPECT_EQ(record_.Count(), 6);
  ExpectRow("Buy bread", "3,12,");
}

// A text slot's word is a reference into the block. A number written over it would point anywhere,
// so the setters check the slot's type and refuse.
TEST_F(TextRowTest, NumbersNeverOverwriteATextReferenceNorTextsANumber) {
  EXPECT_FALSE(record_.SetValue32(0, 99));
  EXPECT_FALSE(record_.SetValue64(1, 1.0));
  EXPECT_FALSE(record_.SetText(2, "text"));
  ExpectRow("Buy bread", "3,12,");
}

// Sets LC_ALL for one scope and puts the former value back at its end. An LC_ALL that was set but
// empty is treated like one that was not set, and is removed.
class ScopedTimeLocale {
 public:
  explicit ScopedTimeLocale(const char* name) {
    const char* old = getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    saved_ = old == nullptr ? "" : old;
    setenv("LC_ALL", name, 1);
  }
  ~ScopedTimeLocale() {
    if (saved_.empty()) unsetenv("LC_ALL");
    else setenv("LC_ALL", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

// 2024-03-05 14:07:09 UTC in 100 ns since 1601.
constexpr std::uint64_t MARCH_2024 = 133'541'212'290'000'000ull;
// 10000-01-01 00:00 UTC.
constexpr std::uint64_t YEAR_10000 = 2'650'467'744'000'000'000ull;

TEST(PropertyRecordRenderingTest, GetTextRendersEveryNumericType) {
  ScopedTimeLocale locale("C");
  struct Case {
    PropertyType type;
    std::uint64_t bits;
    const char* text;
  };
  // The bits are read at the width and sign of the type: 0xFFFF is -1 as Int16 but 65535 as
  // UInt16. The last second of the year 9999 still renders; from the year 10000 on the text is
  // empty, yet GetText succeeds.
  const Case cases[] = {
      {PropertyType::Int16, 0xFFFF, "-1"},
      {PropertyType::Int16, 0x7FFF, "32767"},
      {PropertyType::Int32, 0xFFFFFF9C, "-100"},
      {PropertyType::UInt16, 0xFFFF, "65535"},
      {PropertyType::UInt32, 0xFFFFFFFF, "4294967295"},
      {PropertyType::Bool, 2, "true"},
      {PropertyType::Bool, 0, "false"},
      {PropertyType::Real64, std::bit_cast<std::uint64_t>(-12.25), "-12.25"},
      {PropertyType::Real64, std::bit_cast<std::uint64_t>(0.1), "0.1"},
      {PropertyType::FileTime, MARCH_2024, "03/05/24 14:07"},
      {PropertyType::FileTime, YEAR_10000 - 10'000'000, "12/31/99 23:59"},
      {PropertyType::FileTime, YEAR_10000, ""},
      {PropertyType::FileTime, 0x8000000000000000ull, ""},
  };
  for (const Case& c : cases) {
    PropertyRecord record;
    record.AddProperty(1, c.type);
    // SetValue64 takes a double, so the raw bits travel in one, whatever the slot's type.
    record.SetValue64(0, std::bit_cast<double>(c.bits));
    std::string text = "old";
    EXPECT_TRUE(record.GetText(0, text)) << c.text;
    EXPECT_EQ(text, c.text);
  }
}

TEST(PropertyRecordRenderingTest, TheTimeOfDayFollowsTheLocaleWithoutSeconds) {
  ScopedTimeLocale locale("C.UTF-8");
  PropertyRecord record;
  record.AddProperty(1, PropertyType::FileTime);
  record.SetValue64(0, std::bit_cast<double>(MARCH_2024));
  std::string text;
  EXPECT_TRUE(record.GetText(0, text));
  // The time ends in 9 seconds, which must not show. Only parts of the text are compared, as the
  // form of the date is left to the locale.
  EXPECT_EQ(text.find(":09"), std::string::npos) << text;
  EXPECT_NE(text.find("14:07"), std::string::npos) << text;
}

TEST(PropertyRecordRenderingTest, AnUnknownTypeRendersNothing) {
  PropertyRecord record;
  record.AddProperty(1, static_cast<PropertyType>(7));
  std::string text = "kept";
  // Unlike a position outside the slots, which empties the output, a type that cannot be rendered
  // leaves it as it was.
  EXPECT_FALSE(record.GetText(0, text));
  EXPECT_EQ(text, "kept");
}

// Rows read from a real volume: blocks the record did not build itself.
class PropertyRecordReadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(volume_.Mount(folder_.File("gpsstore"))) << volume_.Problem();
    // Create only adds the database to the volume; Open is still needed before rows can be written
    // or read.
    ASSERT_TRUE(database_.Create("Rows", KEY_ID) && database_.Open("Rows", KEY_ID));
  }

  void Write(std::uint16_t count, const std::vector<std::byte>& block) {
    ASSERT_NE(database_.WriteRow(0, count, block), 0u) << database_.Problem();
  }

  // The order of the members matters: the database refers to the volume and the volume's file lies
  // in the folder, so they are destroyed in reverse, the folder last.
  testing_support::ScratchFolder folder_;
  PropertyVolume volume_;
  PropertyDatabase database_{volume_};
};

TEST_F(PropertyRecordReadTest, AnEmptyDatabaseEndsAtOnce) {
  PropertyRecord record(5);
  EXPECT_FALSE(record.ReadNext(database_));
  EXPECT_EQ(record.RowId(), 0u);
  EXPECT_EQ(database_.LastRead(), PropertyDatabase::ReadResult::End);
}

TEST_F(PropertyRecordReadTest, ByteArraysRenderAsHexPairsWithBlanks) {
  // Slot 0: the key 1; slot 1: the bytes 0A FF; slot 2: an empty byte array.
  std::vector<std::byte> block(3 * PROPERTY_SLOT_SIZE + 2);
  PropertySlot slot;
  slot.id = KEY_ID;
  slot.SetWord(0, 1);
  StoreSlot(block, 0, slot);
  // For a byte array word 0 is the length in bytes and word 1 the offset from the start of the
  // block, here just behind the three slots.
  slot.id = 2u << 16 | BLOB_TYPE_CODE;
  slot.SetWord(0, 2);
  slot.SetWord(1, 3 * PROPERTY_SLOT_SIZE);
  StoreSlot(block, 1, slot);
  // The slot is reused with its number and offset; only the length becomes 0.
  slot.SetWord(0, 0);
  StoreSlot(block, 2, slot);
  block[3 * PROPERTY_SLOT_SIZE] = std::byte{0x0A};
  block[3 * PROPERTY_SLOT_SIZE + 1] = std::byte{0xFF};
  Write(3, block);

  PropertyRecord record;
  ASSERT_TRUE(record.ReadNext(database_));
  EXPECT_TRUE(record.BlockFromPlatform());
  std::string text;
  EXPECT_TRUE(record.GetText(1, text));
  // A blank follows each pair, the last one included.
  EXPECT_EQ(text, "0A FF ");
  EXPECT_TRUE(record.GetText(2, text));
  EXPECT_EQ(text, "");
}

TEST_F(PropertyRecordReadTest, ARebuildKeepsByteArraysAndTextsOfAReadRow) {
  PropertyRecord built;
  built.AddProperty(1, PropertyType::Text);
  built.AddProperty(8192, PropertyType::UInt32);
  built.SetText(0, "short");
  built.SetValue32(1, 1);
  Write(built.Count(), std::vector<std::byte>(built.Block().begin(), built.Block().end()));

  PropertyRecord record;
  ASSERT_TRUE(record.ReadNext(database_));
  EXPECT_NE(record.RowId(), 0u);
  // "tiny" has 4 characters and fits where the 5 of "short" were, so the block that was read is
  // changed itself. The 23 characters of the next text do not fit.
  EXPECT_TRUE(record.SetText(0, "tiny"));
  EXPECT_TRUE(record.BlockFromPlatform());  // in place
  EXPECT_TRUE(record.SetText(0, "much longer than before"));
  EXPECT_FALSE(record.BlockFromPlatform());  // rebuilt
  std::string text;
  std::uint32_t key = 0;
  EXPECT_TRUE(record.GetText(0, text));
  EXPECT_EQ(text, "much longer than before");
  EXPECT_TRUE(record.GetValue32(1, key));
  EXPECT_EQ(key, 1u);
  // A read that finds no further row also empties the record, so its old slots are gone.
  EXPECT_FALSE(record.ReadNext(database_));
  EXPECT_EQ(record.Count(), 0);
}

TEST_F(PropertyRecordReadTest, ARowWithoutPropertiesEndsTheRecordsReadButNotTheDatabase) {
  Write(0, {});
  PropertyRecord record;
  // A false result alone does not mean the end of the rows; LastRead tells a row without
  // properties from the end.
  EXPECT_FALSE(record.ReadNext(database_));
  EXPECT_EQ(database_.LastRead(), PropertyDatabase::ReadResult::Row);
}

}  // namespace
}  // namespace tovrik
