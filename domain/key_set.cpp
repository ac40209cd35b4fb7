#include "domain/key_set.h"

#include <algorithm>

#include "domain/number_text.h"

namespace tovrik {

KeySet::KeySet(std::initializer_list<std::uint32_t> keys) {
  for (std::uint32_t key : keys) Insert(key);
}

bool KeySet::Insert(std::uint32_t key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (at != keys_.end() && *at == key) return false;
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
    if (!piece.empty()) keys.Insert(static_cast<std::uint32_t>(ParseInteger(piece)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return keys;
}

}  // namespace tovrik
