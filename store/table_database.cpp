#include "store/table_database.h"

namespace tovrik {

namespace {

constexpr std::uint32_t KEY_PROPERTY_ID =
    static_cast<std::uint32_t>(KEY_PROPERTY) << 16 | static_cast<std::uint16_t>(PropertyType::UInt32);

}  // namespace

TableDatabase::TableDatabase(PropertyVolume& volume, std::string_view name, std::string& problem)
    : database_(volume), name_(name), problem_(problem) {}

bool TableDatabase::Open() {
  bool opened = database_.Open(name_, KEY_PROPERTY_ID) ||
                (database_.Create(name_, KEY_PROPERTY_ID) && database_.Open(name_, KEY_PROPERTY_ID));
  return opened || Report();
}

bool TableDatabase::Load(const std::function<void(const PropertyRecord& row)>& add) {
  PropertyRecord row;
  for (;;) {
    if (row.ReadNext(database_)) {
      add(row);
    } else if (database_.LastRead() != PropertyDatabase::ReadResult::Row) {
      // A row without properties holds nothing to load; anything else ends the rows.
      return database_.LastRead() == PropertyDatabase::ReadResult::End || Report();
    }
  }
}

bool TableDatabase::Write(StoredRecord& record) {
  if (!IsOpen()) return false;  // the problem already says why
  PropertyRecord row(record.objectId);
  PrepareRow(record, row);
  std::uint32_t written = database_.WriteRow(row.RowId(), row.Count(), row.Block());
  if (written == 0) return Report();
  record.objectId = written;
  return true;
}

bool TableDatabase::Delete(std::uint32_t objectId) {
  if (!IsOpen()) return false;
  return objectId == 0 || database_.DeleteRow(objectId) || Report();
}

bool TableDatabase::Report() {
  problem_ = database_.Problem();
  return false;
}

void ReadStoredRecord(const PropertyRecord& row, StoredRecord& record) {
  record.ReadProperties(row);
  record.objectId = row.RowId();
  row.GetValue32(row.IndexOf(KEY_PROPERTY), record.key);
  row.GetText(row.IndexOf(COMMENT_PROPERTY), record.comment);
}

void PrepareRow(const StoredRecord& record, PropertyRecord& row) {
  record.DeclareProperties(row);
  row.AddProperty(KEY_PROPERTY, PropertyType::UInt32);
  row.AddProperty(COMMENT_PROPERTY, PropertyType::Text);
  record.WriteProperties(row);
  row.SetValue32(row.IndexOf(KEY_PROPERTY), record.key);
  row.SetText(row.IndexOf(COMMENT_PROPERTY), record.comment);
}

}  // namespace tovrik
