// libFuzzer target: any text stored as a task's place keys reads as an ascending
// set without repeats, and the set written back reads as the same set.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "domain/key_set.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tovrik::KeySet keys = tovrik::ParseKeyList(text);
  bool first = true;
  std::uint32_t previous = 0;
  for (std::uint32_t key : keys) {
    if (!first && key <= previous) std::abort();
    first = false;
    previous = key;
  }
  const std::string written = tovrik::FormatKeyList(keys);
  if (tovrik::ParseKeyList(written) != keys) std::abort();
  return 0;
}
