#include "app/locale_services.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QTime>
#include <algorithm>
#include <cstdio>

#include "app/cp1251.h"

namespace vsl {
namespace {

// A Qt time format without its time-zone fields ('t' runs outside quotes) and the blanks before them.
QString WithoutTimeZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    QChar c = format[i];
    if (c == u'\'') quoted = !quoted;
    if (quoted || c != u't') {
      out += c;
      continue;
    }
    while (i + 1 < format.size() && format[i + 1] == u't') ++i;
    while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
  }
  out.remove(QStringLiteral("()"));  // the brackets a zone name stood in ("H:mm:ss (t)")
  return out.trimmed();
}

class QtLocaleServices : public LocaleServices {
 public:
  explicit QtLocaleServices(const QLocale& locale)
      : locale_(locale), timeFormat_(WithoutTimeZone(locale_.timeFormat(QLocale::LongFormat))) {
    collator_.setLocale(locale_);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    std::string separator = QStringToCp1251(locale_.decimalPoint());
    separator_ = separator.size() == 1 && separator[0] != '?' ? separator[0] : '.';
  }

  char DecimalSeparator() const override { return separator_; }

  // In the locale's long format with Latin digits, so that every grid, export and the results file can
  // hold it; where the locale's text would still need characters outside code page 1251 (an Arabic or
  // Japanese separator), in the C locale's format ("14:05:08").
  std::string LongTimeText(int hour, int minute, int second) const override {
    const QTime time(hour, minute, second);
    QString text;
    for (const QChar c : locale_.toString(time, timeFormat_)) {
      if (c.isDigit()) {
        text += QChar(u'0' + c.digitValue());
      } else if (c.category() != QChar::Other_Format) {  // no direction marks
        text += c;
      }
    }
    if (Cp1251ToQString(QStringToCp1251(text)) != text) text = QLocale::c().toString(time, WithoutTimeZone(QLocale::c().timeFormat(QLocale::LongFormat)));
    return QStringToCp1251(text);
  }

  int CompareIgnoringCase(std::string_view a, std::string_view b) const override {
    return collator_.compare(QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size())),
                             QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
  }

 private:
  QLocale locale_;
  QString timeFormat_;
  QCollator collator_;
  char separator_ = '.';
};

int AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

std::shared_ptr<const LocaleServices> SystemLocaleServices() {
  return std::make_shared<QtLocaleServices>(QLocale::system());
}

std::shared_ptr<const LocaleServices> NamedLocaleServices(const std::string& name) {
  return std::make_shared<QtLocaleServices>(QLocale(QString::fromStdString(name)));
}

std::string FixedLocaleServices::LongTimeText(int hour, int minute, int second) const {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hour, minute, second);
  return text;
}

int FixedLocaleServices::CompareIgnoringCase(std::string_view a, std::string_view b) const {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = AsciiLower(static_cast<unsigned char>(a[i]));
    int y = AsciiLower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace vsl
