/*
 * Gets one request applied, either by the running instance or in this process, and brings both
 * ways to the same StoreRequestResult. SubmitStoreRequest first locates the instance's socket and
 * then tries to reach it or take its lock. A connection leads to AskRunningInstance, a lock to
 * ApplyHere, and having neither is a refusal.
 */
#include "app/places_command/store_session.h"

#include <QJsonDocument>
#include <chrono>

#include "app/core/instance_reach.h"
#include "res/translated.h"

namespace tovrik {
namespace {

// The name the window's instance runs under (the demo's does not count).
constexpr const char* INSTANCE_NAME = "org.quorl.Tovrik";
constexpr std::chrono::seconds REACH_TIMEOUT{5};

constexpr const char* BAD_REPLY_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Запущенный Tovrik ответил непонятно");
constexpr const char* STORE_PROBLEM_TEXT =
    QT_TRANSLATE_NOOP("Tovrik", "Файл мест %1 не открыт: %2");

StoreRequestResult Refused(const QString& reason) { return {false, reason, {}}; }

StoreRequestResult AskRunningInstance(ChannelConnection& connection, const QJsonObject& request) {
  const ChannelAnswer answer =
      SendRequest(connection, QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString());
  if (!answer.answered) return Refused(QString::fromStdString(TranslatedText(NO_ANSWER_TEXT, {answer.problem})));
  // The reply's text has two roles: the reason when the instance refused, a JSON document when it
  // agreed. It may therefore be parsed only after this test.
  if (!answer.reply.ok) return Refused(QString::fromStdString(answer.reply.text));
  const QJsonDocument body = QJsonDocument::fromJson(QByteArray::fromStdString(answer.reply.text));
  // Text that does not parse gives a null document, so this one test covers broken JSON and a JSON
  // array alike. An object without "data" still counts as success, with an undefined value.
  if (!body.isObject()) return Refused(Translated(BAD_REPLY_TEXT));
  return {true, {}, body.object()["data"]};
}

StoreRequestResult ApplyHere(const QJsonObject& request, const std::string& storePath) {
  Store store(storePath);
  if (!store.IsOpen()) {
    return Refused(Translated(STORE_PROBLEM_TEXT)
                       .arg(QString::fromStdString(storePath), QString::fromStdString(store.Problem())));
  }
  return StoreRequests(store).Apply(request);
}

}  // namespace

StoreRequestResult SubmitStoreRequest(QJsonObject request, const std::string& storePath) {
  const InstancePlace place = FindInstancePlace(INSTANCE_NAME);
  if (!place.problem.empty()) return Refused(QString::fromStdString(place.problem));
  InstanceReach reach = ReachOrLock(place.socketPath, REACH_TIMEOUT);
  if (reach.connection) {
    // Names the file this call is meant for; the local path below passes it as an argument
    // instead. `request` is a copy, so the caller's object does not gain the field.
    request["store"] = QString::fromStdString(storePath);
    return AskRunningInstance(*reach.connection, request);
  }
  if (!reach.lock) return Refused(QString::fromStdString(reach.problem));
  // `reach` stays in scope until this call has returned, and the lock it holds covers the opening
  // of the store and the change.
  return ApplyHere(request, storePath);
}

}  // namespace tovrik
