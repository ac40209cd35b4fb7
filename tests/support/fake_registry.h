#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/shell/registry.h"

namespace tovrik {

// An in-memory settings store for tests. Keys and values live in `keys`; a test
// may preset them, make opening or creating fail, and see the writes in order.
class FakeRegistry final : public Registry {
 public:
  using Value = std::variant<std::string, std::uint32_t>;
  using Values = std::map<std::string, Value>;

  std::map<std::string, Values> keys;
  bool failOpen = false;
  bool failCreate = false;
  std::vector<std::string> writes;  // value names, in the order written

  std::unique_ptr<RegistryKey> Open(const std::string& path) override {
    auto found = keys.find(path);
    if (failOpen || found == keys.end()) return nullptr;
    return std::make_unique<Key>(*this, found->second);
  }

  std::unique_ptr<RegistryKey> Create(const std::string& path) override {
    if (failCreate) return nullptr;
    return std::make_unique<Key>(*this, keys[path]);
  }

 private:
  class Key final : public RegistryKey {
   public:
    Key(FakeRegistry& registry, Values& values) : registry_(registry), values_(values) {}
    bool SetString(const std::string& name, const std::string& value) override {
      return Set(name, value);
    }
    bool SetNumber(const std::string& name, std::uint32_t value) override {
      return Set(name, value);
    }

   private:
    bool Set(const std::string& name, Value value) {
      registry_.writes.push_back(name);
      values_[name] = std::move(value);
      return true;
    }
    FakeRegistry& registry_;
    Values& values_;
  };
};

}  // namespace tovrik
