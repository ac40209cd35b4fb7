/*
 * Keeps registry keys in memory: each key handed out writes straight into the registry's own entry
 * for its path, so keys on one path share their values.
 */
#include "app/memory_registry.h"

namespace tovrik {
namespace {

class MemoryKey final : public RegistryKey {
 public:
  explicit MemoryKey(MemoryRegistry::Values& values) : values_(values) {}

  bool SetString(const std::string& name, const std::string& value) override {
    values_[name] = value;
    return true;
  }
  bool SetNumber(const std::string& name, std::uint32_t value) override {
    values_[name] = value;
    return true;
  }

 private:
  // Refers into the registry's keys_, so a key must not outlive that entry.
  MemoryRegistry::Values& values_;
};

}  // namespace

std::unique_ptr<RegistryKey> MemoryRegistry::Open(const std::string& path) {
  auto found = keys_.find(path);
  if (found == keys_.end()) return nullptr;
  return std::make_unique<MemoryKey>(found->second);
}

// A new path gets an empty entry; an existing one keeps its values, where Open would return null
// for a path not yet created.
std::unique_ptr<RegistryKey> MemoryRegistry::Create(const std::string& path) {
  return std::make_unique<MemoryKey>(keys_[path]);
}

}  // namespace tovrik
