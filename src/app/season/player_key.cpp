#include "app/season/player_key.h"

#include <QRegularExpression>
#include <QString>

namespace vsl {

std::string PlayerKey(const std::string& nick) {
  static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
  QString text = QString::fromUtf8(nick.data(), static_cast<qsizetype>(nick.size()));
  text.remove(tag);
  return text.simplified().toCaseFolded().toStdString();
}

}  // namespace vsl
