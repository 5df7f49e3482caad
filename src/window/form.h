#pragma once
// The main window TForm1: a thin layer over WindowModel. Every slot copies the edit texts into the
// model, calls one model handler, and copies the model's grids, edits and chart back into the widgets;
// the window computes nothing itself. Dialogs and message boxes come in through FormDialogs so that
// tests can drive the window without modal windows.

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/export/output_file.h"
#include "app/session.h"
#include "app/window_model.h"
#include "window/batch_runner.h"
#include "window/dialogs.h"
#include "window/season_dialog.h"

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QTabWidget;
class QTimer;
class QToolButton;

namespace vsl {

class BatchBar;
class GridTableModel;
class HistoryChart;
class WarningsPanel;

inline constexpr const char* kApplicationTitle = "Vellum Saves List";
inline constexpr const char* kVersion = VSL_VERSION;  // the project's version, from the build
inline constexpr const char* kWindowCaption = "Vellum Saves List (version " VSL_VERSION ")";

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(std::shared_ptr<const LocaleServices> locale = SystemLocaleServices(),
                  QWidget* parent = nullptr);
  ~TForm1() override;

  FormDialogs& Dialogs() { return dialogs_; }
  vsl::Session& Session() { return *session_; }
  const vsl::Session& Session() const { return *session_; }
  WindowModel& Model() { return session_->Model(); }
  const WindowModel& Model() const { return session_->Model(); }

  // Loads `paths` as one batch, as "Load File" does after its dialog (command line, dropped files). The
  // batch loads on a thread of its own: BatchFinished says when it is done and shown.
  void LoadFiles(const QStringList& paths);
  // A batch is loading: the window takes no input but Cancel's.
  bool Loading() const { return busy_; }
  // Renders each page to dir/<page caption>.png, and the season's dialog, when one is open, to
  // dir/Season.png. Returns false when a file could not be written.
  bool SavePageShots(const QString& dir);
  // Chart animations on or off (off for screenshots).
  void SetAnimated(bool animated);
  // How long a batch runs before the progress bar shows (half a second), and how often it is updated
  // and the window repaints while a batch runs (every 50 ms).
  void SetProgressTiming(int delayMs, int intervalMs) {
    progressDelayMs_ = delayMs;
    progressIntervalMs_ = intervalMs;
  }

 Q_SIGNALS:
  // The batch of LoadFiles or "Load File" is done: its rows, errors and notices are shown.
  void BatchFinished();

