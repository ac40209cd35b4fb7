#pragma once

#include <string>

namespace tovrik::bench {

// The application benchmarks' command line: --runs, --tasks, --places and
// --seconds, each followed by a whole number, and --tovrik with the program to
// measure (another build's, to compare).
struct BenchOptions {
  std::string tovrik = TOVRIK_PATH;
  int runs = 1;
  int tasks = 1000;
  int places = 100;
  int seconds = 60;  // how long a program idles
};

// `defaults` changed by the options given; throws std::invalid_argument on an unknown one.
BenchOptions ReadBenchOptions(int argc, char** argv, BenchOptions defaults);

}  // namespace tovrik::bench
