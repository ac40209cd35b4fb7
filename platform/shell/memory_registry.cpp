/*
 * Keeps registry keys as nested maps and gives out small handles that write straight into them.
 * Open finds only existing keys, while Create adds an empty one when needed.
 */
#include "platform/shell/memory_registry.h"

namespace tovrik {

class MemoryRegistry::Key final : public RegistryKey {
 public:
  Key(MemoryRegistry& registry, Values& values) : registry_(registry), values_(values) {}

  bool SetString(const std::string& name, const std::string& value) override {
    return Set(name, value);
  }
  bool SetNumber(const std::string& name, std::uint32_t value) override {
    return Set(name, value);
  }

 private:
  bool Set(const std::string& name, Value value) {
    // The hook runs first, so it still sees the old value.
    registry_.OnWrite(name);
    values_[name] = std::move(value);
    return true;
  }
  // Handles refer into `keys`, so the registry and the entry must outlive them.
  MemoryRegistry& registry_;
  Values& values_;
};

std::unique_ptr<RegistryKey> MemoryRegistry::Open(const std::string& path) {
  auto found = keys.find(path);
  if (found == keys.end()) return nullptr;
  return std::make_unique<Key>(*this, found->second);
}

std::unique_ptr<RegistryKey> MemoryRegistry::Create(const std::string& path) {
  return std::make_unique<Key>(*this, keys[path]);
}

}  // namespace tovrik
