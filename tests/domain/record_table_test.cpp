#include "domain/record_table.h"

#include <gtest/gtest.h>

#include "domain/location.h"

namespace tovrik {
namespace {

Location Place(std::uint32_t key, const char* name) {
  Location place;
  place.key = key;
  place.name = name;
  return place;
}

class RecordTableTest : public testing::Test {
 protected:
  void SetUp() override {
    for (auto [key, name] : {std::pair{2u, "home"}, {5u, "work"}, {9u, "shop"}})
      table.Append(Place(key, name));
  }
  const char* NameOf(std::uint32_t key) const {
    const Location* place = table.FindByKey(key);
    return place ? place->name.c_str() : nullptr;
  }
  RecordTable<Location> table;
};

TEST_F(RecordTableTest, FindsByKeyAndNotOtherwise) {
  EXPECT_STREQ(NameOf(2), "home");
  EXPECT_STREQ(NameOf(9), "shop");
  EXPECT_EQ(NameOf(0), nullptr);
  EXPECT_EQ(NameOf(3), nullptr);
}

TEST_F(RecordTableTest, RemovingShiftsPositionsAndIndexFollows) {
  table.RemoveAt(0);
  ASSERT_EQ(table.Size(), 2u);
  EXPECT_EQ(table.At(0).key, 5u);
  EXPECT_EQ(NameOf(2), nullptr);
  EXPECT_STREQ(NameOf(5), "work");
  EXPECT_STREQ(NameOf(9), "shop");

  table.RemoveAt(1);
  EXPECT_STREQ(NameOf(5), "work");
  EXPECT_EQ(NameOf(9), nullptr);
  table.Append(Place(9, "new shop"));  // the largest key comes back after its removal
  EXPECT_STREQ(NameOf(9), "new shop");
}

// A load fills each record in place: it is indexed under the key the filling
// gave it, not under the key it started with.
TEST_F(RecordTableTest, ARecordFilledInPlaceIsFoundByItsNewKey) {
  table.AppendFilled([](Location& place) { place = Place(12, "station"); });
  ASSERT_EQ(table.Size(), 4u);
  EXPECT_STREQ(NameOf(12), "station");
  EXPECT_EQ(NameOf(0), nullptr);
  EXPECT_STREQ(NameOf(9), "shop");
}

// A key whose indexed position no longer lies inside the array finds nothing.
// Keys are never changed once assigned; a caller that does so leaves its old key
// pointing past the end once the record is removed.
TEST_F(RecordTableTest, StalePositionFindsNothing) {
  table.At(2).key = 42;
  table.RemoveAt(2);
  ASSERT_EQ(table.Size(), 2u);
  EXPECT_EQ(NameOf(9), nullptr);
  EXPECT_STREQ(NameOf(5), "work");
}

// Keys mostly come in ascending order; one below the last, or one already
// there, must still be found at the position it was appended to.
TEST_F(RecordTableTest, KeysOutOfOrderOrRepeatedFindTheirRecord) {
  table.Append(Place(3, "bakery"));
  table.Append(Place(1, "park"));
  table.Append(Place(5, "new work"));  // the key now names the record appended last
  EXPECT_STREQ(NameOf(3), "bakery");
  EXPECT_STREQ(NameOf(1), "park");
  EXPECT_STREQ(NameOf(5), "new work");
  EXPECT_STREQ(NameOf(9), "shop");
  EXPECT_EQ(NameOf(4), nullptr);

  table.RemoveAt(3);  // "bakery": the records behind it move forward
  EXPECT_EQ(NameOf(3), nullptr);
  EXPECT_STREQ(NameOf(1), "park");
  EXPECT_STREQ(NameOf(5), "new work");
}

}  // namespace
}  // namespace tovrik