 public Q_SLOTS:
  void Button1Click();
  void Button2Click();
  void Edit6Change();
  void PopFactorEChange();
  void GraphSelectChange();
  void SortClick(SortKey key);  // a sort button, or the header of the column under it
  void ExportCsv();
  void ExportHtml();
  // The settings file shared with the report tool: audit settings, factors and the maxima it fixes.
  void OpenTournamentSettings();
  // What "Open Tournament Settings…" does once the file is chosen; false after an error box.
  bool OpenTournamentSettingsFile(const QString& path);
  void SaveTournamentSettingsFile();
  void SaveChart(const QString& format);  // "png" or "svg"
  // Ctrl+C: the selected cells of the current page's grid as tab-separated lines.
  void CopySelection();
  void RestoreDefaultSettings();
  void ShowGuide();
  // "Open folder…": every save of a folder as one batch (ListSaveFolder).
  void OpenFolderClick();
  // "Leave out of the standings…" on the current row of the current page: asks for the reason, then
  // loads the selection again without the file. "Undo leaving out" takes the last file left out back.
  void LeaveOutClick();
  void UndoLeaveOutClick();
  // File > Add This Round to the Season…, File > Show the Season…
  void AddRoundToSeason();
  void ShowSeason();
  // What "Show the Season…" does once the archive is chosen: the dialog, or null after an error box.
  QDialog* ShowSeasonOf(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Building the window.
  QWidget* BuildTopBar();
  QWidget* BuildBasePage();
  QWidget* BuildGraphPage();
  QWidget* BuildReloadsPage();
  QWidget* BuildAdditionalPage();
  QWidget* BuildLadderPage();
  QTableView* AddGrid(const QString& name, const Grid& grid, QWidget* parent);
  QLineEdit* AddEdit(const QString& name, int width, bool editable, QWidget* parent);
  QToolButton* AddSortButton(const QString& name, QWidget* parent);
  void BuildMenus();
  void BuildLanguageMenu(QMenu* settings);
  void WireEvents();
  QString ProposedName(const QString& name) const;
  // The remembered work of the last run, restored at start and kept when the window closes.
  void RestoreRememberedWork();
  // The drop-down list shows the model's base level without running its handler.
  void SyncBaseLevel();
  // After a load: the maxima a settings file fixed replace those the batch set.
  void ApplyFixedMaxima();
  void RememberWork();
  bool SaveShot(QWidget* widget, const QString& path);
  bool WriteChosenFile(const QString& path, std::string_view bytes, OutputKind kind);
  // What the season's dialogs need of the window.
  SeasonServices SeasonNeeds();

  // Running a handler: edits in, handler, everything out; an exception ends it in the error box.
  void Run(const std::function<void()>& handler);
  void PullEdits();
  void PushAll();
  void PushEdits();
  void PushChart();
  void PushSortTips();
  void ShowError(const QString& message);
  // A message on the status line for a while, on one line whatever names it quotes.
  void ShowStatus(const QString& message);
  // Typed settings: every audit and Ladder edit whose text does not convert gets a red frame and its
  // message as tool tip; the status line names the first one. True when every audit text converts.
  bool MarkSettings();
  QString SettingProblem(const QString& editName) const;
  void AuditEditChanged();
  void EditLeft(QLineEdit* edit);
  // The warnings panel: what the last batch should make the referee check under the current settings,
  // files left out and skipped (each listed under its line), the maxima a settings file fixes, and the
  // remembered settings that differ from the defaults.
  void ShowBatchWarnings();
  void WarningActivated(int kind);
  // A load starts: the warnings and the mark of the last batch go.
  void ClearBatchState();
  // A load ended: the bar marks it when it ended early; renders, and starts the new batch at its first
  // row.
  void MarkBatchState();
  // The mark of a picture of part of a batch; empty for a whole batch.
  QString IncompleteMark() const;
  // Before an export of an incomplete batch: true when the referee wants it written anyway.
  bool ConfirmIncomplete(const QString& what);
  // The settings that differ from a fresh window's, as "caption (value, default value)".
  QStringList DifferingSettings() const;
  void UpdateTitle();
  // The header of the column the rows are sorted by shows an arrow in the order the rows stand.
  void PushSortIndicators();
  // Keyboard use: the tab order of each page top to bottom, labels as buddies, accessible names, and
  // Ctrl+Tab between pages.
  void FinishLayout();
  // The start date's three edits: checked together when the focus leaves the group or typing pauses.
  void DateTyped();
  void CheckDate(bool left);
  void OnComboChange(QComboBox* combo, void (TForm1::*handler)());
  void LoadBatch(const std::vector<std::string>& paths);
  // The round's parts of the window: the title field and the actions on rows.
  QWidget* BuildRoundBar();
  void AddRowActions(QTableView* grid);
  void RoundTitleEdited();
  QList<QWidget*> LoadInputs();
  void ShowLoadProgress();
  // The batch's end: the window shows its rows, its error or its notice, and takes input again.
  void FinishBatch();

  std::unique_ptr<vsl::Session> session_;
  std::unique_ptr<BatchRunner> runner_;  // the batch loading, if one is; destroyed before the model
  FormDialogs dialogs_;
  bool busy_ = false;     // a batch is loading: nothing may re-enter the model
  bool pushing_ = false;  // the window is writing the model's texts into its widgets
  int progressDelayMs_ = 500;
  int progressIntervalMs_ = 50;

  QString lastFolder_;                  // of the last save or settings file opened
  QString exportFolder_;                // of the last file written through a dialog
  bool settingsDifferAtStart_ = false;  // the remembered settings differ from the defaults
  bool datePending_ = false;            // the start date is being typed: checked when the group is left
  QTimer* dateTimer_ = nullptr;
  QString settingsNotice_;  // remembered settings dropped at start: a line of the warnings panel until
                            // the first handler runs
  QMenu* settingsMenu_ = nullptr;
  QLineEdit* roundTitle_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QTableView* baseGrid_ = nullptr;
  QTableView* reloadGrid_ = nullptr;
  QTableView* additionalGrid_ = nullptr;
  QTableView* ladderGrid_ = nullptr;
  QComboBox* graphSelect_ = nullptr;
  QComboBox* baseLevelSelect_ = nullptr;
  HistoryChart* chartView_ = nullptr;
  QLabel* statusSettings_ = nullptr;        // the typed setting that does not convert
  WarningsPanel* warningsPanel_ = nullptr;  // what the last batch should make the referee check
  BatchBar* batchBar_ = nullptr;            // says that the batch ended early
  QPushButton* cancelButton_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
};

}  // namespace vsl
