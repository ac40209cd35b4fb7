#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace tovrik {

// What `tovrik-places` was asked to do, read from its arguments.
struct CommandLine {
  QJsonObject request;  // the store request, when the arguments make one
  QString storeOption;  // --store FILE; empty when not given
  QString file;         // the file of `import` or `export`
  bool exports = false;  // `export`: the listing goes to `file`
  bool json = false;    // --json: machine-readable output
  bool help = false;    // --help
  QString usageError;   // set when the arguments make no request
};

// `arguments` without the program's name.
CommandLine ReadCommandLine(const QStringList& arguments);

// The text --help prints.
QString UsageText();

}  // namespace tovrik
