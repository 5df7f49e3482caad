/*
 * Runs the main window's season actions: adding the loaded batch as a round of an archive, and
 * showing an archive's standings page in a non-modal dialog that can join nicks and save the page.
 * Every prompt and message goes through SeasonServices, and archive access goes through
 * SeasonArchive. Page is the one place a page is rendered. Page and AddRound record the archive in
 * the model's inputs, which LastArchive reads back so the same archive is proposed next time.
 */
#include "window/season_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/export/season_export.h"
#include "app/file_name_text.h"
#include "app/season/archive.h"
#include "app/season_round_from_model.h"
#include "app/season/standings.h"

namespace vsl {
namespace {

// The archive used last, as the model's list of files read names it; empty for none.
QString LastArchive(const SeasonServices& s) {
  return PathText(s.Session->Model().Inputs().SeasonArchive());
}

}  // namespace

void SeasonDialog::AddRound(const SeasonServices& s) {
  WindowModel& model = s.Session->Model();
  const QString caption = tr("Add This Round to the Season");
  // An empty batch ends here with an error box, before any file dialog is shown.
  if (model.SaveCount() == 0) return s.ShowError(tr("Load the round's saves first."));
  const QString last = LastArchive(s);
  const QString path =
      s.Dialogs->SeasonArchive(s.Window, caption, last.isEmpty() ? s.ProposedName("Season.vsls") : last);
  if (path.isEmpty()) return;
  // The round's own title, or one asked for where the round has none.
  bool ok = true;
  // ok starts true so a round that already has a title passes the check below; only a cancelled
  // prompt stops.
  const QString title =
      model.ThisRound().Title().empty()
          ? s.Dialogs->TextInput(s.Window, caption, tr("Title of the round (empty: \"Round N\"):"), &ok)
          : QString();
  if (!ok) return;
  // The archive is remembered before the add, so it is proposed again even when the add fails.
  model.Inputs().SetSeasonArchive(PathBytes(path));
  // The first try does not replace. A RoundExistsError asks once, and a yes retries with replace
  // set; a second RoundExistsError with replace already set ends silently.
  for (bool replace = false;;) {
    try {
      const int64_t number = vsl::AddRoundToSeason(PathBytes(path), model, s.Session->LastBatch(), replace,
                                                   title.trimmed().toStdString());
      s.ShowStatus(tr("Added to %1 as round %2").arg(path).arg(number));
      return;
    } catch (const RoundExistsError& e) {
      if (replace || !s.Dialogs->Question(s.Window, caption,
                                          PathText(e.what()) + "\n\n" + tr("Replace that round with this one?")))
        return;
      replace = true;
    } catch (const std::exception& e) {
      return s.ShowError(PathText(e.what()));
    }
  }
}

std::optional<std::string> SeasonDialog::Page(const SeasonServices& s, const QString& path) {
  std::string page;
  try {
    SeasonArchive archive(PathBytes(path));
    page = RenderSeasonPage(ReadStandings(archive));
  } catch (const std::exception& e) {
    s.ShowError(PathText(e.what()));
    return std::nullopt;
  }
  // Only a page that rendered records the archive, so an unreadable file is not proposed next
  // time.
  s.Session->Model().Inputs().SetSeasonArchive(PathBytes(path));
  return page;
}

void SeasonDialog::Open(const SeasonServices& s, const QString& folder) {
  const QString last = LastArchive(s);
  const QString path = s.Dialogs->OpenFile(s.Window, tr("Show the Season"), last.isEmpty() ? folder : last,
                                           tr("Season archives (*.vsls);;All files (*)"));
  if (!path.isEmpty()) Show(s, path);
}

SeasonDialog* SeasonDialog::Show(const SeasonServices& s, const QString& path) {
  const std::optional<std::string> page = Page(s, path);
  if (!page) return nullptr;
  // The dialog is non-modal and deletes itself on close, so the caller does not own the pointer
  // returned.
  auto* dialog = new SeasonDialog(s, path, *page);
  dialog->show();
  return dialog;
}

SeasonDialog::SeasonDialog(const SeasonServices& services, const QString& path, const std::string& page)
    : QDialog(services.Window), services_(services), path_(path) {
  setObjectName("SeasonDialog");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Season: %1").arg(QFileInfo(path).fileName()));
  view_ = new QTextBrowser(this);
  view_->setObjectName("SeasonView");
  view_->setHtml(QString::fromStdString(page));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* join = buttons->addButton(tr("&Join Two Nicks…"), QDialogButtonBox::ActionRole);
  join->setObjectName("JoinNicksButton");
  connect(join, &QPushButton::clicked, this, &SeasonDialog::JoinNicks);
  QPushButton* save = buttons->addButton(tr("&Save as HTML…"), QDialogButtonBox::ActionRole);
  save->setObjectName("SaveSeasonButton");
  connect(save, &QPushButton::clicked, this, &SeasonDialog::SavePage);
  // Close or Escape closes the dialog, which with WA_DeleteOnClose also deletes it.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  layout->addWidget(buttons);
  resize(900, 640);
}

void SeasonDialog::JoinNicks() {
  const SeasonServices& s = services_;
  bool ok = false;
  const QString caption = tr("Join Two Nicks");
  const QString nick = s.Dialogs->TextInput(s.Window, caption, tr("The nick to count as another player:"), &ok);
  // A cancelled or blank entry ends here without touching the archive; both nicks are trimmed
  // before the join.
  if (!ok || nick.trimmed().isEmpty()) return;
  const QString player =
      s.Dialogs->TextInput(s.Window, caption, tr("The player's nick (the same nick takes a join back):"), &ok);
  if (!ok || player.trimmed().isEmpty()) return;
  try {
    // A SeasonArchive is opened on path_ only for the join, and the page is then rendered afresh;
    // if that fails, the view keeps the old page after the error box.
    SeasonArchive(PathBytes(path_)).JoinNicks(nick.trimmed().toStdString(), player.trimmed().toStdString());
  } catch (const std::exception& e) {
    return s.ShowError(PathText(e.what()));
  }
  if (const std::optional<std::string> page = Page(s, path_)) view_->setHtml(QString::fromStdString(*page));
}

// The page as it stands in the archive now, which another window may have changed since it was shown.
void SeasonDialog::SavePage() {
  const SeasonServices& s = services_;
  // The page is read before the file is asked for, so a failed read never shows a save dialog.
  const std::optional<std::string> page = Page(s, path_);
  if (!page) return;
  const QString out = s.Dialogs->SaveAs(s.Window, tr("Save the Season Page"), s.ProposedName("Season.html"),
                                        tr("Web pages (*.html)"));
  if (!out.isEmpty()) s.WritePage(out, *page);
}

}  // namespace vsl
