#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tovrik {

// What the command prints for the answer `data` to `request`: JSON as given
// with --json; else a line per place or task (tab-separated fields), or the
// new record's number.
QString FormatOutput(const QJsonObject& request, const QJsonValue& data, bool json);

}  // namespace tovrik
