#include "window/grid_cells.h"

#include <QColor>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "app/duplicates.h"
#include "app/explanations.h"
#include "app/game_text.h"
#include "window/cp1251.h"

namespace vsl {
namespace {

constexpr int kHonestyCol = 11;      // of ReloadGrid
constexpr int kFirstAuditCol = 6;    // ReloadGrid's "Play Days": the audit's columns from here
constexpr int kLadderFinalCol = 21;  // of LadderGrid

// The colour a name's markup gives it ("<color=255,200,0>Vutar</color>"), darkened where it would be
// too light to read on the grid's white; none without such markup.
QVariant MarkupColour(const std::string& cell) {
  static const QRegularExpression colour("^<color=(\\d{1,3}),(\\d{1,3}),(\\d{1,3})");
  const QRegularExpressionMatch m =
      colour.match(QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.size())));
  if (!m.hasMatch()) return {};
  const QColor c(std::min(m.captured(1).toInt(), 255), std::min(m.captured(2).toInt(), 255),
                 std::min(m.captured(3).toInt(), 255));
  // By perceived brightness: pure yellow is as light as white to the eye.
  return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() > 150 ? c.darker(200) : c;
}

// The verdicts in colours that differ in grey scale too: "Cheat" bold white on dark red, "Average"
// black on amber, "Fair" dark green on the grid's white.
QVariant HonestyLook(std::optional<Honesty> verdict, int role) {
  if (verdict == kCheat) {
    if (role == Qt::BackgroundRole) return QColor(0x9C, 0x00, 0x06);
    if (role == Qt::ForegroundRole) return QColor(Qt::white);
    if (role == Qt::FontRole) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
  } else if (verdict == kAverage) {
    if (role == Qt::BackgroundRole) return QColor(0xFF, 0xD9, 0x66);
    if (role == Qt::ForegroundRole) return QColor(Qt::black);
  } else if (verdict == kFair) {
    if (role == Qt::ForegroundRole) return QColor(0x00, 0x61, 0x00);
  }
  return {};
}

}  // namespace

GridCells::GridCells(const QString& name, const Grid& grid, const Session& session, std::function<bool()> loading)
    : grid_(grid),
      session_(session),
      loading_(std::move(loading)),
      // File names are UTF-8 text; every other text is code page 1251.
      hasFileNames_(name == "BaseGrid" || name == "ReloadGrid"),
      hasHonesty_(name == "ReloadGrid"),
      hasLadder_(name == "LadderGrid"),
      nickCol_(name == "BaseGrid" ? 2 : name == "ReloadGrid" ? -1 : 1),
      // A locked row, which rendering leaves blank after the cells every row gets, says "locked" in its
      // first blank column.
      lockedCol_(name == "ReloadGrid" ? 3 : 2) {}

bool GridCells::LockedCell(int col, int row) const {
  const WindowModel& model = session_.Model();
  return col == lockedCol_ && row - 1 < model.SaveCount() && model.Row(row - 1).Locked() &&
         grid_.Cell(col, row).find_first_not_of(' ') == std::string::npos;
}

QString GridCells::Text(int col, int row) const {
  if (row > 0 && loading_()) return QString();
  if (row > 0 && LockedCell(col, row)) return tr("locked");
  const std::string& bytes = grid_.Cell(col, row);
  if (row > 0 && col == nickCol_) return FromCp1251(StripGameMarkup(bytes));
  return hasFileNames_ && col == 1 && row > 0 ? QString::fromStdString(bytes) : FromCp1251(bytes);
}

QVariant GridCells::Role(int col, int row, int role, const QFont& font) const {
  if (loading_()) return {};
  const WindowModel& model = session_.Model();
  if (col == 1) {
    const QVariant mark = DuplicateMark(row - 1, role);
    if (mark.isValid()) return mark;
  }
  // The audit cells and the Ladder's Final explain themselves with the row's numbers.
  if (role == Qt::ToolTipRole) {
    const bool scored = row - 1 < model.SaveCount() && !model.Row(row - 1).Locked();
    if (scored && hasHonesty_ && col >= kFirstAuditCol)
      return QString::fromStdString(AuditExplanation(model, row - 1));
    if (scored && hasLadder_ && col == kLadderFinalCol)
      return QString::fromStdString(LadderExplanation(model, row - 1));
    return {};
  }
  if (col == nickCol_ && role == Qt::ForegroundRole) return MarkupColour(grid_.Cell(col, row));
  if (LockedCell(col, row)) {
    if (role == Qt::ForegroundRole) return QColor(Qt::darkGray);
    if (role == Qt::FontRole) {
      QFont italic = font;
      italic.setItalic(true);
      return italic;
    }
    return {};
  }
  // The row's verdict, while its cell shows one (not while the rows are blanked for a rendering).
  if (hasHonesty_ && col == kHonestyCol && row - 1 < model.SaveCount() &&
      grid_.Cell(col, row).find_first_not_of(' ') != std::string::npos)
    return HonestyLook(session_.Verdict(row - 1), role);
  return {};
}

QVariant GridCells::DuplicateMark(int row, int role) const {
  const WindowModel& model = session_.Model();
  if (role != Qt::ToolTipRole && role != Qt::BackgroundRole) return {};
  if (row < 0 || row >= model.SaveCount()) return {};
  const std::vector<size_t> pairs = model.DuplicatesOfRow(row);
  if (pairs.empty()) return {};
  if (role == Qt::BackgroundRole) return QColor(0xFB, 0xD9, 0x8E);
  QStringList lines;
  for (const size_t k : pairs) {
    const Duplicate& d = model.Duplicates()[k];
    lines.append(QString::fromStdString(
        DuplicateText(d, QCoreApplication::translate("Duplicates", DuplicateSource(d.Kind)).toStdString())));
  }
  return lines.join('\n');
}

}  // namespace vsl
