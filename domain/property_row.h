#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrik {

// Value types of a stored property: the low 16 bits of a property identifier.
// The codes are part of the volume file format.
enum class PropertyType : std::uint16_t {
  Int16 = 2,
  Int32 = 3,
  Real64 = 5,
  Bool = 11,
  UInt16 = 18,
  UInt32 = 19,
  Text = 31,
  FileTime = 64,
  Blob = 65,
};

// Property numbers every row carries besides its kind's own.
inline constexpr std::uint16_t KEY_PROPERTY = 8192;
inline constexpr std::uint16_t COMMENT_PROPERTY = 8191;

// The typed properties of one database row, as the records see them. The store's
// PropertyRecord implements it; records declare, write and read their own fields
// through it without knowing how a row is held or stored.
//
// A position is an index into the row's slots (from 0). Every get and set returns
// false for a position outside the row, -1 included, and then leaves its output
// untouched, except GetText, which empties it. Texts are UTF-8.
class PropertyRow {
 public:
  virtual bool AddProperty(std::uint16_t number, PropertyType type) = 0;
  virtual int IndexOf(std::uint16_t number) const = 0;
  virtual bool GetValue32(int position, std::uint32_t& value) const = 0;
  virtual bool GetFlag(int position, bool& value) const = 0;
  virtual bool GetValue64(int position, double& value) const = 0;
  virtual bool GetText(int position, std::string& text) const = 0;
  virtual bool SetValue32(int position, std::uint32_t value) = 0;
  virtual bool SetValue64(int position, double value) = 0;
  virtual bool SetText(int position, std::string_view text) = 0;

 protected:
  ~PropertyRow() = default;
};

}  // namespace tovrik
