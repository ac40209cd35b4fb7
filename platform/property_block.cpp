/*
 * Reads, writes and checks property blocks: an array of fixed-size slots followed by the text and
 * blob data that slots point to by byte offset. IsWellFormedBlock is the gate, and the other
 * functions rely on bounds it has established.
 */
#include "platform/property_block.h"

#include <cstring>

namespace tovrik {

// Half 0 is bytes 0 to 3 of the value, half 1 bytes 4 to 7; memcpy needs no alignment.
std::uint32_t PropertySlot::Word(int half) const {
  std::uint32_t word;
  std::memcpy(&word, value.data() + 4 * half, sizeof word);
  return word;
}

void PropertySlot::SetWord(int half, std::uint32_t word) {
  std::memcpy(value.data() + 4 * half, &word, sizeof word);
}

// The block must hold at least position + 1 slots.
PropertySlot LoadSlot(std::span<const std::byte> block, std::size_t position) {
  PropertySlot slot;
  std::memcpy(&slot, block.data() + position * PROPERTY_SLOT_SIZE, PROPERTY_SLOT_SIZE);
  return slot;
}

void StoreSlot(std::span<std::byte> block, std::size_t position, const PropertySlot& slot) {
  std::memcpy(block.data() + position * PROPERTY_SLOT_SIZE, &slot, PROPERTY_SLOT_SIZE);
}

namespace {

// The length of the text at `offset`, or -1 when no terminating zero follows it
// inside the block.
long BoundedTextLength(std::span<const std::byte> block, std::size_t offset) {
  // Characters take two bytes: from offset 32, a zero pair at 38 gives length 3.
  for (std::size_t at = offset; at + 1 < block.size(); at += 2) {
    if (block[at] == std::byte{0} && block[at + 1] == std::byte{0}) {
      return static_cast<long>((at - offset) / 2);
    }
  }
  return -1;
}

bool IsWellFormedSlot(std::span<const std::byte> block, std::size_t dataStart,
                      const PropertySlot& slot) {
  if (slot.Type() == TEXT_TYPE_CODE) {
    std::uint32_t offset = slot.Word(0);
    return offset == 0 ||
           (offset >= dataStart && BoundedTextLength(block, offset) >= 0);
  }
  if (slot.Type() == BLOB_TYPE_CODE) {
    // 64-bit sums cannot wrap: offset 0xFFFFFFF0 plus size 0x20 would be 0x10 in 32 bits and pass.
    std::uint64_t size = slot.Word(0);
    std::uint64_t offset = slot.Word(1);
    return size == 0 || (offset >= dataStart && offset + size <= block.size());
  }
  return true;
}

}  // namespace

// Needs an offset that passed the check, since -1 would turn into a huge length.
std::size_t TextLength(std::span<const std::byte> block, std::uint32_t offset) {
  return static_cast<std::size_t>(BoundedTextLength(block, offset));
}

bool IsWellFormedBlock(std::span<const std::byte> block, std::size_t count) {
  std::size_t dataStart = count * PROPERTY_SLOT_SIZE;
  if (block.size() < dataStart) return false;
  for (std::size_t position = 0; position < count; ++position) {
    if (!IsWellFormedSlot(block, dataStart, LoadSlot(block, position))) return false;
  }
  return true;
}

}  // namespace tovrik
