#pragma once

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace tovrik {

// The start of a tool: "--help" or "-h" alone prints `usage` and ends with 0;
// options that `parse` refuses print it to standard error and end with 2.
// Nothing when the tool goes on with `options` filled.
template <typename Options, typename Parse>
std::optional<int> ReadToolOptions(int argc, char** argv, const std::string& usage, Options& options,
                                   Parse parse) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(usage.c_str(), stdout);
    return 0;
  }
  if (!parse(argc, argv, options)) {
    std::fputs(usage.c_str(), stderr);
    return 2;
  }
  return std::nullopt;
}

}  // namespace tovrik
