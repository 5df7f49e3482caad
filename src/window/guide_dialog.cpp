#include "window/guide_dialog.h"

#include <QDesktopServices>
#include <QFile>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/translation.h"

namespace vsl {
namespace {

// Gives every heading of `document` the anchor its contents links use: the heading's words in lower
// case, joined by hyphens, without punctuation ("The reload audit: Fair" is #the-reload-audit-fair).
void AnchorHeadings(QTextDocument* document) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0) continue;
    QString slug;
    for (const QChar c : block.text().toLower()) {
      if (c.isLetterOrNumber() || c == '-' || c == '_')
        slug += c;
      else if (c == ' ')
        slug += '-';
    }
    QTextCursor cursor(block);
    cursor.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorNames({slug});
    cursor.mergeCharFormat(anchor);
  }
}

}  // namespace

GuideDialog::GuideDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("GuideDialog");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("The referee's guide"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QTextBrowser(this);
  // From the resources, with its pictures beside it, in the interface's language where it is written in it.
  const QString translated =
      QString(":/guide.%1.md").arg(QString::fromStdString(ProgramTexts("").Language()));
  text->setSource(QUrl(QFile::exists(translated) ? "qrc" + translated : QString("qrc:/guide.md")),
                  QTextDocument::MarkdownResource);
  AnchorHeadings(text->document());
  // A contents link scrolls to its section (following it would load the guide again, without its
  // anchors); other links open in the browser.
  text->setOpenLinks(false);
  connect(text, &QTextBrowser::anchorClicked, text, [text](const QUrl& url) {
    if (!url.fragment().isEmpty() && (url.path().isEmpty() || url.path() == text->source().path()))
      text->scrollToAnchor(url.fragment());
    else
      QDesktopServices::openUrl(url);
  });
  layout->addWidget(text);
  resize(760, 600);
}

}  // namespace vsl
