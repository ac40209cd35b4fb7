#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "platform/shell/registry.h"

namespace tovrik {

// The registry of one run, in memory. The notifier registers its class here;
// on Linux nothing reads that key, and the user's settings file is no place
// for it (writing there would rewrite the user's hand-made lines).
class MemoryRegistry : public Registry {
 public:
  using Value = std::variant<std::string, std::uint32_t>;
  using Values = std::map<std::string, Value>;

  std::unique_ptr<RegistryKey> Open(const std::string& path) override;
  std::unique_ptr<RegistryKey> Create(const std::string& path) override;

  std::map<std::string, Values> keys;  // by key path

 protected:
  // Before a value of an opened key is written.
  virtual void OnWrite(const std::string& name) { (void)name; }

 private:
  class Key;
};

}  // namespace tovrik
