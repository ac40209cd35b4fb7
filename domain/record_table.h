#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tovrik {

// The in-memory records of one kind: an array in ascending key order, so that
// position i is list item i, and an index from key to position. The index is an
// array of (key, position) in key order, searched by halves: every fix looks up
// every binding, and a tree costs half again as much as the distances
// themselves. Records come in ascending key order, so their entries go last,
// and a load of 100,000 records takes no heap block per record for its index.
template <typename Record>
class RecordTable {
 public:
  using const_iterator = typename std::vector<Record>::const_iterator;

  std::size_t Size() const { return records_.size(); }
  // Callers pass positions inside the array only.
  Record& At(std::size_t position) { return records_[position]; }
  const Record& At(std::size_t position) const { return records_[position]; }
  const Record& Back() const { return records_.back(); }
  const_iterator begin() const { return records_.begin(); }
  const_iterator end() const { return records_.end(); }
  typename std::vector<Record>::iterator begin() { return records_.begin(); }
  typename std::vector<Record>::iterator end() { return records_.end(); }

  // The record with this key, or nullptr. A key missing from the index, or one
  // whose position lies outside the array, finds nothing.
  const Record* FindByKey(std::uint32_t key) const {
    std::size_t at = EntryOf(key);
    if (!Holds(at, key) || index_[at].position >= records_.size()) return nullptr;
    return &records_[index_[at].position];
  }
  Record* FindByKey(std::uint32_t key) {
    return const_cast<Record*>(std::as_const(*this).FindByKey(key));
  }

  // Indexes the record at the position it takes, then appends it (a copy, or
  // the record itself when the caller moves it in).
  void Append(Record record) {
    std::uint32_t key = record.key;
    std::size_t at = index_.empty() || key > index_.back().key ? index_.size() : EntryOf(key);
    auto position = static_cast<std::uint32_t>(records_.size());
    if (Holds(at, key)) {
      index_[at].position = position;
    } else {
      index_.insert(index_.begin() + static_cast<std::ptrdiff_t>(at), IndexEntry{key, position});
    }
    records_.push_back(std::move(record));
  }

  // Removes the record at `position`; later records move one position forward
  // and the index follows them.
  void RemoveAt(std::size_t position) {
    std::uint32_t key = records_[position].key;
    if (std::size_t at = EntryOf(key); Holds(at, key)) {
      index_.erase(index_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
    for (IndexEntry& entry : index_) {
      if (entry.position > position) --entry.position;
    }
  }

  void Clear() {
    records_.clear();
    index_.clear();
  }

 private:
  struct IndexEntry {
    std::uint32_t key;
    std::uint32_t position;
  };

  // Where the entry of `key` is, or would go.
  std::size_t EntryOf(std::uint32_t key) const {
    auto below = [](const IndexEntry& entry, std::uint32_t sought) { return entry.key < sought; };
    return static_cast<std::size_t>(std::lower_bound(index_.begin(), index_.end(), key, below) -
                                    index_.begin());
  }
  bool Holds(std::size_t at, std::uint32_t key) const {
    return at < index_.size() && index_[at].key == key;
  }

  std::vector<Record> records_;
  std::vector<IndexEntry> index_;  // ascending by key
};

}  // namespace tovrik
