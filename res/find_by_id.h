#pragma once

#include <iterator>

namespace tovrik {

// The entry of `table` whose `id` is `id`, or nullptr. Resource tables are a
// dozen entries long, so a walk is the simplest lookup.
template <typename Table>
auto FindById(const Table& table, int id) -> decltype(&*std::begin(table)) {
  for (const auto& entry : table) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

}  // namespace tovrik
