/*
 * Reads the command line as option and value pairs over the given defaults; a repeated option
 * keeps its last value.
 */
#include "bench/app/bench_options.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tovrik::bench {

BenchOptions ReadBenchOptions(int argc, char** argv, BenchOptions defaults) {
  BenchOptions options = defaults;
  for (int i = 1; i + 1 < argc; i += 2) {
    const int value = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--tovrik") == 0) options.tovrik = argv[i + 1];
    else if (std::strcmp(argv[i], "--runs") == 0) options.runs = value;
    else if (std::strcmp(argv[i], "--tasks") == 0) options.tasks = value;
    else if (std::strcmp(argv[i], "--places") == 0) options.places = value;
    else if (std::strcmp(argv[i], "--seconds") == 0) options.seconds = value;
    else throw std::invalid_argument(std::string("unknown option ") + argv[i]);
  }
  // The program's name plus whole pairs makes argc odd. "--runs 5 --tasks" gives 4, and the loop
  // stops before the lone "--tasks", which is reported here.
  if (argc % 2 == 0) throw std::invalid_argument(std::string("no value after ") + argv[argc - 1]);
  return options;
}

}  // namespace tovrik::bench
