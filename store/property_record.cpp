/*
 * Reads, builds and edits one database row in its packed form, where slots at the front refer by
 * offset to texts and byte arrays behind them. Getters work on a copy of a slot, and number
 * setters store the changed copy back. Whatever adds a slot or needs more room for a text goes
 * through Packed, which lays out a new block from the old one, and then Replace, which installs
 * it. The count and the block must change together, because the count tells where the slots end.
 */
#include "store/property_record.h"

#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>
#include <new>

#include "platform/time/locale_date_time.h"
#include "store/utf16_text.h"

namespace tovrik {

// Render switches on the enumeration while DataOf, SetText and RefersToData compare the plain
// codes. If the two disagreed, an offset could be taken for a number.
static_assert(static_cast<std::uint16_t>(PropertyType::Text) == TEXT_TYPE_CODE);
static_assert(static_cast<std::uint16_t>(PropertyType::Blob) == BLOB_TYPE_CODE);

namespace {

constexpr std::uint64_t FILE_TIME_TICKS_PER_SECOND = 10'000'000;
constexpr int LAST_RENDERED_YEAR = 9999;

template <typename Value>
Value ValueAs(const PropertySlot& slot) {
  // Copying the bytes avoids the alignment and aliasing rules a pointer cast would break. Only the
  // first sizeof(Value) bytes count, so a 16-bit type ignores the rest of the slot's value.
  Value value;
  std::memcpy(&value, slot.value.data(), sizeof value);
  return value;
}

std::string RealText(double value) {
  // Without a precision, to_chars writes the shortest text that reads back as the same double,
  // with a point in every locale. That takes at most 24 characters, so the buffer cannot overflow.
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// 100-nanosecond intervals since 1601-01-01 UTC as calendar time; a count past the
// signed 64-bit range is no time.
std::string FileTimeText(std::uint64_t ticks) {
  using namespace std::chrono;
  if (ticks > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return {};
  std::uint64_t seconds = ticks / FILE_TIME_TICKS_PER_SECOND;
  // The largest count let through is about 10.7 million days, which ends near the year 30828,
  // still within the 32767 that std::chrono::year can hold.
  sys_days day = sys_days{year{1601} / January / 1} + days{seconds / 86400};
  year_month_day date{day};
  if (static_cast<int>(date.year()) > LAST_RENDERED_YEAR) return {};
  // Second 45296 of the day, for example, splits into 12 hours, 34 minutes and 56 seconds.
  std::uint64_t secondOfDay = seconds % 86400;
  return FormatShortDateTime({static_cast<int>(date.year()), static_cast<int>(unsigned{date.month()}),
                              static_cast<int>(unsigned{date.day()}),
                              static_cast<int>(secondOfDay / 3600),
                              static_cast<int>(secondOfDay / 60 % 60),
                              static_cast<int>(secondOfDay % 60)});
}

std::string HexText(std::span<const std::byte> bytes) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 3);
  for (std::byte byte : bytes) {
    auto value = std::to_integer<unsigned>(byte);
    // The high half comes first: 0xAF gives 10 and 15, written "AF".
    text += DIGITS[value >> 4];
    text += DIGITS[value & 0xF];
    text += ' ';
  }
  return text;
}

bool RefersToData(const PropertySlot& slot) {
  return slot.Type() == TEXT_TYPE_CODE || slot.Type() == BLOB_TYPE_CODE;
}

}  // namespace

bool PropertyRecord::ReadNext(PropertyDatabase& database) {
  PropertyBlockRow row;
  row.block = std::move(block_);  // keeps its capacity for the next row
  row.block.clear();
  // Zeroed before the read, so that the record does not count slots in a block it has just given
  // away if the read throws.
  count_ = 0;
  blockFromPlatform_ = true;
  bool read = database.ReadNext(row) == PropertyDatabase::ReadResult::Row;
  // A row without properties also makes the call return false, but its number stays in RowId();
  // the end and a failed read leave 0.
  rowId_ = read ? row.rowId : 0;
  count_ = read ? row.count : 0;
  block_ = std::move(row.block);
  if (!read) block_.clear();
  return read && count_ != 0;
}

bool PropertyRecord::AddProperty(std::uint16_t number, PropertyType type) {
  // One more slot moves all data behind the slots, so every offset changes and the block is laid
  // out anew. The property number is not looked up first: adding it twice makes two slots, of
  // which IndexOf finds the first.
  std::vector<std::byte> block = Packed(count_ + 1u, -1, {});
  PropertySlot slot;
  // The number fills the upper 16 bits and the type the lower 16.
  slot.id = static_cast<std::uint32_t>(number) << 16 | static_cast<std::uint16_t>(type);
  StoreSlot(block, count_, slot);
  Replace(std::move(block), static_cast<std::uint16_t>(count_ + 1));
  return true;
}

int PropertyRecord::IndexOf(std::uint16_t number) const {
  for (int position = 0; position < count_; ++position) {
    if (Slot(position).Number() == number) return position;
  }
  return -1;
}

bool PropertyRecord::GetValue32(int position, std::uint32_t& value) const {
  if (!IsPosition(position)) return false;
  // The type is not checked. On a text slot this yields the offset and on a byte array its length,
  // so the caller must know what the slot holds.
  value = Slot(position).Word(0);
  return true;
}

bool PropertyRecord::GetFlag(int position, bool& value) const {
  if (!IsPosition(position)) return false;
  value = Slot(position).Word(0) != 0;
  return true;
}

bool PropertyRecord::GetValue64(int position, double& value) const {
  if (!IsPosition(position)) return false;
  value = ValueAs<double>(Slot(position));
  return true;
}

bool PropertyRecord::GetText(int position, std::string& text) const {
  if (!IsPosition(position)) {
    // A bad position empties `text`, unlike an unknown type, which leaves the old contents.
    text.clear();
    return false;
  }
  return Render(Slot(position), text);
}

bool PropertyRecord::Render(const PropertySlot& slot, std::string& text) const {
  switch (static_cast<PropertyType>(slot.Type())) {
    // Signedness matters here: the bytes FF FF read as -1 for Int16 and as 65535 for UInt16.
    case PropertyType::Int16: text = std::to_string(ValueAs<std::int16_t>(slot)); return true;
    case PropertyType::Int32: text = std::to_string(ValueAs<std::int32_t>(slot)); return true;
    case PropertyType::Real64: text = RealText(ValueAs<double>(slot)); return true;
    case PropertyType::UInt16: text = std::to_string(ValueAs<std::uint16_t>(slot)); return true;
    case PropertyType::UInt32: text = std::to_string(slot.Word(0)); return true;
    case PropertyType::Bool: text = slot.Word(0) != 0 ? "true" : "false"; return true;
    case PropertyType::FileTime: text = FileTimeText(ValueAs<std::uint64_t>(slot)); return true;
    case PropertyType::Blob: text = HexText(DataOf(slot)); return true;
    case PropertyType::Text: AssignUtf8(TextOnwards(slot), text); return true;
  }
  return false;
}

bool PropertyRecord::SetValue32(int position, std::uint32_t value) {
  if (!IsPosition(position)) return false;
  PropertySlot slot = Slot(position);
  if (RefersToData(slot)) return false;
  slot.SetWord(0, value);
  StoreSlot(block_, static_cast<std::size_t>(position), slot);
  return true;
}

bool PropertyRecord::SetValue64(int position, double value) {
  if (!IsPosition(position)) return false;
  PropertySlot slot = Slot(position);
  if (RefersToData(slot)) return false;
  std::memcpy(slot.value.data(), &value, sizeof value);
  StoreSlot(block_, static_cast<std::size_t>(position), slot);
  return true;
}

bool PropertyRecord::SetText(int position, std::string_view text) {
  if (!IsPosition(position) || Slot(position).Type() != TEXT_TYPE_CODE) return false;
  std::u16string characters = ToUtf16(text);
  std::uint32_t offset = Slot(position).Word(0);
  // Offset 0 means no text yet, as the slots occupy the start of the block. Three characters over
  // an old four write 8 bytes with their zero, inside the 10 already there. The room is judged by
  // the current text, so going back to four characters then rebuilds the block.
  if (offset != 0 && TextLength(block_, offset) >= characters.size()) {
    std::memcpy(block_.data() + offset, characters.c_str(), (characters.size() + 1) * 2);
    return true;
  }
  try {
    // The new block is complete before Replace runs, so running out of memory here leaves the old
    // row intact.
    Replace(Packed(count_, position, characters), count_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

std::span<const std::byte> PropertyRecord::TextOnwards(const PropertySlot& slot) const {
  return slot.Word(0) == 0 ? std::span<const std::byte>() : std::span(block_).subspan(slot.Word(0));
}

// A text's characters with their terminating zero, or a byte array's bytes.
std::span<const std::byte> PropertyRecord::DataOf(const PropertySlot& slot) const {
  // The first word is the offset. Four characters and their zero make 10 bytes.
  if (slot.Type() == TEXT_TYPE_CODE && slot.Word(0) != 0) {
    return std::span(block_).subspan(slot.Word(0), (TextLength(block_, slot.Word(0)) + 1) * 2);
  }
  // Here the first word is the length and the second the offset.
  if (slot.Type() == BLOB_TYPE_CODE && slot.Word(0) != 0) {
    return std::span(block_).subspan(slot.Word(1), slot.Word(0));
  }
  return {};
}

std::vector<std::byte> PropertyRecord::Packed(std::size_t count, int replaced,
                                              std::u16string_view text) const {
  auto dataFor = [&](std::size_t position, const PropertySlot& slot) {
    if (static_cast<int>(position) != replaced) return DataOf(slot);
    // Reads one unit past the view, so `text` must come from a zero-terminated string, as
    // SetText's does. With `replaced` at -1 this line is not reached.
    return std::as_bytes(std::span(text.data(), text.size() + 1));  // with its zero
  };
  std::size_t size = count * PROPERTY_SLOT_SIZE;
  for (std::size_t position = 0; position < count_; ++position) {
    // Rounds up to an even size, 5 bytes to 6, so that a text after a byte array still starts at
    // an even offset. Both passes must round alike, or the copies would overrun the block.
    size += (dataFor(position, Slot(static_cast<int>(position))).size() + 1) / 2 * 2;
  }
  std::vector<std::byte> block(size);
  std::size_t at = count * PROPERTY_SLOT_SIZE;
  for (std::size_t position = 0; position < count_; ++position) {
    PropertySlot slot = Slot(static_cast<int>(position));
    std::span<const std::byte> data = dataFor(position, slot);
    if (!data.empty()) {
      // With two 16-byte slots the data starts at 32; a three-character text takes 8 bytes there
      // and the next data goes to 40.
      slot.SetWord(slot.Type() == TEXT_TYPE_CODE ? 0 : 1, static_cast<std::uint32_t>(at));
      std::memcpy(block.data() + at, data.data(), data.size());
      at += (data.size() + 1) / 2 * 2;  // byte arrays padded to an even length
    }
    StoreSlot(block, position, slot);
  }
  return block;
}

void PropertyRecord::Replace(std::vector<std::byte> block, std::uint16_t count) {
  block_ = std::move(block);
  count_ = count;
  blockFromPlatform_ = false;
}

}  // namespace tovrik
