// Building the window: the top bar and the five pages with their grids, settings and chart.

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/format.h"
#include "window/column_strip.h"
#include "window/form.h"
#include "window/form_fields.h"
#include "window/grid_cells.h"
#include "window/grid_view.h"
#include "window/history_chart.h"
#include "window/sort_glyph.h"

namespace vsl {

using namespace form_fields;

namespace {

// Family fallbacks in order: the first one installed is used. The Ladder grid and the fourteen
// edits over it take this 8-point face so that its many columns fit across the window.
QFont NarrowFont() {
  QFont font;
  font.setFamilies({"Arial Narrow", "Liberation Sans Narrow", "Nimbus Sans Narrow", "DejaVu Sans Condensed"});
  font.setPointSize(8);
  return font;
}

// Editable edits get blue text and read-only ones black. The Disabled group is set to black too,
// so a disabled edit keeps black text instead of the style's greyed text.
QPalette TextColour(QPalette palette, const QColor& colour) {
  palette.setColor(QPalette::Active, QPalette::Text, colour);
  palette.setColor(QPalette::Inactive, QPalette::Text, colour);
  palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
  return palette;
}

// The object name matters: FinishLayout finds labels by name (kBuddies) to make them the buddies
// of their edits.
QLabel* AddLabel(const QString& name, const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// The object names Button1, Edit1 and CancelLoad are those FinishLayout looks up for the tab
// order, so they must stay in step with kTabOrder. The path column and the round bar both stretch
// by 1 and share the spare width equally.
QWidget* TForm1::BuildTopBar() {
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto* load = new QPushButton("Load File", bar);
  load->setObjectName("Button1");
  load->setToolTip(tr("Load a batch of saves (Ctrl+O)"));
  row->addWidget(load, 0, Qt::AlignBottom);

  auto* pathColumn = new QVBoxLayout;
  pathColumn->setSpacing(1);
  pathColumn->addWidget(AddLabel("Label1", "Path", bar));
  auto* path = new QLineEdit(bar);
  path->setObjectName("Edit1");
  pathColumn->addWidget(path);
  row->addLayout(pathColumn, 1);
  row->addWidget(BuildRoundBar(), 1);

  // The progress label, bar and Cancel button start hidden; they show only while a batch loads.
  progressLabel_ = new QLabel(bar);
  progressLabel_->setObjectName("ProgressLabel");
  progressLabel_->setTextFormat(Qt::PlainText);  // it names files, whose names may look like markup
  progressLabel_->hide();
  row->addWidget(progressLabel_, 0, Qt::AlignBottom);
  progressBar_ = new QProgressBar(bar);
  progressBar_->setObjectName("ProgressBar");
  progressBar_->setFixedWidth(160);
  progressBar_->hide();
  row->addWidget(progressBar_, 0, Qt::AlignBottom);
  // Ends a long load: the files loaded so far become the batch.
  cancelButton_ = new QPushButton(tr("Cancel"), bar);
  cancelButton_->setObjectName("CancelLoad");
  cancelButton_->hide();
  row->addWidget(cancelButton_, 0, Qt::AlignBottom);

  auto* save = new QPushButton("Save Results", bar);
  save->setObjectName("Button2");
  save->setToolTip(tr("Write the four grids to a results file (Ctrl+S)"));
  row->addWidget(save, 0, Qt::AlignBottom);
  return bar;
}

// Column widths come from the model's grid. One shared GridCells serves both the text and the role
// callbacks, so it lives as long as either of them. The busy_ lambda is read at each call, so the
// cells see whether a batch is loading at the moment they are asked.
QTableView* TForm1::AddGrid(const QString& name, const Grid& grid, QWidget* parent) {
  std::vector<int> widths;
  for (int col = 0; col < grid.ColCount(); ++col) widths.push_back(grid.ColWidth(col));
  const auto cells = std::make_shared<const GridCells>(name, grid, *session_, [this] { return busy_; });
  QTableView* view = MakeGrid(
      name, widths, kDataRows, [cells](int col, int row) { return cells->Text(col, row); }, parent);
  AddRowActions(view);
  GridModelOf(view)->SetRoles(
      [cells, view](int col, int row, int role) { return cells->Role(col, row, role, view->font()); });
  return view;
}

// setFixedSize pins the width as well as the height. Callers that let a ColumnStrip size the edit
// reset the minimum and maximum width afterwards. A non-editable edit is disabled, so it takes no
// input and its text stays black through TextColour.
QLineEdit* TForm1::AddEdit(const QString& name, int width, bool editable, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFixedSize(width, kEditHeight);
  edit->setTextMargins(0, 0, 0, 0);
  edit->setPalette(TextColour(edit->palette(), editable ? Qt::blue : Qt::black));
  edit->setEnabled(editable);
  return edit;
}

// The button is 20 pixels high, and the Base page's strip is made 21 pixels high to hold it.
QToolButton* TForm1::AddSortButton(const QString& name, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(SortGlyph());
  button->setIconSize(QSize(16, 16));
  button->setFixedSize(21, 20);
  button->setAutoRaise(false);
  return button;
}

// Only the entries of kSortButtons whose Grid is "BaseGrid" are placed here, each centred over its
// column at the top of the strip. The Ladder's sort button is made in BuildLadderPage. The strip
// goes above the grid, and the grid takes all spare height.
QWidget* TForm1::BuildBasePage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  baseGrid_ = AddGrid("BaseGrid", Model().BaseGrid(), page);
  auto* strip = new ColumnStrip(baseGrid_, 21, page);
  for (const SortButton& b : kSortButtons) {
    if (std::string_view(b.Grid) == "BaseGrid") strip->Centre(AddSortButton(b.Name, page), b.Column, 0);
  }
  layout->addWidget(strip);
  layout->addWidget(baseGrid_, 1);
  return page;
}

// The combo box is editable but uses NoInsert, so typed text never adds items. It starts at the
// model's GraphSelect index.
QWidget* TForm1::BuildGraphPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet5");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  graphSelect_ = new QComboBox(page);
  graphSelect_->setObjectName("GraphSelect");
  graphSelect_->setEditable(true);
  graphSelect_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* item : kGraphSelectItems) graphSelect_->addItem(item);
  graphSelect_->setCurrentIndex(Model().Edits().GraphSelect);
  graphSelect_->setFixedWidth(145);
  auto* top = new QHBoxLayout;
  top->addWidget(graphSelect_);
  auto* resetZoom = new QPushButton(tr("Reset zoom"), page);
  resetZoom->setObjectName("ResetZoom");
  resetZoom->setToolTip(tr("Show the whole chart again after zooming in"));
  top->addWidget(resetZoom);
  top->addStretch(1);
  layout->addLayout(top);
  chartView_ = new HistoryChart(Model(), font(), page);
  // Reset zoom undoes whatever zooming the chart view allows and shows the whole history again.
  connect(resetZoom, &QPushButton::clicked, this, [this] { chartView_->chart()->zoomReset(); });
  layout->addWidget(chartView_, 1);
  return page;
}


