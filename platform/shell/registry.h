#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tovrik {

// An open key of the per-user settings store; closed when destroyed.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  // An empty name is the key's default value. False when the write failed.
  virtual bool SetString(const std::string& name, const std::string& value) = 0;
  virtual bool SetNumber(const std::string& name, std::uint32_t value) = 0;
};

// The per-user settings store: keys are paths with '\' between levels.
class Registry {
 public:
  virtual ~Registry() = default;
  // The existing key for reading and writing, or nullptr when it is missing or
  // cannot be opened.
  virtual std::unique_ptr<RegistryKey> Open(const std::string& path) = 0;
  // The key, made when missing; nullptr when it cannot be made.
  virtual std::unique_ptr<RegistryKey> Create(const std::string& path) = 0;
};

}  // namespace tovrik
