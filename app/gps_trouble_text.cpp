/*
 * Turns a GPS trouble into a translated line in two steps: Format picks a template by the
 * trouble's kind and by whether a device path is known, then GpsTroubleText translates it and
 * fills in the port and the path. The templates are kept untranslated, so the language is looked
 * up at each call.
 */
#include "app/gps_trouble_text.h"

#include "res/translated.h"

namespace tovrik {
namespace {

// %1 the port ("COM3"), %2 its device ("/dev/ttyUSB3"); short, as the line is narrow.
constexpr const char* PORT_NOT_FOUND_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "%1: нет %2");
constexpr const char* PORT_WITHOUT_DEVICE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "%1: устройство не задано");
constexpr const char* PORT_NOT_OPENED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "%1: нельзя открыть %2");
constexpr const char* PORT_NOT_OPENED_UNKNOWN_DEVICE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "%1: порт не открывается");
constexpr const char* NO_LOCATION_SERVICE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Нет ни gpsd, ни GeoClue");
constexpr const char* ACCESS_REFUSED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Доступ к позиции запрещён");
constexpr const char* READ_FAILED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "%1: ошибка чтения");
constexpr const char* READ_TIMED_OUT_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "%1: нет данных");
constexpr const char* WORKER_FAILED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Сбой, повтор через минуту");

const char* Format(const GpsTrouble& trouble) {
  const bool device = !trouble.devicePath.empty();
  switch (trouble.kind) {
    case GpsTroubleKind::NONE: return "";
    case GpsTroubleKind::PORT_NOT_FOUND:
      // A template with %2 is picked only when there is a path to put there.
      return device ? PORT_NOT_FOUND_TEXT : PORT_WITHOUT_DEVICE_TEXT;
    case GpsTroubleKind::PORT_NOT_OPENED:
      return device ? PORT_NOT_OPENED_TEXT : PORT_NOT_OPENED_UNKNOWN_DEVICE_TEXT;
    case GpsTroubleKind::NO_LOCATION_SERVICE: return NO_LOCATION_SERVICE_TEXT;
    case GpsTroubleKind::ACCESS_REFUSED: return ACCESS_REFUSED_TEXT;
    case GpsTroubleKind::READ_FAILED: return READ_FAILED_TEXT;
    case GpsTroubleKind::READ_TIMED_OUT: return READ_TIMED_OUT_TEXT;
    case GpsTroubleKind::WORKER_FAILED: return WORKER_FAILED_TEXT;
  }
  // A kind without a case above ends here and gives an empty line.
  return "";
}

}  // namespace

QString GpsTroubleText(const GpsTrouble& trouble) {
  QString format = Translated(Format(trouble));
  if (!format.contains("%1")) return format;
  QString port = QString::fromStdString(trouble.port);
  // One call fills both markers: chained calls would let the second fill a marker that came in
  // with the port's text. COM3 and /dev/ttyUSB3 give "COM3: нет /dev/ttyUSB3".
  return format.contains("%2") ? format.arg(port, QString::fromStdString(trouble.devicePath))
                               : format.arg(port);
}

}  // namespace tovrik
