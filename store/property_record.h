#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/property_row.h"
#include "store/volume/property_block.h"
#include "store/volume/property_database.h"

namespace tovrik {

// The typed properties of one database row, held as one block of 16-byte slots
// followed by the texts and byte arrays they refer to (platform/property_block.h),
// the form in which the volume stores a row. Texts cross the PropertyRow interface
// as UTF-8 and are kept as UTF-16. One record serves one store operation; it is
// never copied.
class PropertyRecord final : public PropertyRow {
 public:
  explicit PropertyRecord(std::uint32_t rowId = 0) : rowId_(rowId) {}
  PropertyRecord(const PropertyRecord&) = delete;
  PropertyRecord& operator=(const PropertyRecord&) = delete;

  // Replaces the contents with the next row of `database` in its sort order. False
  // at the end, on a failed read (see PropertyDatabase::LastRead) and for a row
  // without properties.
  bool ReadNext(PropertyDatabase& database);

  // The row read last, or the row to write (0: a new row).
  std::uint32_t RowId() const { return rowId_; }
  std::uint16_t Count() const { return count_; }
  std::span<const std::byte> Block() const { return block_; }
  // Whether the block came whole from a read rather than being built here.
  bool BlockFromPlatform() const { return blockFromPlatform_; }

  // Appends a slot numbered `number` with a zero value; values already set stay.
  bool AddProperty(std::uint16_t number, PropertyType type) override;
  // The first slot with this property number (the type is not compared), or -1.
  int IndexOf(std::uint16_t number) const override;
  bool GetValue32(int position, std::uint32_t& value) const override;
  bool GetFlag(int position, bool& value) const override;
  bool GetValue64(int position, double& value) const override;
  // Renders any of the nine value types as text; a file time as the locale's
  // short date and time of day without seconds (empty past the year 9999), a
  // byte array as "0A FF ".
  bool GetText(int position, std::string& text) const override;
  // The setters refuse slots whose value refers to data in the block (texts and
  // byte arrays), which a number would turn into a dangling reference.
  bool SetValue32(int position, std::uint32_t value) override;
  bool SetValue64(int position, double value) override;
  // Only on text slots. Writes over the old text when it has at least as many
  // UTF-16 characters as the new one, else rebuilds the block.
  bool SetText(int position, std::string_view text) override;

 private:
  bool IsPosition(int position) const { return position >= 0 && position < count_; }
  PropertySlot Slot(int position) const { return LoadSlot(block_, static_cast<std::size_t>(position)); }
  std::span<const std::byte> DataOf(const PropertySlot& slot) const;
  // The block from a text slot's first character on; the text ends at its zero.
  std::span<const std::byte> TextOnwards(const PropertySlot& slot) const;
  // False for a type outside the nine, leaving `text` as it was.
  bool Render(const PropertySlot& slot, std::string& text) const;
  // A block of `count` slots with every text and byte array packed behind them in
  // slot order; the slot at `replaced` (if any) gets `text` as its value.
  std::vector<std::byte> Packed(std::size_t count, int replaced, std::u16string_view text) const;
  void Replace(std::vector<std::byte> block, std::uint16_t count);

  std::uint32_t rowId_;
  std::uint16_t count_ = 0;
  std::vector<std::byte> block_;
  bool blockFromPlatform_ = false;
};

}  // namespace tovrik