// Each settings row places its caption in column 0, its edits packed to the left in column 1, and
// an optional unit label in column 2. Column 3 takes the stretch so that the rows stay at the
// left.
QWidget* TForm1::BuildReloadsPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet7");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* settings = new QGridLayout;
  settings->setHorizontalSpacing(6);
  settings->setVerticalSpacing(2);
  auto row = [&](int r, const char* labelName, const QString& caption, std::vector<QLineEdit*> edits,
                 const char* unitName = nullptr, const QString& unit = {}) {
    settings->addWidget(AddLabel(labelName, caption, page), r, 0);
    auto* box = new QHBoxLayout;
    box->setSpacing(2);
    for (QLineEdit* e : edits) box->addWidget(e);
    box->addStretch(1);
    settings->addLayout(box, r, 1);
    if (unitName) settings->addWidget(AddLabel(unitName, unit, page), r, 2);
  };
  // The start date is three edits: day and month 24 pixels wide, year 40. FinishLayout gives each
  // of them its own accessible name.
  row(0, "StartDateLabel", QString::fromUtf8("   Turnamet start date    (Дата начала турнира)"),
      {AddEdit("Edit6", 24, true, page), AddEdit("Edit2", 24, true, page), AddEdit("Edit3", 40, true, page)},
      "StartDateUnitLabel", QString::fromUtf8("dd.mm.yyyy (чч.мм.гггг)"));
  row(1, "SessionsPerDayLabel", QString::fromUtf8("     Max session per day     (Макс. число сессий в день)"),
      {AddEdit("Edit7", 40, true, page)});
  row(2, "MinSessionLabel", QString::fromUtf8("  Min session time   (Мин. время сессии)"),
      {AddEdit("Edit8", 40, true, page)}, "MinSessionUnitLabel", QString::fromUtf8("minutes (минут)"));
  row(3, "PresessionsLabel", QString::fromUtf8("   Presessions    (Пресессии)"),
      {AddEdit("Edit4", 40, true, page)});
  // Edit5 and Edit9 are made non-editable, so they are disabled and only show values.
  row(4, "ReloadsPercentLabel", QString::fromUtf8("    Max reloads percent     (Макс. % перезагрузок)"),
      {AddEdit("Edit5", 40, false, page)});
  row(5, "PenaltyLabel", QString::fromUtf8("  Penalty for reloads   (Штраф за перезагрузки)"),
      {AddEdit("Edit9", 40, false, page)}, "PenaltyUnitLabel",
      QString::fromUtf8("%, for each % of reloads (%, за каждый % пер-к)"));
  settings->setColumnStretch(3, 1);
  layout->addLayout(settings);
  reloadGrid_ = AddGrid("ReloadGrid", Model().ReloadGrid(), page);
  layout->addWidget(reloadGrid_, 1);
  return page;
}

