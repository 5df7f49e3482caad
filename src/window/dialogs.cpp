// The real dialogs and message boxes behind FormDialogs.

#include "window/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace vsl {
namespace {

// The file dialogs: open saves, a folder or a file; save results, a picture or a season archive.
void AddFileDialogs(FormDialogs& d) {
  d.OpenFiles = [](QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent, QString(), folder);
    dialog.setObjectName("OpenDialog1");
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // "*" rather than "*.*": here a name needs no dot, and every file is listed.
    dialog.setNameFilters({"Text files (*.txt)", "All files (*)"});
    dialog.selectNameFilter("All files (*)");
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
  };
  d.SaveFile = [](QWidget* parent, const QString& proposed) {
    QFileDialog dialog(parent);
    dialog.setObjectName("SaveDialog1");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("txt");
    // An existing file is replaced without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
  d.OpenFile = [](QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
  };
  d.OpenFolder = [](QWidget* parent, const QString& folder) {
    return QFileDialog::getExistingDirectory(parent, QCoreApplication::translate("vsl::TForm1", "Open folder"),
                                             folder);
  };
  d.AskText = [](QWidget* parent, const QString& caption, const QString& label) -> std::optional<QString> {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    // The question names a file, whose name may look like markup: its label shows plain text.
    for (QLabel* text : dialog.findChildren<QLabel*>()) text->setTextFormat(Qt::PlainText);
    return dialog.exec() == QDialog::Accepted ? std::optional<QString>(dialog.textValue()) : std::nullopt;
  };
  d.SaveAs = [](QWidget* parent, const QString& caption, const QString& proposed, const QString& filter) {
    // The window asks about an existing file itself, once the file is known to be one it may write.
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  };
  d.SeasonArchive = [](QWidget* parent, const QString& caption, const QString& proposed) {
    QFileDialog dialog(parent, caption);
    dialog.setObjectName("SeasonArchiveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QCoreApplication::translate("vsl::TForm1", "Season archives (*.vsls)"),
                           QCoreApplication::translate("vsl::TForm1", "All files (*)")});
    // A round is added to an existing archive, never put in its place.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
  };
  d.TextInput = [](QWidget* parent, const QString& caption, const QString& label, bool* ok) {
    return QInputDialog::getText(parent, caption, label, QLineEdit::Normal, QString(), ok);
  };
}

// The message boxes and the one-line questions.
void AddMessageBoxes(FormDialogs& d) {
  // Every box shows its text as plain text: the texts name files, and a name may look like markup.
  d.ErrorBox = [](QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };
  d.DamagedFile = [](QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent);
    box.setObjectName("DamagedFileBox");
    box.setTextFormat(Qt::PlainText);
    QPushButton* skip =
        box.addButton(QCoreApplication::translate("vsl::TForm1", "Skip this file"), QMessageBox::AcceptRole);
    QPushButton* skipAll = box.addButton(QCoreApplication::translate("vsl::TForm1", "Skip all damaged files"),
                                         QMessageBox::AcceptRole);
    QPushButton* stop =
        box.addButton(QCoreApplication::translate("vsl::TForm1", "Stop"), QMessageBox::RejectRole);
    box.setDefaultButton(stop);
    box.exec();
    if (box.clickedButton() == skip) return DamagedChoice::Skip;
    if (box.clickedButton() == skipAll) return DamagedChoice::SkipAll;
    return DamagedChoice::Stop;
  };
  d.InfoBox = [](QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };
  d.Question = [](QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  };
}

}  // namespace

FormDialogs FormDialogs::Standard() {
  FormDialogs d;
  AddFileDialogs(d);
  AddMessageBoxes(d);
  return d;
}

}  // namespace vsl
