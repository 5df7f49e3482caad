/*
 * Converts between path bytes and display text. PathText reads the bytes as UTF-8 and falls back
 * to code page 1251 when they are not valid UTF-8, and FileNameText flattens that text to one
 * line. PathBytes turns a Qt name back into carried bytes, and only when that path is missing does
 * it search the parent folder for the single entry whose Qt-decoded name matches. QtFileName gives
 * no name when SystemPath throws.
 */
#include "app/file_name_text.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <filesystem>
#include <system_error>

#include "app/cp1251.h"
#include "save/platform.h"

namespace vsl {

std::string FileNameText(std::string_view nameBytes) {
  QString text = PathText(nameBytes);
  text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text.toStdString();
}

QString PathText(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // One invalid sequence anywhere sends the whole text through code page 1251, so no name is
  // decoded half one way and half the other.
  return utf8.hasError() ? Cp1251ToQString(bytes) : text;
}

namespace {

std::string FromQt(const QString& text) {
  try {
    return CarriedPath(std::filesystem::path(text.toStdU16String()));
  } catch (const std::exception&) {
    return text.toStdString();  // a lone surrogate: no system spells it
  }
}

}  // namespace

std::string PathBytes(const QString& text) {
  const std::string path = FromQt(text);
  // Existing paths and empty names are returned at once; only a missing path is worth searching
  // for.
  if (KindOf(path) != PathKind::Missing || text.isEmpty()) return path;
  const QFileInfo chosen(text);
  std::error_code error;
  std::string found;
  for (const auto& entry : std::filesystem::directory_iterator(SystemPath(FromQt(chosen.path())), error)) {
    const std::string name = CarriedPath(entry.path().filename());
    if (QFile::decodeName(QByteArray::fromStdString(name)) != chosen.fileName()) continue;
    // Two entries showing the same text leave no way to pick one, so the unresolved path is
    // returned.
    if (!found.empty()) return path;  // two entries show alike: neither is the one chosen for sure
    // Keeps the carried folder prefix and puts the entry's own bytes in place of the last part.
    found = path.substr(0, path.size() - FromQt(chosen.fileName()).size()) + name;
  }
  return found.empty() ? path : found;
}

std::optional<QString> QtFileName(const std::string& path) {
  try {
    return QString::fromStdU16String(SystemPath(path).u16string());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace vsl