QWidget* TForm1::BuildAdditionalPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet2");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  additionalGrid_ = AddGrid("AdditionalGrid", Model().AdditionalGrid(), page);
  layout->addWidget(additionalGrid_, 1);
  return page;
}

// The Ladder grid gets the narrow font before the strip is built on it.
QWidget* TForm1::BuildLadderPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet3");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  ladderGrid_ = AddGrid("LadderGrid", Model().LadderGrid(), page);
  ladderGrid_->setFont(NarrowFont());

  // Two rows over the grid: the seven maxima and the seven factors stand over columns 2..8; the level
  // settings over the Ladder components; the sort button over "Final".
  constexpr int kRow0 = 1;
  // The second row sits below the first with a 2-pixel gap, and the strip is one pixel taller than
  // the bottom of that row. With an edit height h, row 1 starts at h + 3 and the strip is 2h + 4
  // high.
  constexpr int kRow1 = kRow0 + kEditHeight + 2;
  auto* strip = new ColumnStrip(ladderGrid_, kRow1 + kEditHeight + 1, page);
  auto rowLabel = [&](const char* name, const QString& caption, int first, int last, int y) {
    QLabel* label = AddLabel(name, caption, page);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedHeight(kEditHeight);
    label->setContentsMargins(0, 0, 4, 0);
    strip->Span(label, first, last, y);
  };
  // Both row captions span columns 0..1 and are right-aligned against the first edit, in column 2.
  rowLabel("MaxScoreLabel", "MaxScore", 0, 1, kRow0);
  rowLabel("FactorLabel", "Factor", 0, 1, kRow1);
  // Edit i of each row goes over column 2 + i, so the seven maxima and the seven factors land on
  // columns 2..8. Clearing the width bounds set by AddEdit lets Span fit each edit to its column's
  // width.
  for (int i = 0; i < 7; ++i) {
    QLineEdit* max = AddEdit(kMaxEdits[i].Name, 35, true, page);
    QLineEdit* factor = AddEdit(kFactorEdits[i].Name, 35, true, page);
    for (QLineEdit* e : {max, factor}) {
      e->setFont(NarrowFont());
      e->setMinimumWidth(0);
      e->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    strip->Span(max, 2 + i, 2 + i, kRow0);
    strip->Span(factor, 2 + i, 2 + i, kRow1);
  }
  // The base level combo spans columns 12..14 on row 0. It shows at most nine items at once,
  // starts at the model's BaseLevelSelect index and, unlike the edits, keeps its own font.
  rowLabel("BaseLevelLabel", "Base Level", 9, 11, kRow0);
  baseLevelSelect_ = new QComboBox(page);
  baseLevelSelect_->setObjectName("BaseLevelSelect");
  baseLevelSelect_->setEditable(true);
  baseLevelSelect_->setInsertPolicy(QComboBox::NoInsert);
  baseLevelSelect_->setMaxVisibleItems(9);
  for (const char* item : kBaseLevelItems) baseLevelSelect_->addItem(item);
  baseLevelSelect_->setCurrentIndex(Model().Edits().BaseLevelSelect);
  baseLevelSelect_->setFixedHeight(kEditHeight);
  baseLevelSelect_->setPalette(TextColour(baseLevelSelect_->palette(), Qt::blue));
  strip->Span(baseLevelSelect_, 12, 14, kRow0);
  rowLabel("LevelBonusLabel", "Level Bonus,%", 9, 11, kRow1);
  strip->Span(AddEdit("LevelBonusE", 35, true, page), 12, 12, kRow1);
  rowLabel("MaxReloadLabel", "Max Reloads", 13, 15, kRow1);
  strip->Span(AddEdit("MaxReloadE", 35, true, page), 16, 16, kRow1);
  // These two edits were passed straight into Span, so they are found again by name to clear the
  // fixed width that AddEdit set.
  for (const char* name : {"LevelBonusE", "MaxReloadE"}) {
    auto* e = page->findChild<QLineEdit*>(name);
    e->setMinimumWidth(0);
    e->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  // The Ladder's only sort button is centred over column 21 on the second row.
  QToolButton* sort = AddSortButton("SortByLadderFinalSelect", page);
  strip->Centre(sort, 21, kRow1);
  layout->addWidget(strip);
  layout->addWidget(ladderGrid_, 1);
  return page;
}

}  // namespace vsl
