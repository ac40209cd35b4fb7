#include "store/volume/property_block.h"

#include <cstring>

namespace tovrik {

namespace {

// The length of the text at `offset`, or -1 when no terminating zero follows it
// inside the block.
long BoundedTextLength(std::span<const std::byte> block, std::size_t offset) {
  // Four units at a time up to the quadruple that holds a zero unit: subtracting 1
  // from every unit sets the high bit of a zero one (borrows run only upwards).
  constexpr std::uint64_t LOW_BITS = 0x0001000100010001;
  constexpr std::uint64_t HIGH_BITS = 0x8000800080008000;
  std::size_t at = offset;
  for (; at + 8 <= block.size(); at += 8) {
    std::uint64_t units;
    std::memcpy(&units, block.data() + at, sizeof units);
    if (((units - LOW_BITS) & ~units & HIGH_BITS) != 0) break;
  }
  for (; at + 1 < block.size(); at += 2) {
    std::uint16_t unit;  // texts need not be aligned
    std::memcpy(&unit, block.data() + at, sizeof unit);
    if (unit == 0) return static_cast<long>((at - offset) / 2);
  }
  return -1;
}

// Whether the block's last unit, counted from `offset`, is zero: the text there
// then ends inside the block without being scanned. A row as it is written ends
// with the zero of its last text, and its texts start at even offsets.
bool EndsWithZeroUnit(std::span<const std::byte> block, std::size_t offset) {
  return offset < block.size() && (block.size() - offset) % 2 == 0 &&
         block[block.size() - 1] == std::byte{0} && block[block.size() - 2] == std::byte{0};
}

bool IsWellFormedSlot(std::span<const std::byte> block, std::size_t dataStart,
                      const PropertySlot& slot) {
  if (slot.Type() == TEXT_TYPE_CODE) {
    std::uint32_t offset = slot.Word(0);
    return offset == 0 || (offset >= dataStart && (EndsWithZeroUnit(block, offset) ||
                                                   BoundedTextLength(block, offset) >= 0));
  }
  if (slot.Type() == BLOB_TYPE_CODE) {
    std::uint64_t size = slot.Word(0);
    std::uint64_t offset = slot.Word(1);
    return size == 0 || (offset >= dataStart && offset + size <= block.size());
  }
  return true;
}

}  // namespace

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
