#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

namespace tovrik {

// The in-memory records of one kind: an array in ascending key order, so that
// position i is list item i, and an index from key to position. The index is
// hashed: every fix looks up every binding, and a tree costs half again as much
// as the distances themselves. Open addressing keeps the entries in one array,
// so a load of 100,000 records asks the heap for no block per record.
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
    auto entry = index_.find(key);
    if (entry == index_.end() || entry->second >= records_.size()) return nullptr;
    return &records_[entry->second];
  }
  Record* FindByKey(std::uint32_t key) {
    return const_cast<Record*>(std::as_const(*this).FindByKey(key));
  }

  // Indexes the record at the position it takes, then appends it (a copy, or
  // the record itself when the caller moves it in).
  void Append(Record record) {
    index_[record.key] = static_cast<std::uint32_t>(records_.size());
    records_.push_back(std::move(record));
  }

  // Appends a record that `fill` makes in place, then indexes it under the key
  // it was given: a load moves no record but when the array grows.
  template <typename Fill>
  void AppendFilled(Fill&& fill) {
    Record& record = records_.emplace_back();
    fill(record);
    index_[record.key] = static_cast<std::uint32_t>(records_.size() - 1);
  }

  // Removes the record at `position`; later records move one position forward
  // and the index follows them.
  void RemoveAt(std::size_t position) {
    index_.erase(records_[position].key);
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& entry : index_) {
      if (entry.second > position) --entry.second;
    }
  }

  void Clear() {
    records_.clear();
    index_.clear();
  }

 private:
  std::vector<Record> records_;
  boost::unordered_flat_map<std::uint32_t, std::uint32_t> index_;
};

}  // namespace tovrik
