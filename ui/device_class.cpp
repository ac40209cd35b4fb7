#include "ui/device_class.h"

namespace tovrik {

bool isSmartphone = false;

}  // namespace tovrik
