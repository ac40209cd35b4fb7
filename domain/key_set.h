#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <boost/container/small_vector.hpp>

namespace tovrik {

// An ascending set of record keys without duplicates. Held as a sorted array:
// sets are small and walked on every fix, so contiguity beats a tree. A task
// has a few places, so their keys live inside the set; a store load of 100,000
// tasks then asks the heap for no block per set.
class KeySet {
  using Keys = boost::container::small_vector<std::uint32_t, 4>;

 public:
  using const_iterator = Keys::const_iterator;

  KeySet() = default;
  KeySet(std::initializer_list<std::uint32_t> keys);

  bool Insert(std::uint32_t key);  // true when the key was added
  bool Erase(std::uint32_t key);   // true when the key was present
  bool Contains(std::uint32_t key) const;

  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  const_iterator begin() const { return keys_.begin(); }
  const_iterator end() const { return keys_.end(); }
  bool operator==(const KeySet&) const = default;

 private:
  Keys keys_;
};

// The stored text form: every key as decimal digits and a comma, ascending, the
// last comma included ("3,12,"); the empty set is the empty text.
std::string FormatKeyList(const KeySet& keys);
// Reads the stored form tolerantly: empty pieces are skipped, order and repeats
// do not matter, a final comma is optional.
KeySet ParseKeyList(std::string_view text);

}  // namespace tovrik
