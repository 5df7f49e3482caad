// The window's menu bar and what only the menus reach: exports besides "Save Results", the chart as a
// picture, copying cells, restoring the default settings, the guide and About.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <map>
#include <span>

#include "app/export/exports.h"
#include "app/tournament_settings.h"
#include "app/translation.h"
#include "scoring/convert.h"
#include "window/cp1251.h"
#include "window/form.h"
#include "window/form_fields.h"
#include "window/guide_dialog.h"
#include "window/history_chart.h"
#include "window/language.h"
#include "window/setting_caption.h"

namespace vsl {

using namespace form_fields;

namespace {

QAction* AddAction(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys = {}) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  if (!keys.isEmpty()) action->setShortcut(keys);
  return action;
}

}  // namespace

void TForm1::BuildMenus() {
  QMenu* file = menuBar()->addMenu(tr("&File"));
  connect(AddAction(file, "OpenAction", tr("&Open…"), QKeySequence(Qt::CTRL | Qt::Key_O)),
          &QAction::triggered, this, &TForm1::Button1Click);
  connect(AddAction(file, "OpenFolderAction", tr("Open &folder…")), &QAction::triggered, this,
          &TForm1::OpenFolderClick);
  connect(AddAction(file, "SaveResultsAction", tr("&Save Results…"), QKeySequence(Qt::CTRL | Qt::Key_S)),
          &QAction::triggered, this, &TForm1::Button2Click);
  file->addSeparator();
  connect(AddAction(file, "ExportCsvAction", tr("Export as &CSV…")), &QAction::triggered, this,
          &TForm1::ExportCsv);
  connect(AddAction(file, "ExportHtmlAction", tr("Export as &HTML…")), &QAction::triggered, this,
          &TForm1::ExportHtml);
  file->addSeparator();
  connect(AddAction(file, "SaveChartPngAction", tr("Save chart as &PNG…")), &QAction::triggered, this,
          [this] { SaveChart("png"); });
  connect(AddAction(file, "SaveChartSvgAction", tr("Save chart as S&VG…")), &QAction::triggered, this,
          [this] { SaveChart("svg"); });
  file->addSeparator();
  connect(AddAction(file, "AddRoundToSeasonAction", tr("Add This Round to the S&eason…")),
          &QAction::triggered, this, &TForm1::AddRoundToSeason);
  connect(AddAction(file, "ShowSeasonAction", tr("Show the Season…")), &QAction::triggered, this,
          &TForm1::ShowSeason);
  file->addSeparator();
  connect(AddAction(file, "QuitAction", tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered,
          this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(tr("&Edit"));
  connect(AddAction(edit, "CopyAction", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered,
          this, &TForm1::CopySelection);
  connect(AddAction(edit, "UndoLeaveOutAction", tr("&Undo leaving out"), QKeySequence(Qt::CTRL | Qt::Key_Z)),
          &QAction::triggered, this, &TForm1::UndoLeaveOutClick);

  settingsMenu_ = menuBar()->addMenu(tr("&Settings"));
  connect(AddAction(settingsMenu_, "OpenSettingsAction", tr("&Open tournament settings…")),
          &QAction::triggered, this, &TForm1::OpenTournamentSettings);
  connect(AddAction(settingsMenu_, "SaveSettingsAction", tr("&Save tournament settings…")),
          &QAction::triggered, this, &TForm1::SaveTournamentSettingsFile);
  settingsMenu_->addSeparator();
  connect(AddAction(settingsMenu_, "RestoreDefaultsAction", tr("&Restore default settings")),
          &QAction::triggered, this, &TForm1::RestoreDefaultSettings);

  BuildLanguageMenu(settingsMenu_);

  QMenu* help = menuBar()->addMenu(tr("&Help"));
  connect(AddAction(help, "GuideAction", tr("The referee's &guide"), QKeySequence(Qt::Key_F1)),
          &QAction::triggered, this, &TForm1::ShowGuide);
  connect(AddAction(help, "AboutAction", tr("&About")), &QAction::triggered, this, [this] {
    QMessageBox::about(this, tr("About %1").arg(kApplicationTitle),
                       tr("%1\nversion %2\n\nLoads the saved games of a tournament round and lists, scores "
                          "and audits them.")
                               .arg(kApplicationTitle, kVersion) +
                           "\n\n" +
                           tr("Free software: you may pass it on and change it under the GNU General Public "
                              "License, version 3 or any later version. It comes with no warranty."));
  });
}

// Settings > Language: the language is remembered and applied at the next start, as the status line says.
void TForm1::BuildLanguageMenu(QMenu* settings) {
  settings->addSeparator();
  QMenu* menu = settings->addMenu(tr("&Language"));
  menu->setObjectName("LanguageMenu");
  auto* group = new QActionGroup(menu);
  const QString chosen = ChosenLanguage();
  // The languages by their own names, readable whatever the interface speaks.
  const std::array<std::pair<QString, QString>, 3> choices = {
      {{"", tr("System")}, {"en", "English"}, {"ru", QString::fromUtf8("Русский")}}};
  for (const auto& [code, name] : choices) {
    QAction* action = menu->addAction(name);
    action->setObjectName("Language_" + (code.isEmpty() ? QString("system") : code));
    action->setCheckable(true);
    action->setChecked(code == chosen);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [this, code] {
      ChooseLanguage(code);
      ShowStatus(tr("The language changes at the next start."));
    });
  }
}

// The proposed name of an export: the last folder (else Path) and `name`.
QString TForm1::ProposedName(const QString& name) const {
  QString folder = exportFolder_;
  if (folder.isEmpty()) folder = findChild<QLineEdit*>("Edit1")->text();
  return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

// Every file the menus write goes through the one door, which refuses a file the run read; the error
// box names the file and the reason, the status line the file written. True when it was written.
bool TForm1::WriteChosenFile(const QString& path, std::string_view bytes, OutputKind kind) {
  exportFolder_ = QFileInfo(path).absolutePath();
  try {
    // A file the run read is refused before the question whether to replace it.
    CheckOutputTarget(PathBytes(path), Model().Inputs(), kind);
    if (QFileInfo::exists(path) &&
        !dialogs_.Question(this, kApplicationTitle,
                           tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName())))
      return false;
    WriteOutputFile(PathBytes(path), bytes, Model().Inputs(), kind);
  } catch (const std::exception& e) {
    ShowError(PathText(e.what()));
    return false;
  }
  ShowStatus(tr("Wrote %1").arg(path));
  return true;
}

void TForm1::ExportCsv() {
  if (busy_ || !ConfirmIncomplete(tr("Export the results"))) return;
  const QString path =
      dialogs_.SaveAs(this, tr("Export as CSV"), ProposedName("Res.csv"), tr("CSV files (*.csv)"));
  if (path.isEmpty()) return;
  WriteChosenFile(path, ExportBytes(Model(), ExportFormat::Csv, "", session_->Notes()), OutputKind::Results);
}

void TForm1::ExportHtml() {
  if (busy_ || !ConfirmIncomplete(tr("Export the results"))) return;
  const QString path =
      dialogs_.SaveAs(this, tr("Export as HTML"), ProposedName("Standings.html"), tr("Web pages (*.html)"));
  if (path.isEmpty()) return;
  WriteChosenFile(path, ExportBytes(Model(), ExportFormat::Html, "", session_->Notes()), OutputKind::Results);
}

void TForm1::AddRoundToSeason() {
  if (!busy_) SeasonDialog::AddRound(SeasonNeeds());
}

void TForm1::ShowSeason() {
  if (!busy_) SeasonDialog::Open(SeasonNeeds(), lastFolder_);
}

QDialog* TForm1::ShowSeasonOf(const QString& path) {
  return busy_ ? nullptr : SeasonDialog::Show(SeasonNeeds(), path);
}

SeasonServices TForm1::SeasonNeeds() {
  SeasonServices s;
  s.Window = this;
  s.Dialogs = &dialogs_;
  s.Session = session_.get();
  s.ShowError = [this](const QString& message) { ShowError(message); };
  s.ShowStatus = [this](const QString& message) { ShowStatus(message); };
  s.ProposedName = [this](const QString& name) { return ProposedName(name); };
  s.WritePage = [this](const QString& path, std::string_view bytes) {
    return WriteChosenFile(path, bytes, OutputKind::Results);
  };
  return s;
}

void TForm1::OpenTournamentSettings() {
  if (busy_) return;
  const QString folder = lastFolder_.isEmpty() ? findChild<QLineEdit*>("Edit1")->text() : lastFolder_;
  const QString path = dialogs_.OpenFile(this, tr("Open tournament settings"), folder,
                                         tr("Tournament settings (*.json);;All files (*)"));
  if (!path.isEmpty()) OpenTournamentSettingsFile(path);
}

bool TForm1::OpenTournamentSettingsFile(const QString& path) {
  if (busy_) return false;
  lastFolder_ = QFileInfo(path).absolutePath();
  // As a referee would type them; named in the title only once the file has loaded.
  PullEdits();
  bool read = true;
  try {
    session_->OpenTournamentFile(PathBytes(path));
  } catch (const SettingsFileError& e) {
    ShowError(PathText(e.what()));
    return false;
  } catch (const std::exception& e) {
    ShowError(FailureMessage(*this, Model(), e));
    read = false;
  }
  // The round it names, if it names one: its title, and the files it leaves out from the next load on.
  const Round& round = session_->OpenedSettings().RoundChoices;
  if (!session_->TournamentFile().empty() && (!round.Title().empty() || !round.LeftOut().empty())) {
    Model().ThisRound() = round;
    roundTitle_->setText(QString::fromStdString(round.Title()));
  }
  PushAll();
  SyncBaseLevel();
  return read;
}

void TForm1::SaveTournamentSettingsFile() {
  if (busy_) return;
  PullEdits();
  // The settings as typed: a text that does not convert, or is out of the file's range, is reported
  // instead of saved.
  std::vector<std::pair<std::string, std::string>> refused;
  const TournamentSettings settings = session_->SettingsToSave(&refused);
  if (!refused.empty()) {
    const auto& [key, problem] = refused.front();
    return ShowError(SettingMessage(FromCp1251(problem), SettingCaption(*this, Model(), SettingEdit(key))));
  }
  const QString path = dialogs_.SaveAs(this, tr("Save tournament settings"), ProposedName("Tournament.json"),
                                       tr("Tournament settings (*.json)"));
  if (path.isEmpty()) return;
  if (!WriteChosenFile(path, TournamentSettingsFileText(settings), OutputKind::TournamentSettings)) return;
  session_->SavedTournamentFile(PathBytes(path));
  UpdateTitle();
}

void TForm1::SaveChart(const QString& format) {
  if (busy_ || !ConfirmIncomplete(tr("Save the chart"))) return;
  const QString path =
      dialogs_.SaveAs(this, tr("Save chart"), ProposedName("Chart." + format),
                      format == "svg" ? tr("SVG pictures (*.svg)") : tr("PNG pictures (*.png)"));
  if (path.isEmpty()) return;
  // The picture names the round over the chart, and the chart of part of a batch says so in its corner.
  const QByteArray bytes = chartView_->Picture(format, QString::fromStdString(Model().ThisRound().Title()),
                                               IncompleteMark());
  WriteChosenFile(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                  OutputKind::Chart);
}

void TForm1::CopySelection() {
  auto* grid = pages_->currentWidget()->findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
  if (!grid) return;
  const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return;
  // The selected cells as shown, row by row, tab-separated; unselected cells inside the selection's
  // bounds are empty fields.
  std::map<int, std::map<int, QString>> rows;
  int firstCol = selected.first().column(), lastCol = firstCol;
  for (const QModelIndex& index : selected) {
    rows[index.row()][index.column()] = index.data().toString().trimmed();  // without the alignment blanks
    firstCol = std::min(firstCol, index.column());
    lastCol = std::max(lastCol, index.column());
  }
  QStringList lines;
  for (const auto& [row, cells] : rows) {
    QStringList fields;
    for (int col = firstCol; col <= lastCol; ++col) {
      const auto cell = cells.find(col);
      fields.append(cell == cells.end() ? QString() : cell->second);
    }
    lines.append(fields.join('\t'));
  }
  QApplication::clipboard()->setText(lines.join('\n') + '\n');
}

void TForm1::RestoreDefaultSettings() {
  if (busy_) return;
  if (!dialogs_.Question(this, kApplicationTitle,
                         tr("Restore the default settings? Every audit and Ladder setting goes back to the "
                            "value of a new window, and the maxima are no longer fixed.")))
    return;
  session_->ForgetTournamentFile();
  settingsDifferAtStart_ = false;
  // Every typed setting back to the text of a freshly opened window; the maxima stay, as the last
  // rendering wrote them, and are no longer fixed.
  const WindowEdits fresh = Model().DefaultEdits();
  WindowEdits& edits = Model().Edits();
  for (const EditField& f : kAuditEdits) edits.*f.Field = fresh.*f.Field;
  for (const EditField& f : kFactorEdits) edits.*f.Field = fresh.*f.Field;
  edits.BaseLevelSelect = fresh.BaseLevelSelect;
  PushEdits();
  SyncBaseLevel();
  Run([this] { Model().ApplyFactorEdits(); });
  Run([this] { Model().Edit6Change(); });
}

void TForm1::ShowGuide() {
  (new GuideDialog(this))->show();
}

}  // namespace vsl
