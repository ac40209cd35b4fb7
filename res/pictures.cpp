/*
 * Builds a picture's path from its number alone: 134 gives ":/tovrik/134.svg".
 */
#include "res/pictures.h"

namespace tovrik {

std::string PicturePath(int id) { return ":/tovrik/" + std::to_string(id) + ".svg"; }

}  // namespace tovrik
