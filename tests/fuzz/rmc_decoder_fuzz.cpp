// libFuzzer target: any bytes handed to the decoders must neither crash nor read
// outside the line. Build with clang: -DTOVRIK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gps/nmea_fields.h"
#include "gps/rmc_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  tovrik::GpsFix fix;
  tovrik::DecodeRmc(line, fix);
  tovrik::SplitFields(line);
  return 0;
}
