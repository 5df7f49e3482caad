// The round in the window: its title, the folder of its saves and the files left out of its standings.
// The model keeps all of it; the window asks and shows.

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/file_name_text.h"
#include "app/save_folder.h"
#include "save/save_error.h"
#include "window/form.h"

namespace vsl {

// Beside the Path field: the round's title over its field.
QWidget* TForm1::BuildRoundBar() {
  auto* bar = new QWidget(this);
  auto* row = new QVBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  auto* label = new QLabel(tr("Round"), bar);
  roundTitle_ = new QLineEdit(bar);
  roundTitle_->setObjectName("RoundTitle");
  roundTitle_->setMaxLength(static_cast<int>(kMaxRoundText));
  roundTitle_->setPlaceholderText(tr("the round's title, for the page and the chart pictures"));
  label->setBuddy(roundTitle_);
  row->addWidget(label);
  row->addWidget(roundTitle_);
  connect(roundTitle_, &QLineEdit::editingFinished, this, &TForm1::RoundTitleEdited);
  return bar;
}

// The field is refreshed from the model after a refused title, and UpdateTitle runs on both paths,
// because the window caption starts with the round's title.
void TForm1::RoundTitleEdited() {
  try {
    // When SetTitle refuses the text with invalid_argument, the error is shown and the field goes
    // back to the title the model kept, so the field and the model agree.
    Model().ThisRound().SetTitle(roundTitle_->text().toStdString());
  } catch (const std::invalid_argument& e) {
    ShowError(QString::fromStdString(e.what()));
    roundTitle_->setText(QString::fromStdString(Model().ThisRound().Title()));
  }
  UpdateTitle();
}

// The action of a grid's rows: in its context menu and on its key (Ctrl+L).
void TForm1::AddRowActions(QTableView* grid) {
  // The action belongs to the grid, and WidgetShortcut limits Ctrl+L to that grid while it has
  // focus. With ActionsContextMenu, its right-click menu lists the grid's actions.
  auto* leave = new QAction(tr("Leave out of the standings…"), grid);
  leave->setObjectName(grid->objectName() + "LeaveOut");
  leave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  leave->setShortcutContext(Qt::WidgetShortcut);
  connect(leave, &QAction::triggered, this, &TForm1::LeaveOutClick);
  grid->addAction(leave);
  grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TForm1::OpenFolderClick() {
  if (busy_) return;
  // The dialog starts at the last folder chosen, else at the Path field's text.
  const QString start = lastFolder_.isEmpty() ? findChild<QLineEdit*>("Edit1")->text() : lastFolder_;
  const QString folder = dialogs_.OpenFolder(this, start);
  if (folder.isEmpty()) return;
  lastFolder_ = folder;
  try {
    LoadBatch(ListSaveFolder(PathBytes(folder)));
  } catch (const FileError& e) {
    ShowError(PathText(e.what()));
  }
}

void TForm1::LeaveOutClick() {
  if (busy_) return;
  // The row is the current index of the current page's own grid. No grid, no current row (-1), or
  // a row at or past SaveCount has no save behind it and ends here.
  auto* grid = pages_->currentWidget()->findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
  const int row = grid != nullptr ? grid->currentIndex().row() : -1;
  if (row < 0 || row >= Model().SaveCount()) return;
  const std::string path = Model().RowPath(row);
  const QString name = PathText(FileNameOf(path));
  const std::optional<QString> reason =
      dialogs_.AskText(this, tr("Leave out of the standings"),
                       tr("Why is %1 left out of the standings? For example \"Cheat: reloads\".").arg(name));
  // A cancelled dialog or a reason of blanks only leaves nothing out. The reason is stored
  // trimmed.
  if (!reason || reason->trimmed().isEmpty()) return;
  try {
    Model().LeaveOut(path, reason->trimmed().toStdString());
  } catch (const AmbiguousLeaveOutError& e) {
    return ShowError(PathText(e.what()));
  } catch (const std::invalid_argument& e) {
    return ShowError(QString::fromStdString(e.what()));
  }
  // Reloading the model's selection makes the grids follow the changed list of left-out files.
  LoadBatch(Model().Selection());
}

void TForm1::UndoLeaveOutClick() {
  // Undo takes back only the most recently left-out file, by its name. With none left out, it does
  // nothing.
  if (busy_ || Model().ThisRound().LeftOut().empty()) return;
  Model().ThisRound().TakeBack(Model().ThisRound().LeftOut().back().Name);
  LoadBatch(Model().Selection());
}

}  // namespace vsl
