/*
 * Checks the block that holds a row's properties: fixed-size slots first, then the data that text
 * and byte array slots refer to by offset. The helpers build small blocks by hand and place the
 * slot with StoreSlot. A block does not record its slot count, so the count is passed beside it.
 * The last test follows the order that reading needs: IsWellFormedBlock has to accept a block
 * before TextLength looks for the end of a text.
 */
#include "store/volume/property_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovrik {
namespace {

// An id has the property number in its upper 16 bits and the type in its lower ones, so INT_ID is
// 0x00030003.
constexpr std::uint32_t TEXT_ID = 1u << 16 | TEXT_TYPE_CODE;
constexpr std::uint32_t BLOB_ID = 2u << 16 | BLOB_TYPE_CODE;
constexpr std::uint32_t INT_ID = 3u << 16 | 3;

// One slot followed by `dataBytes` bytes of data, the last two of them zero.
std::vector<std::byte> OneSlot(std::uint32_t id, std::uint32_t word0, std::uint32_t word1,
                               std::size_t dataBytes) {
  // The filler is not zero, so only the last two bytes can end a text. With six bytes of data
  // behind the slot, a text at 16 has two units and its zero at 20.
  std::vector<std::byte> block(PROPERTY_SLOT_SIZE + dataBytes, std::byte{'a'});
  if (dataBytes >= 2) block[block.size() - 1] = block[block.size() - 2] = std::byte{0};
  PropertySlot slot;
  slot.id = id;
  slot.SetWord(0, word0);
  slot.SetWord(1, word1);
  StoreSlot(block, 0, slot);
  return block;
}

struct BlockCase {
  const char* what;
  std::vector<std::byte> block;
  std::size_t count;
  bool wellFormed;
};

TEST(PropertyBlockTest, RefusesEveryReferenceThatLeavesTheBlock) {
  // A text slot holds its offset in word 0, where 0 means no text; a byte array holds its size in
  // word 0 and its offset in word 1. Four bytes at 16 end exactly at 20, five would pass it. A
  // text at 17 in a block of 20 bytes pairs the first zero byte with an 'a' and never meets a
  // whole zero unit.
  const BlockCase cases[] = {
      {"no slots", {}, 0, true},
      {"a number", OneSlot(INT_ID, 0xFFFFFFFF, 0xFFFFFFFF, 0), 1, true},
      {"no text", OneSlot(TEXT_ID, 0, 0, 0), 1, true},
      {"text with its zero", OneSlot(TEXT_ID, 16, 0, 6), 1, true},
      {"empty byte array", OneSlot(BLOB_ID, 0, 0xFFFF, 0), 1, true},
      {"byte array to the end", OneSlot(BLOB_ID, 4, 16, 4), 1, true},
      {"shorter than its slots", OneSlot(INT_ID, 0, 0, 0), 2, false},
      {"text past the end", OneSlot(TEXT_ID, 4000, 0, 6), 1, false},
      {"text inside the slots", OneSlot(TEXT_ID, 4, 0, 6), 1, false},
      {"text without its zero", OneSlot(TEXT_ID, 16, 0, 1), 1, false},
      {"text out of step with the zero bytes at the end", OneSlot(TEXT_ID, 17, 0, 4), 1, false},
      {"text starting at the end", OneSlot(TEXT_ID, 22, 0, 6), 1, false},
      {"byte array past the end", OneSlot(BLOB_ID, 5, 16, 4), 1, false},
      {"byte array of 4 GiB", OneSlot(BLOB_ID, 0xFFFFFFFF, 0xFFFFFFFF, 4), 1, false},
  };
  for (const BlockCase& c : cases) {
    EXPECT_EQ(IsWellFormedBlock(c.block, c.count), c.wellFormed) << c.what;
  }
}

TEST(PropertyBlockTest, SlotsKeepTheirFieldsAndValueHalves) {
  std::vector<std::byte> block(2 * PROPERTY_SLOT_SIZE);
  PropertySlot slot;
  slot.id = 0x20000013;
  slot.SetWord(0, 7);
  slot.SetWord(1, 0x80000000);
  // Stored as the second slot, so an index that was ignored would show in the bytes checked below.
  StoreSlot(block, 1, slot);
  PropertySlot back = LoadSlot(block, 1);
  EXPECT_EQ(back.Number(), 0x2000);
  EXPECT_EQ(back.Type(), 0x13);
  EXPECT_EQ(back.Word(0), 7u);
  EXPECT_EQ(back.Word(1), 0x80000000u);
  EXPECT_EQ(std::to_integer<int>(block[PROPERTY_SLOT_SIZE + 3]), 0x20);  // little-endian
}

// A text slot at `offset` whose `length` units are all non-zero but hold zero
// bytes, alone and across the boundary between two units, then its zero (if
// `terminated`) and `tail` more bytes.
std::vector<std::byte> TextAt(std::size_t offset, std::size_t length, bool terminated,
                              std::size_t tail) {
  // The first two units lie in memory as 01 00 00 01, so a search for two zero bytes that ignores
  // unit boundaries would stop too early.
  constexpr std::uint16_t UNITS[] = {0x0001, 0x0100, 0x8000, 0xFFFF, 0x00FF};
  std::vector<std::byte> block(offset, std::byte{'a'});
  auto append = [&block](std::uint16_t unit) {
    block.push_back(static_cast<std::byte>(unit & 0xFF));
    block.push_back(static_cast<std::byte>(unit >> 8));
  };
  for (std::size_t at = 0; at < length; ++at) append(UNITS[at % std::size(UNITS)]);
  if (terminated) append(0);
  block.insert(block.end(), tail, std::byte{'a'});
  PropertySlot slot;
  slot.id = TEXT_ID;
  slot.SetWord(0, static_cast<std::uint32_t>(offset));
  // Overwrites the first 16 bytes of filler, so offset has to be at least 16.
  StoreSlot(block, 0, slot);
  return block;
}

TEST(PropertyBlockTest, FindsTheEndOfATextWhereverItLies) {
  // Unaligned offsets and every length around the width that is scanned at once.
  for (std::size_t offset : {16u, 17u, 19u}) {
    for (std::size_t length = 0; length <= 13; ++length) {
      for (std::size_t tail : {0u, 1u, 7u}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset << ", length " << length
                                        << ", tail " << tail);
        std::vector<std::byte> block = TextAt(offset, length, true, tail);
        ASSERT_TRUE(IsWellFormedBlock(block, 1));
        EXPECT_EQ(TextLength(block, static_cast<std::uint32_t>(offset)), length);
        // The tail has no zero bytes, so nothing can pass for the missing end. With length 0 and
        // no tail the text would start right at the block's end, which is refused too.
        EXPECT_FALSE(IsWellFormedBlock(TextAt(offset, length, false, tail), 1));
      }
    }
  }
}

}  // namespace
}  // namespace tovrik
