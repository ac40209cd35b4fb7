/*
 * Answers JSON requests sent to the running instance. Handle parses the body and splits the work:
 * a geo link goes to OpenGeoLink, which replies at once and leaves the window to the event loop,
 * while other requests go to ApplyStoreRequest, which checks that the same store is meant and
 * applies them under gpsWorkerLock. GeoLinkRequest builds the message that Handle takes apart, so
 * both use the same request name and keys.
 */
#include "app/instance_requests.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QMetaObject>
#include <mutex>

#include "app/logging.h"
#include "app/main_dialog.h"
#include "app/store_requests/store_requests.h"
#include "domain/coordinate_parser.h"
#include "domain/geo_link.h"
#include "gps/gps_worker.h"
#include "res/position_problem_text.h"
#include "res/translated.h"
#include "ui/message_box.h"

namespace tovrik {
namespace {

constexpr const char* OPEN_GEO_LINK = "open-geo-link";
constexpr const char* GEO_LINK_REFUSED_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Ссылка на место не открыта: %1");
constexpr const char* OTHER_STORE_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Запущенный Tovrik хранит места в другом файле: %1");

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// Resolves links, so that two spellings of one file compare equal. For a missing file
// canonicalFilePath() is empty, which would make any two missing files equal; the absolute path
// stands in.
QString Canonical(const QString& path) {
  const QFileInfo file(path);
  return file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
}

// A refusal carries its reason as plain text, a success a compact JSON object with the result
// under "data".
ChannelReply Answer(const StoreRequestResult& result) {
  if (!result.ok) return {false, result.reason.toStdString()};
  const QJsonObject body{{"data", result.data}};
  return {true, QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString()};
}

}  // namespace

std::string GeoLinkRequest(const QString& link) {
  const QJsonObject request{{"request", OPEN_GEO_LINK}, {"link", link}};
  return QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString();
}

InstanceRequests::InstanceRequests(MainDialog& main, std::string storePath,
                                   std::function<void()> showWindow)
    : main_(main), storePath_(std::move(storePath)), showWindow_(std::move(showWindow)) {}

ChannelReply InstanceRequests::Handle(const std::string& body) {
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body));
  // Text that does not parse gives a null document, which is no object either and is refused here.
  if (!document.isObject()) return NotUnderstoodRefusal();
  const QJsonObject request = document.object();
  if (request["request"].toString() == OPEN_GEO_LINK) return OpenGeoLink(request["link"].toString());
  return ApplyStoreRequest(request);
}

// Two stores, two writers: a command meant for another file must not change
// this one.
ChannelReply InstanceRequests::ApplyStoreRequest(const QJsonObject& request) {
  if (!KeepsStore(request["store"].toString())) {
    return {false, Translated(OTHER_STORE_TEXT).arg(Utf8(storePath_)).toStdString()};
  }
  StoreRequestResult result;
  {
    // The block lets go of the lock before the list is reloaded; OnTaskItemChanged takes the same
    // lock.
    std::lock_guard lock(gpsWorkerLock);
    StoreRequests requests(main_.GetStore(),
                           [this](ReminderLink& link) { main_.Notifier().RemoveFor(link); });
    result = requests.Apply(request);
  }
  // Reloading clears the list and its selection, so requests named "list-..." leave it alone.
  if (result.ok && !request["request"].toString().startsWith("list-")) main_.ReloadTaskList();
  return Answer(result);
}

bool InstanceRequests::KeepsStore(const QString& path) const {
  // A request without "store" reads as an empty path and is refused, not taken to mean this store.
  return !path.isEmpty() && Canonical(path) == Canonical(Utf8(storePath_));
}

// The answer goes out first; the editor or the message follows from the
// event loop, so the sender is not held while the user decides.
ChannelReply InstanceRequests::OpenGeoLink(const QString& link) {
  const GeoLinkReading reading = ParseGeoLink(link.toStdString());
  if (!reading.Accepted()) {
    const QString reason = Translated(GEO_LINK_REFUSED_TEXT).arg(PositionProblemMessage(reading.problem));
    qCInfo(lcApp).noquote() << "geo: link refused:" << reason;
    QMetaObject::invokeMethod(&main_, [this, reason] {
      showWindow_();
      ShowMessage(&main_, reason, MessageIcon::Exclamation);
    }, Qt::QueuedConnection);
    return {false, reason.toStdString()};
  }
  qCInfo(lcApp).noquote() << "geo: link opened:"
                          << Utf8(FormatCoordinates(reading.link.position));
  // Position and name are copied, since the reading is gone when the event loop runs this.
  QMetaObject::invokeMethod(&main_, [this, position = reading.link.position, name = reading.link.name] {
    showWindow_();
    main_.NewPlaceAt(position, name);
  }, Qt::QueuedConnection);
  // Success means the link was read; the user may still cancel the editor.
  return {true, {}};
}

}  // namespace tovrik
