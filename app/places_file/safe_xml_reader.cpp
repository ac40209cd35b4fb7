/*
 * Wraps the XML stream reader so that a document is either read to its end or stopped for good
 * with a message. Next() keeps depth_ in step with start and end tags, and Refuse() records the
 * reason that makes later calls return false.
 */
#include "app/places_file/safe_xml_reader.h"

#include "app/places_file/places_file_texts.h"

namespace tovrik {

SafeXmlReader::SafeXmlReader(const QByteArray& data) : xml_(data) {}

bool SafeXmlReader::Next() {
  if (!refusal_.isEmpty()) return false;
  switch (xml_.readNext()) {
    case QXmlStreamReader::DTD:
      return Refuse(Translated(DTD_TEXT));
    case QXmlStreamReader::StartElement:
      if (++depth_ > MAX_XML_DEPTH) return Refuse(Translated(TOO_DEEP_TEXT).arg(Line()));
      return true;
    case QXmlStreamReader::EndElement:
      --depth_;
      return true;
    case QXmlStreamReader::Invalid:
      return Refuse(Translated(MALFORMED_TEXT).arg(Line()).arg(xml_.errorString()));
    case QXmlStreamReader::EndDocument:
      return false;
    default:
      return true;
  }
}

QString SafeXmlReader::ReadText() {
  QString text = xml_.readElementText(QXmlStreamReader::SkipChildElements);
  // readElementText() consumes the end tag itself, so Next() does not see it and the depth has to
  // be lowered here.
  --depth_;
  if (xml_.hasError()) {
    Refuse(Translated(MALFORMED_TEXT).arg(Line()).arg(xml_.errorString()));
  }
  return text;
}

bool SafeXmlReader::IsStart(QStringView name) const {
  return xml_.isStartElement() && xml_.name() == name;
}

bool SafeXmlReader::Refuse(const QString& why) {
  refusal_ = why;
  return false;
}

}  // namespace tovrik
