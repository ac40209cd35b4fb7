// tovrik-places: lists and changes Tovrik's places and tasks from the command line.

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "app/build_tree.h"
#include "app/places_command/command_line.h"
#include "app/places_command/command_output.h"
#include "app/places_command/store_session.h"
#include "res/language.h"
#include "store/store_path.h"

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_USAGE = 2;

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toUtf8().constData(), stream); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  tovrik::InstallLanguage(tovrik::SystemLanguage());
  const tovrik::CommandLine line = tovrik::ReadCommandLine(application.arguments().mid(1));
  if (line.help) {
    Print(stdout, tovrik::UsageText());
    return 0;
  }
  if (!line.usageError.isEmpty()) {
    Print(stderr, "tovrik-places: " + line.usageError + "\n\n" + tovrik::UsageText());
    return EXIT_USAGE;
  }
  const std::string storePath = QFileInfo(QString::fromStdString(
      tovrik::StorePath(line.storeOption.toStdString(), tovrik::BuildTreeDirectory()))).absoluteFilePath().toStdString();
  const tovrik::StoreRequestResult result = tovrik::SubmitStoreRequest(line.request, storePath);
  if (!result.ok) {
    Print(stderr, "tovrik-places: " + result.reason + "\n");
    return EXIT_REFUSED;
  }
  Print(stdout, tovrik::FormatOutput(line.request, result.data, line.json));
  return 0;
}
