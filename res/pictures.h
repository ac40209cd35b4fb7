#pragma once

#include <string>

namespace tovrik {

// The Qt resource path of picture `id` (icons 128 and 135, bitmap 134), drawn
// as SVG; the path of a missing picture names no resource.
std::string PicturePath(int id);

}  // namespace tovrik
