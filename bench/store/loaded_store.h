#pragma once

#include <cstddef>
#include <string>

#include "domain/task.h"

namespace tovrik::bench {

inline constexpr int LOADED_TASKS = 100'000;

// A new file under a scratch folder that is removed when the program ends.
std::string ScratchPath(const char* name);
// The task of number `n` as the benchmarks store it.
Task SampleTask(int n);
// A store file holding LOADED_TASKS tasks, written once in one transaction.
const std::string& LoadedFile();
// The floor of a load: open the file and step through the task rows in key
// order with plain SQLite; the bytes of the blocks read.
std::size_t PlainSqliteRead(const std::string& path);

}  // namespace tovrik::bench
