/*
 * Mirrors one record table as rows of a property database, turning records into rows on writing
 * and checking rows on reading. The constructor lays out a blank record with PrepareRow, the same
 * function Write uses, and keeps the resulting property numbers and types as the yardstick for
 * rows that Load reads. Loading and changes need an earlier open: while the database is closed,
 * Load succeeds with no rows, but Write and Delete return false. Failures put their reason in the
 * problem text shared with the owner and come back as false.
 */
#include "store/table_database.h"

#include "platform/log/log.h"

namespace tovrik {

namespace {

// Packed like PropertySlot::id, with the number in the high 16 bits and the type in the low 16.
constexpr std::uint32_t KEY_PROPERTY_ID =
    static_cast<std::uint32_t>(KEY_PROPERTY) << 16 | static_cast<std::uint16_t>(PropertyType::UInt32);

}  // namespace

TableDatabase::TableDatabase(PropertyVolume& volume, std::string_view name,
                             const StoredRecord& blank, std::string& problem)
    : database_(volume), name_(name), problem_(problem) {
  PropertyRecord row;
  PrepareRow(blank, row);
  for (std::uint16_t position = 0; position < row.Count(); ++position) {
    PropertySlot slot = LoadSlot(row.Block(), position);
    if (slot.Number() == KEY_PROPERTY) keyPosition_ = position;
    known_.push_back({slot.Number(), slot.Type()});
  }
}

bool TableDatabase::OpenForReading() {
  // An absent database gives true yet stays closed, which Load then takes as an empty table.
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
      // The first row has no predecessor, so even key 0 passes there. After keys 3 and 7, another
      // 7 is reported as taken and a 5 as below.
      std::string fault = RowFault(row, first ? nullptr : &previousKey, key);
      if (!fault.empty()) return FailRow(row.RowId(), fault);
      // Rows are handed over as they are read, so when a later row fails, `add` has already
      // received those before it.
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
  if (HasWrittenLayout(row)) {
    // A matching layout proves every type, so the key is taken straight from its known position.
    key = LoadSlot(row.Block(), keyPosition_).Word(0);
  } else if (std::string fault = TypeFault(row, key); !fault.empty()) {
    return fault;
  }
  if (previousKey != nullptr && key <= *previousKey) {
    return key == *previousKey ? "its key " + std::to_string(key) + " is taken by the row before"
                               : "its key " + std::to_string(key) +
                                     " is below the key of the row before (" +
                                     std::to_string(*previousKey) + ")";
  }
  return {};
}

bool TableDatabase::HasWrittenLayout(const PropertyRecord& row) const {
  if (row.Count() != known_.size()) return false;
  for (std::uint16_t position = 0; position < row.Count(); ++position) {
    if (LoadSlot(row.Block(), position).id != known_[position].Id()) return false;
  }
  return true;
}

// Any other row, slot by slot: the first slot of a number is the one read.
std::string TableDatabase::TypeFault(const PropertyRecord& row, std::uint32_t& key) const {
  // One bit for each entry of known_, which limits a kind to 32 properties, key and comment
  // included.
  std::uint32_t seen = 0;
  key = 0;
  for (std::uint16_t position = 0; position < row.Count(); ++position) {
    PropertySlot slot = LoadSlot(row.Block(), position);
    for (std::size_t known = 0; known < known_.size(); ++known) {
      // A number the kind does not know matches no entry and is passed over without a fault.
      if (known_[known].number != slot.Number()) continue;
      if ((seen >> known & 1) != 0) break;
      seen |= 1u << known;
      if (slot.Type() != known_[known].type) {
        return "its property " + std::to_string(slot.Number()) + " has the type " +
               std::to_string(slot.Type()) + ", not " + std::to_string(known_[known].type);
      }
      if (slot.Number() == KEY_PROPERTY) key = slot.Word(0);
      break;
    }
  }
  return {};
}

bool TableDatabase::Write(StoredRecord& record) {
  if (!IsOpen()) return false;  // the problem already says why
  PropertyRecord row(record.objectId);
  PrepareRow(record, row);
  std::uint32_t written = database_.WriteRow(row.RowId(), row.Count(), row.Block());
  if (written == 0) return ReportChange();
  // Set only on success, so a failed new record keeps objectId 0 and a later Write again asks for
  // a new row.
  record.objectId = written;
  return true;
}

bool TableDatabase::Delete(std::uint32_t objectId) {
  if (!IsOpen()) return false;
  return objectId == 0 || database_.DeleteRow(objectId) || ReportChange();
}

bool TableDatabase::Fail(const std::string& why) {
  // Must come before the log line, which quotes problem_.
  Note("database \"" + name_ + "\": " + why);
  LogWarning(LOG_STORE, "a change was refused: " + problem_);
  return false;
}

bool TableDatabase::FailRow(std::uint32_t rowId, const std::string& why) {
  return Note("database \"" + name_ + "\": row " + std::to_string(rowId) + ": " + why);
}

bool TableDatabase::Report() { return Note(database_.Problem()); }

bool TableDatabase::ReportChange() {
  Report();
  LogWarning(LOG_STORE, "a change did not reach the file: " + problem_);
  return false;
}

// The result is false in every case, so callers can return it directly or end an || chain with it.
bool TableDatabase::Note(const std::string& why) {
  problem_ = why;
  return false;
}

void ReadStoredRecord(const PropertyRecord& row, StoredRecord& record) {
  record.ReadProperties(row);
  record.objectId = row.RowId();
  row.GetValue32(row.IndexOf(KEY_PROPERTY), record.key);
  row.GetText(row.IndexOf(COMMENT_PROPERTY), record.comment);
}

void PrepareRow(const StoredRecord& record, PropertyRecord& row) {
  // The order of these declarations fixes the slot order: after five properties of its own, a
  // record has its key at position 5 and its comment at 6. Rows stored in another order still
  // load, through TypeFault.
  record.DeclareProperties(row);
  row.AddProperty(KEY_PROPERTY, PropertyType::UInt32);
  row.AddProperty(COMMENT_PROPERTY, PropertyType::Text);
  record.WriteProperties(row);
  row.SetValue32(row.IndexOf(KEY_PROPERTY), record.key);
  row.SetText(row.IndexOf(COMMENT_PROPERTY), record.comment);
}

}  // namespace tovrik
