#pragma once

#include <QJsonObject>
#include <string>

#include "app/store_requests/store_requests.h"

namespace tovrik {

// One writer per store file: while Tovrik runs, the request goes to it over
// its socket; otherwise this process takes Tovrik's instance lock (so Tovrik
// cannot start halfway through), opens the store and applies the request
// itself.
StoreRequestResult SubmitStoreRequest(QJsonObject request, const std::string& storePath);

}  // namespace tovrik
