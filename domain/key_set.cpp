#include "domain/key_set.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "domain/number_text.h"

namespace tovrik {

namespace {

// Stored lists hold the plain digits of unsigned keys, read directly so that
// every written key reads back; anything else takes the tolerant reading.
std::uint32_t KeyOf(std::string_view piece) {
  std::uint32_t key = 0;
  const char* end = piece.data() + piece.size();
  auto [stop, error] = std::from_chars(piece.data(), end, key);
  if (error == std::errc() && stop == end) return key;
  return static_cast<std::uint32_t>(ParseInteger(piece));
}

}  // namespace

KeySet::KeySet(std::initializer_list<std::uint32_t> keys) {
  for (std::uint32_t key : keys) Insert(key);
}

bool KeySet::Insert(std::uint32_t key) {
  // Stored lists are ascending, so a key read from one goes last.
  if (keys_.empty() || key > keys_.back()) {
    keys_.push_back(key);
    return true;
  }
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (*at == key) return false;
  keys_.insert(at, key);
  return true;
}

bool KeySet::Erase(std::uint32_t key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (at == keys_.end() || *at != key) return false;
  keys_.erase(at);
  return true;
}

bool KeySet::Contains(std::uint32_t key) const {
  return std::binary_search(keys_.begin(), keys_.end(), key);
}

std::string FormatKeyList(const KeySet& keys) {
  std::string text;
  for (std::uint32_t key : keys) {
    text += std::to_string(key);
    text += ',';
  }
  return text;
}

KeySet ParseKeyList(std::string_view text) {
  KeySet keys;
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view piece = text.substr(0, comma);
    if (!piece.empty()) keys.Insert(KeyOf(piece));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return keys;
}

}  // namespace tovrik
