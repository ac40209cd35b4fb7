#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace tovrik {

static_assert(std::endian::native == std::endian::little,
              "property blocks are little-endian in memory and on disk");

// A row's properties as one block: `count` slots of 16 bytes in position order,
// then the texts and byte arrays that the slots refer to. Records hold a row in
// this form and the volume stores it unchanged, so a row needs no conversion
// either way. Every reference is an offset from the start of the block.
inline constexpr std::size_t PROPERTY_SLOT_SIZE = 16;
// The value types whose slot refers to data in the block.
inline constexpr std::uint16_t TEXT_TYPE_CODE = 31;  // zero-terminated UTF-16
inline constexpr std::uint16_t BLOB_TYPE_CODE = 65;  // byte count and bytes

// One slot: the property identifier (number x 65536 + type), a length and a flags
// field (written as 0, ignored on reading) and an 8-byte value. A text's value is
// the offset of its first character (0: no text); a byte array's is its byte
// count followed by the offset of its bytes.
struct PropertySlot {
  std::uint32_t id = 0;
  std::uint16_t length = 0;
  std::uint16_t flags = 0;
  std::array<std::byte, 8> value{};

  std::uint16_t Number() const { return static_cast<std::uint16_t>(id >> 16); }
  std::uint16_t Type() const { return static_cast<std::uint16_t>(id & 0xFFFF); }
  // The low (0) or high (1) 32 bits of the value.
  std::uint32_t Word(int half) const {
    std::uint32_t word;
    std::memcpy(&word, value.data() + 4 * half, sizeof word);
    return word;
  }
  void SetWord(int half, std::uint32_t word) {
    std::memcpy(value.data() + 4 * half, &word, sizeof word);
  }
};
static_assert(sizeof(PropertySlot) == PROPERTY_SLOT_SIZE);

// Inline: loading a row looks at every slot several times.
inline PropertySlot LoadSlot(std::span<const std::byte> block, std::size_t position) {
  PropertySlot slot;
  std::memcpy(&slot, block.data() + position * PROPERTY_SLOT_SIZE, PROPERTY_SLOT_SIZE);
  return slot;
}
inline void StoreSlot(std::span<std::byte> block, std::size_t position, const PropertySlot& slot) {
  std::memcpy(block.data() + position * PROPERTY_SLOT_SIZE, &slot, PROPERTY_SLOT_SIZE);
}

// Number of UTF-16 characters before the terminating zero of the text at
// `offset`; the block must be well-formed.
std::size_t TextLength(std::span<const std::byte> block, std::uint32_t offset);

// Whether the block holds `count` slots and every text and byte array they refer
// to lies inside it behind the slots, each text with its terminating zero. Blocks
// read from a file are checked before anything follows their offsets.
bool IsWellFormedBlock(std::span<const std::byte> block, std::size_t count);

}  // namespace tovrik
