#include "platform/layout_dialogs.h"

#include <QXmlStreamReader>

namespace platform {
namespace {

bool starts_dialog(const QXmlStreamReader& xml) {
  return xml.isStartElement() && xml.name() == QLatin1String("widget") &&
         xml.attributes().value(QLatin1String("class")) == QLatin1String("FileDialog");
}

}  // namespace

std::optional<SplitLayout> split_dialogs(const QByteArray& layout_text) {
  // The dialogs are cut out of the text as stored, so everything else stays byte for byte.
  const QString text = QString::fromUtf8(layout_text);
  QXmlStreamReader xml(text);
  if (!xml.readNextStartElement() || xml.name() != QLatin1String("ui")) return std::nullopt;
  SplitLayout split;
  QString window;
  qint64 copied = 0;  // the text up to here is in `window` or in a dialog
  while (!xml.atEnd()) {
    xml.readNext();
    if (starts_dialog(xml)) {
      const QString name = xml.attributes().value(QLatin1String("name")).toString();
      // The start tag ends at the reader's offset; no "<" can stand inside it.
      const qint64 token_start =
          text.lastIndexOf(QLatin1String("<widget"), xml.characterOffset() - 1);
      xml.skipCurrentElement();
      const qint64 end = xml.characterOffset();
      window += text.mid(copied, token_start - copied);
      split.dialogs[name] = (QStringLiteral("<ui version=\"4.0\">") +
                             text.mid(token_start, end - token_start) + QStringLiteral("</ui>"))
                                .toUtf8();
      copied = end;
    }
  }
  if (xml.hasError()) return std::nullopt;
  window += text.mid(copied);
  split.window = window.toUtf8();
  return split;
}

}  // namespace platform
