/*
 * Builds a player's key by stripping game markup, then using QString to collapse whitespace and
 * case-fold the text, and returning it as UTF-8.
 */
#include "app/season/player_key.h"

#include <QString>

#include "app/game_text.h"

namespace vsl {

std::string PlayerKey(const std::string& nick) {
  const std::string plain = StripGameMarkup(nick);
  return QString::fromUtf8(plain.data(), static_cast<qsizetype>(plain.size()))
      .simplified()
      .toCaseFolded()
      .toStdString();
}

}  // namespace vsl
