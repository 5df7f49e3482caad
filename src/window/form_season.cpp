// The season from the window: "Add This Round to the Season…" keeps the batch on screen as a round of a
// season archive; "Show the Season…" shows the season's page, saves it, and joins two nicks as one
// player. The archive and the page come from the model; the window only asks and shows.

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "app/export/season_export.h"
#include "app/file_name_text.h"
#include "app/season/archive.h"
#include "app/season/round_from_model.h"
#include "app/season/standings.h"
#include "window/form.h"

namespace vsl {
namespace {

// The filter is translated under the form's context, so it shares the form's translations although
// this helper is no member.
QString SeasonFilter() {
  return QCoreApplication::translate("vsl::TForm1", "Season archives (*.vsls);;All files (*)");
}

}  // namespace

void TForm1::AddRoundToSeason() {
  if (busy_) return;
  const QString caption = tr("Add This Round to the Season");
  // An empty model has no round to add, so the archive is not even asked for.
  if (Model().SaveCount() == 0) return ShowError(tr("Load the round's saves first."));
  const QString path = dialogs_.SeasonArchive(
      this, caption, seasonFile_.isEmpty() ? ProposedName("Season.vsls") : seasonFile_);
  if (path.isEmpty()) return;
  // The round's own title, or one asked for where the round has none.
  bool ok = true;
  // Only a round without a title asks for one. Cancelling that input stops here, while an empty
  // answer goes on with an empty title. ok starts true for the case where nothing is asked.
  const QString title =
      Model().ThisRound().Title().empty()
          ? dialogs_.TextInput(this, caption, tr("Title of the round (empty: \"Round N\"):"), &ok)
          : QString();
  if (!ok) return;
  // The archive is remembered for the next dialog and recorded among the model's inputs, which
  // WriteChosenFile passes to its checks.
  seasonFile_ = path;
  Model().Inputs().SetSeasonArchive(PathBytes(path));
  // The loop runs at most twice. The first try does not replace. A RoundExistsError asks once, and
  // a yes retries with replace set. A no, or a second RoundExistsError, returns.
  for (bool replace = false;;) {
    try {
      const int64_t number =
          vsl::AddRoundToSeason(PathBytes(path), Model(), session_->LastBatch(), replace, title.trimmed().toStdString());
      // The message stays for 15000 ms, that is 15 seconds.
      statusBar()->showMessage(tr("Added to %1 as round %2").arg(path).arg(number), 15000);
      return;
    } catch (const RoundExistsError& e) {
      if (replace ||
          !dialogs_.Question(this, caption,
                             PathText(e.what()) + "\n\n" + tr("Replace that round with this one?")))
        return;
      replace = true;
    } catch (const std::exception& e) {
      return ShowError(PathText(e.what()));
    }
  }
}

// The season page of the archive, in the window's language.
bool TForm1::SeasonPage(const QString& path, std::string& page) {
  try {
    // The archive is opened afresh on each call, so the page shows every join made since the last
    // read.
    SeasonArchive archive(PathBytes(path));
    page = RenderSeasonPage(ReadStandings(archive));
  } catch (const std::exception& e) {
    ShowError(PathText(e.what()));
    return false;
  }
  // Only an archive that reads and renders becomes the season file proposed next time.
  seasonFile_ = path;
  Model().Inputs().SetSeasonArchive(PathBytes(path));
  return true;
}

void TForm1::JoinSeasonNicks(const QString& path, QTextBrowser* view) {
  bool ok = false;
  const QString caption = tr("Join Two Nicks");
  const QString nick = dialogs_.TextInput(this, caption, tr("The nick to count as another player:"), &ok);
  // Both nicks are trimmed. A cancel or an empty answer at either step stops before the archive is
  // touched.
  if (!ok || nick.trimmed().isEmpty()) return;
  const QString player =
      dialogs_.TextInput(this, caption, tr("The player's nick (the same nick takes a join back):"), &ok);
  if (!ok || player.trimmed().isEmpty()) return;
  try {
    SeasonArchive(PathBytes(path)).JoinNicks(nick.trimmed().toStdString(), player.trimmed().toStdString());
  } catch (const std::exception& e) {
    return ShowError(PathText(e.what()));
  }
  std::string page;
  // The open view is rendered again from the archive, so the join shows at once. If that read
  // fails, its error is shown and the old page stays.
  if (SeasonPage(path, page)) view->setHtml(QString::fromStdString(page));
}

void TForm1::ShowSeason() {
  if (busy_) return;
  const QString path = dialogs_.OpenFile(this, tr("Show the Season"),
                                         seasonFile_.isEmpty() ? lastFolder_ : seasonFile_, SeasonFilter());
  if (!path.isEmpty()) ShowSeasonOf(path);
}

QDialog* TForm1::ShowSeasonOf(const QString& path) {
  std::string page;
  // A failed read has already shown its error. nullptr then tells the caller that no dialog
  // opened.
  if (busy_ || !SeasonPage(path, page)) return nullptr;
  auto* dialog = new QDialog(this);
  dialog->setObjectName("SeasonDialog");
  // The dialog is not modal. WA_DeleteOnClose frees it on close, and the lambdas below have the
  // dialog as their context, so they go with it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("Season: %1").arg(QFileInfo(path).fileName()));
  auto* view = new QTextBrowser(dialog);
  view->setObjectName("SeasonView");
  view->setHtml(QString::fromStdString(page));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  QPushButton* join = buttons->addButton(tr("&Join Two Nicks…"), QDialogButtonBox::ActionRole);
  join->setObjectName("JoinNicksButton");
  connect(join, &QPushButton::clicked, dialog, [this, path, view] { JoinSeasonNicks(path, view); });
  QPushButton* save = buttons->addButton(tr("&Save as HTML…"), QDialogButtonBox::ActionRole);
  save->setObjectName("SaveSeasonButton");
  connect(save, &QPushButton::clicked, dialog, [this, path] {
    std::string current;
    // The page is rendered again at save time, so the saved file includes joins made while the
    // dialog was open.
    if (!SeasonPage(path, current)) return;
    const QString out = dialogs_.SaveAs(this, tr("Save the Season Page"), ProposedName("Season.html"),
                                        tr("Web pages (*.html)"));
    if (!out.isEmpty()) WriteChosenFile(out, current, OutputKind::Results);
  });
  // The Close button emits rejected. Closing a WA_DeleteOnClose dialog deletes it.
  connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(view);
  layout->addWidget(buttons);
  dialog->resize(900, 640);
  dialog->show();
  return dialog;
}

}  // namespace vsl
