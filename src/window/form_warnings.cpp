// What the window says about the batch and the settings beyond the grids: the warnings panel, the bar
// of a batch that ended early with the question before exporting it, and the window title naming the
// batch and the tournament settings file.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <span>

#include "app/batch_warnings.h"
#include "app/tournament_settings.h"
#include "app/translation.h"
#include "window/batch_bar.h"
#include "window/cp1251.h"
#include "window/form.h"
#include "window/form_fields.h"
#include "window/setting_caption.h"
#include "window/warnings_panel.h"

namespace vsl {

using namespace form_fields;

namespace {

// The panel's lines: those of the batch, then those of the settings.
enum WarningKind {
  // PanelLine takes one of these as its kind, and WarningActivated switches on the same values as
  // an int.
  kOutsideTournament,
  kMixedSettings,
  kLeftOut,
  kSkipped,
  kNotSaves,
  kLocked,
  kDuplicate,
  kLeftOutByReferee,
  kFixedMaxima,
  kSettingsDropped,
  kSettingsDiffer,
};

// Each batch warning kind maps one for one. A value outside the listed cases falls back to
// kSkipped.
WarningKind KindOf(BatchWarning::Kind kind) {
  switch (kind) {
    case BatchWarning::Kind::OutsideTournament:
      return kOutsideTournament;
    case BatchWarning::Kind::MixedSettings:
      return kMixedSettings;
    case BatchWarning::Kind::LeftOut:
      return kLeftOut;
    case BatchWarning::Kind::Skipped:
      return kSkipped;
    case BatchWarning::Kind::NotSaves:
      return kNotSaves;
    case BatchWarning::Kind::Locked:
      return kLocked;
    case BatchWarning::Kind::Duplicate:
      return kDuplicate;
    case BatchWarning::Kind::LeftOutByReferee:
      return kLeftOutByReferee;
  }
  return kSkipped;
}

// A caption in the interface's language only: "Max session per day (Макс. число сессий в день)" is
// "Max session per day" in English and "Макс. число сессий в день" in Russian.
QString ShortCaption(const QString& caption) {
  // For "Max session per day (Макс. число сессий в день)" the " (" is at index 19. English keeps
  // left(19). Russian keeps mid(21) without the closing bracket. A caption with no " (", or one
  // starting with it, comes back whole and trimmed.
  const qsizetype bracket = caption.indexOf(" (");
  if (bracket <= 0) return caption.trimmed();
  // A Russian interface with a caption that does not end in ')' falls back to the English side.
  if (ProgramTexts("").Language() == "ru" && caption.endsWith(')'))
    return caption.mid(bracket + 2, caption.size() - bracket - 3).trimmed();
  return caption.left(bracket).trimmed();
}

}  // namespace

void TForm1::ShowBatchWarnings() {
  const vsl::Session& session = *session_;
  const FixedMaxima& fixed = session.Fixed();
  std::vector<PanelLine> lines;
  // While a batch loads, the rows are the last batch's until it is done: nothing is said of them.
  const std::vector<BatchWarning> warnings = busy_ ? std::vector<BatchWarning>() : session.Warnings();
  for (const BatchWarning& w : warnings) {
    PanelLine line{KindOf(w.What), QString::fromStdString(w.Text), {}};
    // Each line first gathers the skipped files of its side: not-a-save messages for NotSaves,
    // every other message for the rest. Only the Skipped and NotSaves lines keep them. LeftOut
    // swaps them for the left-out file names, and every other kind clears them.
    for (const SkippedFile& f : session.LastBatch().Skipped) {
      if (IsNotASave(f.Message) == (w.What == BatchWarning::Kind::NotSaves))
        line.Details.append(PathText(ErrorBoxText(f.Message)));
    }
    if (w.What == BatchWarning::Kind::LeftOut) {
      line.Details.clear();
      for (const std::string& path : session.Notes().LeftOut) line.Details.append(QFileInfo(PathText(path)).fileName());
    }
    else if (w.What != BatchWarning::Kind::Skipped && w.What != BatchWarning::Kind::NotSaves)
      line.Details.clear();
    lines.push_back(std::move(line));
  }
  if (session.AnyFixed()) {
    QStringList names;
    // Index i of the fixed maxima is named by the Ladder grid cell at row i + 2, column 0. For
    // example, index 0 is named by row 2. The cell text is CP1251 and is converted.
    for (size_t i = 0; i < fixed.size(); ++i) {
      if (fixed[i]) names.append(FromCp1251(Model().LadderGrid().Cell(static_cast<int>(i) + 2, 0)));
    }
    // Without a file name in the session, the text names the settings file in general words.
    const QString file = session.TournamentFile().empty()
                             ? tr("the tournament settings file")
                             : QFileInfo(PathText(session.TournamentFile())).fileName();
    lines.push_back({kFixedMaxima,
                     tr("The Ladder maxima of %1 are fixed by %2: every load keeps them. Restore the "
                        "default settings to let each batch set them again.")
                         .arg(names.join(", "), file),
                     {}});
  }
  if (!settingsNotice_.isEmpty()) lines.push_back({kSettingsDropped, settingsNotice_, {}});
  // The line appears only while settingsDifferAtStart_ is set. RestoreDefaultSettings clears that
  // flag, so the line goes away after a restore.
  const QStringList differing = settingsDifferAtStart_ ? DifferingSettings() : QStringList();
  if (!differing.isEmpty()) {
    lines.push_back({kSettingsDiffer,
                     tr("The settings remembered from the last run differ from the defaults: %1. Restore "
                        "default settings if this is a new tournament.")
                         .arg(differing.join(", ")),
                     {}});
  }
  warningsPanel_->SetLines(lines);
  // The restore button shows whenever a line that a restore answers is present: differing settings
  // or fixed maxima.
  warningsPanel_->ShowRestoreButton(!differing.isEmpty() || session.AnyFixed());
  // The title names the batch and whether it is incomplete, so it is refreshed with the panel.
  UpdateTitle();
}

void TForm1::WarningActivated(int kind) {
  // A line that names a setting opens its page at that setting.
  const auto open = [this](const char* page, const char* edit) {
    // The named page and field are used without a null check, so these object names must exist in
    // the window.
    pages_->setCurrentWidget(findChild<QWidget*>(page));
    findChild<QWidget*>(edit)->setFocus(Qt::OtherFocusReason);
  };
  // Only lines that point to a setting, or the differing-settings line, act. Activating any other
  // kind does nothing.
  switch (kind) {
    case kOutsideTournament:
      open("TabSheet7", "Edit6");
      break;
    case kMixedSettings:
    case kFixedMaxima:
      open("TabSheet3", "MaxPopE");
      break;
    case kSettingsDiffer:
      // RestoreDefaultSettings asks before changing anything, so activating this line never resets
      // by itself.
      RestoreDefaultSettings();
      break;
    default:
      break;
  }
}

QStringList TForm1::DifferingSettings() const {
  const WindowEdits fresh = Model().DefaultEdits();
  const WindowEdits& edits = Model().Edits();
  QStringList differing;
  for (const auto group :
       {std::span<const EditField>(kAuditEdits), std::span<const EditField>(kFactorEdits)}) {
    for (const EditField& f : group) {
      // Fields compare as stored texts, so "1.0" against "1" counts as differing.
      if (edits.*f.Field == fresh.*f.Field) continue;
      const QString caption = ShortCaption(SettingCaption(*this, Model(), f.Field));
      const std::string_view name = f.Name;
      // Edit6, Edit2 and Edit3 get a day, month or year tag after their caption.
      const QString what = name == "Edit6"   ? tr("%1 (day)").arg(caption)
                           : name == "Edit2" ? tr("%1 (month)").arg(caption)
                           : name == "Edit3" ? tr("%1 (year)").arg(caption)
                                             : caption;
      // Each entry reads as caption, current text, then default, for example "Max session per day
      // 5 (default 3)".
      differing.append(
          tr("%1 %2 (default %3)")
              .arg(what, FromCp1251(edits.*f.Field).trimmed(), FromCp1251(fresh.*f.Field).trimmed()));
    }
  }
  // Base Level compares by combo index and shows both item texts.
  if (edits.BaseLevelSelect != fresh.BaseLevelSelect) {
    differing.append(tr("Base Level %1 (default %2)")
                         .arg(baseLevelSelect_->itemText(edits.BaseLevelSelect).trimmed(),
                              baseLevelSelect_->itemText(fresh.BaseLevelSelect).trimmed()));
  }
  return differing;
}

void TForm1::ClearBatchState() {
  // The bar is cleared first, since ShowBatchWarnings and the title it updates read the bar's
  // state.
  batchBar_->Clear();
  ShowBatchWarnings();
}

void TForm1::MarkBatchState() {
  const BatchNotes& notes = session_->Notes();
  // Only a batch that ended early marks the bar. Cancelled and Stopped each have their own reason,
  // and any other end reads as an error.
  if (notes.EndedEarly()) {
    batchBar_->Mark(notes.Loaded, notes.Selected,
                    notes.End == BatchEnd::Cancelled ? tr("the load was cancelled")
                    : notes.End == BatchEnd::Stopped ? tr("the load was stopped at a damaged file")
                                                     : tr("the load ended at an error"));
  }
  PushAll();
  // Each grid scrolls back to its first row after the push.
  for (QTableView* grid : {baseGrid_, reloadGrid_, additionalGrid_, ladderGrid_}) grid->scrollToTop();
}

QString TForm1::IncompleteMark() const {
  const BatchNotes& notes = session_->Notes();
  // An early end outranks missing files. Otherwise left-out and skipped files are counted: 2 left
  // out and 1 skipped make 3, and none gives an empty mark.
  if (notes.EndedEarly()) return tr("Incomplete: %1").arg(batchBar_->text());
  const int missing = static_cast<int>(notes.LeftOut.size() + notes.Skipped.size());
  if (missing == 0) return {};
  return CountedText("vsl::TForm1", QT_TRANSLATE_N_NOOP("vsl::TForm1", "Incomplete: %n file(s) left out or skipped"),
                     missing);
}

bool TForm1::ConfirmIncomplete(const QString& what) {
  // Only a marked bar asks. The question embeds the bar's text and the action, as in "Export the
  // results of these files anyway?".
  if (!batchBar_->Marked()) return true;
  return dialogs_.Question(
      this, kApplicationTitle,
      tr("The batch is incomplete. %1.\n\n%2 of these files anyway?").arg(batchBar_->text(), what));
}

void TForm1::PushSortIndicators() {
  // The column under the button of the key the rows were sorted by last.
  const std::optional<SortKey> sortedBy = session_->SortedBy();
  const SortButton* sorted = nullptr;
  // The last button whose key matches wins. With no sort, nullopt matches no key and sorted stays
  // null.
  for (const SortButton& b : kSortButtons) {
    if (sortedBy == b.Key) sorted = &b;
  }
  for (QTableView* grid : {baseGrid_, ladderGrid_}) {
    QHeaderView* header = grid->horizontalHeader();
    // The header flips its arrow on any click; the window puts it back where the rows are sorted.
    if (!header->property("vslSortWired").toBool()) {
      header->setProperty("vslSortWired", true);
      connect(
          header, &QHeaderView::sortIndicatorChanged, this, [this] { PushSortIndicators(); },
          Qt::QueuedConnection);
    }
    const bool here = sorted != nullptr && grid->objectName() == sorted->Grid;
    const int col = here ? sorted->Column : -1;
    const Qt::SortOrder order = session_->SortedAscending() ? Qt::AscendingOrder : Qt::DescendingOrder;
    // Nothing is touched when the header already shows the right state. This also ends the queued
    // call without another round.
    if (header->isSortIndicatorShown() == here && header->sortIndicatorSection() == col &&
        header->sortIndicatorOrder() == order)
      continue;
    // Signals are blocked while setting, so this change does not queue another call of this
    // method.
    header->blockSignals(true);
    header->setSortIndicatorShown(here);
    header->setSortIndicator(col, order);
    header->blockSignals(false);
    header->viewport()->update();
  }
}

void TForm1::UpdateTitle() {
  // The caption, then the batch (its folder and size) and the settings file in use.
  QString title = kWindowCaption;
  // For example: "Round 3 — caption — Saves (12 files), incomplete — Tournament.json".
  if (!Model().ThisRound().Title().empty())
    title = QString::fromStdString(Model().ThisRound().Title()) + QString::fromUtf8(" \u2014 ") + title;
  // The batch part is left out while loading, since the rows are still the last batch's.
  if (Model().SaveCount() > 0 && !busy_) {
    // The folder is the last part of the Path field. An empty folder name shows the count alone.
    const QString folder = QDir(findChild<QLineEdit*>("Edit1")->text()).dirName();
    const QString files =
        CountedText("vsl::TForm1", QT_TRANSLATE_N_NOOP("vsl::TForm1", "%n file(s)"), Model().SaveCount());
    title += QString::fromUtf8(" \u2014 ") + (folder.isEmpty() ? files : folder + " (" + files + ")");
    if (batchBar_->Marked()) title += tr(", incomplete");
  }
  if (!session_->TournamentFile().empty())
    title += QString::fromUtf8(" \u2014 ") + QFileInfo(PathText(session_->TournamentFile())).fileName();
  // The title is set only when it changes, which avoids a needless title update.
  if (windowTitle() != title) setWindowTitle(title);
}

}  // namespace vsl
