#include "store/table_database.h"

namespace tovrik {

namespace {

constexpr std::uint32_t KEY_PROPERTY_ID =
    static_cast<std::uint32_t>(KEY_PROPERTY) << 16 | static_cast<std::uint16_t>(PropertyType::UInt32);

}  // namespace

TableDatabase::TableDatabase(PropertyVolume& volume, std::string_view name,
                             const StoredRecord& blank, std::string& problem)
    : database_(volume), name_(name), problem_(problem) {
  PropertyRecord row;
  PrepareRow(blank, row);
  for (std::uint16_t position = 0; position < row.Count(); ++position) {
    auto at = static_cast<int>(position);
    known_.push_back({static_cast<std::uint16_t>(LoadSlot(row.Block(), position).Number()),
                      row.TypeAt(at)});
  }
}

bool TableDatabase::OpenForReading() {
  return database_.Open(name_, KEY_PROPERTY_ID) || database_.IsAbsent() || Report();
}

bool TableDatabase::Open() {
  bool opened = database_.Open(name_, KEY_PROPERTY_ID) ||
                (database_.IsAbsent() && database_.Create(name_, KEY_PROPERTY_ID) &&
                 database_.Open(name_, KEY_PROPERTY_ID));
  return opened || Report();
}

bool TableDatabase::Load(const std::function<void(const PropertyRecord& row)>& add) {
  skipped_.clear();
  if (!IsOpen()) return true;  // absent: nothing to load
  PropertyRecord row;
  std::uint32_t previousKey = 0;
  bool first = true;
  for (;;) {
    if (row.ReadNext(database_)) {
      std::uint32_t key = 0;
      std::string fault = RowFault(row, first ? nullptr : &previousKey, key);
      if (!fault.empty()) return FailRow(row.RowId(), fault);
      add(row);
      previousKey = key;
      first = false;
    } else if (database_.LastRead() == PropertyDatabase::ReadResult::Row) {
      skipped_.push_back(row.RowId());
    } else {
      return database_.LastRead() == PropertyDatabase::ReadResult::End || Report();
    }
  }
}

std::string TableDatabase::RowFault(const PropertyRecord& row, const std::uint32_t* previousKey,
                                    std::uint32_t& key) const {
  for (const KnownProperty& property : known_) {
    int position = row.IndexOf(property.number);
    if (position >= 0 && row.TypeAt(position) != property.type) {
      return "its property " + std::to_string(property.number) + " has the type " +
             std::to_string(row.TypeAt(position)) + ", not " + std::to_string(property.type);
    }
  }
  row.GetValue32(row.IndexOf(KEY_PROPERTY), key);
  if (previousKey != nullptr && key <= *previousKey) {
    return key == *previousKey ? "its key " + std::to_string(key) + " is taken by the row before"
                               : "its key " + std::to_string(key) +
                                     " is below the key of the row before (" +
                                     std::to_string(*previousKey) + ")";
  }
  return {};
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

bool TableDatabase::Fail(const std::string& why) {
  problem_ = "database \"" + name_ + "\": " + why;
  return false;
}

bool TableDatabase::FailRow(std::uint32_t rowId, const std::string& why) {
  return Fail("row " + std::to_string(rowId) + ": " + why);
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
