// libFuzzer target: places files of GPX waypoints; see places_file_check.h.

#include <cstddef>
#include <cstdint>

#include "tests/fuzz/places_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  tovrik::CheckPlacesFile(bytes, tovrik::PlacesFileFormat::GPX);
  return 0;
}
