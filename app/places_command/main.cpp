// tovrik-places: lists and changes Tovrik's places and tasks from the command line.

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "app/build_tree.h"
#include "app/places_command/command_line.h"
#include "app/places_command/command_output.h"
#include "app/places_command/places_file_transfer.h"
#include "app/places_command/store_session.h"
#include "res/language.h"
#include "store/store_path.h"

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

// Writes UTF-8 whatever the locale. The temporary byte array lives until the end of the statement,
// so the pointer is valid throughout the call.
void Print(std::FILE* stream, const QString& text) { std::fputs(text.toUtf8().constData(), stream); }

int Refuse(const QString& reason) {
  Print(stderr, "tovrik-places: " + reason + "\n");
  return EXIT_REFUSED;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Has to come before the arguments are read, since ReadCommandLine stores texts already
  // translated.
  tovrik::InstallLanguage(tovrik::SystemLanguage());
  tovrik::CommandLine line = tovrik::ReadCommandLine(application.arguments().mid(1));
  if (line.help) {
    Print(stdout, tovrik::UsageText());
    return 0;
  }
  if (!line.usageError.isEmpty()) {
    Print(stderr, "tovrik-places: " + line.usageError + "\n\n" + tovrik::UsageText());
    return EXIT_USAGE;
  }
  // Made absolute because the path may be handed to a running Tovrik, whose working directory can
  // differ from this one.
  const std::string storePath = QFileInfo(QString::fromStdString(
      tovrik::StorePath(line.storeOption.toStdString(), tovrik::BuildTreeDirectory()))).absoluteFilePath().toStdString();
  // The file is read here and its places travel inside the request. A refused file ends the run
  // before the store is asked; skipped entries are only reported, and the rest is still imported.
  if (line.request["request"].toString() == tovrik::store_request::IMPORT_PLACES) {
    const tovrik::ImportFile file = tovrik::ReadImportFile(line.file, line.request);
    if (file.Refused()) return Refuse(file.refusal);
    for (const QString& skipped : file.skipped) Print(stderr, "tovrik-places: " + skipped + "\n");
  }
  const tovrik::StoreRequestResult result = tovrik::SubmitStoreRequest(line.request, storePath);
  if (!result.ok) return Refuse(result.reason);
  // The file is written only once the listing has arrived, so a refused request leaves an existing
  // export file as it was.
  if (line.exports) {
    const QString problem = tovrik::WriteExportFile(line.file, result.data);
    if (!problem.isEmpty()) return Refuse(problem);
  }
  Print(stdout, tovrik::FormatOutput(line.request, result.data, line.json));
  return 0;
}
