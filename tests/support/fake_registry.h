#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/shell/memory_registry.h"

namespace tovrik {

// The in-memory registry for tests: a test may preset `keys`, make opening or
// creating fail, and see the writes in order.
class FakeRegistry final : public MemoryRegistry {
 public:
  bool failOpen = false;
  bool failCreate = false;
  std::vector<std::string> writes;  // value names, in the order written

  std::unique_ptr<RegistryKey> Open(const std::string& path) override {
    return failOpen ? nullptr : MemoryRegistry::Open(path);
  }
  std::unique_ptr<RegistryKey> Create(const std::string& path) override {
    return failCreate ? nullptr : MemoryRegistry::Create(path);
  }

 protected:
  void OnWrite(const std::string& name) override { writes.push_back(name); }
};

}  // namespace tovrik
