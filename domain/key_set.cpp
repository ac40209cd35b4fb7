#include "domain/key_set.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "domain/number_text.h"

namespace tovrik {

namespace {

// Reads the key at the start of `text` and drops it with the comma after it.
// Stored lists hold the plain digits of unsigned keys, read directly so that
// every written key reads back; any other piece takes the tolerant reading, and
// an empty one gives no key.
std::optional<std::uint32_t> TakeKey(std::string_view& text) {
  std::uint32_t key = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, key);
  bool plain = error == std::errc() && (stop == end || *stop == ',');
  if (!plain) stop = std::find(text.data(), end, ',');
  std::string_view piece = text.substr(0, static_cast<std::size_t>(stop - text.data()));
  text.remove_prefix(std::min(text.size(), piece.size() + 1));
  if (plain) return key;
  if (piece.empty()) return std::nullopt;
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
    if (std::optional<std::uint32_t> key = TakeKey(text)) keys.Insert(*key);
  }
  return keys;
}

}  // namespace tovrik
