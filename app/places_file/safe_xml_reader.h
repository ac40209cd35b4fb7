#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

namespace tovrik {

// QXmlStreamReader held to what a places file needs: a document that declares a
// DTD is refused before any entity could be expanded, nesting deeper than
// MAX_XML_DEPTH is refused, and every error ends the reading with a message.
class SafeXmlReader {
 public:
  static constexpr int MAX_XML_DEPTH = 64;

  explicit SafeXmlReader(const QByteArray& data);

  // Moves to the next token; false at the end of the document or once refused.
  bool Next();
  // The text of the element whose start was just read, which it then leaves.
  QString ReadText();

  bool IsStart(QStringView name) const;
  bool IsEnd() const { return xml_.isEndElement(); }
  // The local name of the element started or ended, without its namespace.
  QString Name() const { return xml_.name().toString(); }
  // Elements open around the current token: 1 inside the root.
  int Depth() const { return depth_; }
  qint64 Line() const { return xml_.lineNumber(); }
  QString Attribute(const QString& name) const { return xml_.attributes().value(name).toString(); }
  // Why the document was refused; empty while it is fine.
  const QString& Refusal() const { return refusal_; }

 private:
  bool Refuse(const QString& why);

  QXmlStreamReader xml_;
  int depth_ = 0;
  QString refusal_;
};

}  // namespace tovrik
