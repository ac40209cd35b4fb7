/*
 * Gives the build folder's path, fixed at compile time by TOVRIK_BUILD_TREE_DIR.
 */
#include "app/build_tree.h"

namespace tovrik {

std::string BuildTreeDirectory() { return TOVRIK_BUILD_TREE_DIR; }

}  // namespace tovrik
