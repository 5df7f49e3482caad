#pragma once
// Texts that name files and players, shown as they are. A name may look like markup ("<b>x</b>&amp;")
// or hold a line break; neither may change what the window shows of it.

#include <QString>
#include <QTextDocument>

namespace vsl {

// Qt reads a tool tip that looks like markup as rich text (a bold "x&" for the name above): such a text
// is handed over as rich text that spells it out, line breaks kept; any other text unchanged.
inline QString PlainToolTip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

// `text` on one line, each line break a blank: the status line has room for one line only.
inline QString OneLine(QString text) {
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if (u == '\n' || u == '\r' || u == '\v' || u == '\f' || u == 0x85 || u == 0x2028 || u == 0x2029) c = ' ';
  }
  return text;
}

}  // namespace vsl
