#pragma once
// What one of the four grids shows of the model: the text of each cell (file names as they are, nicks
// without the game's markup, the other texts from code page 1251, "locked" in the first blank cell of a
// locked row), and a data cell's colours, font and tool tip: the colour a nick's markup names, the
// verdict's colours, the marks of a file that counts twice, the explanations of the audit and the
// Ladder's Final. While a batch loads on its thread the data rows show blank: nothing reads the
// model's rows then.

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QVariant>
#include <functional>

#include "app/session.h"

namespace vsl {

class GridCells {
  Q_DECLARE_TR_FUNCTIONS(vsl::GridCells)

 public:
  // The grid named `name` ("BaseGrid", "ReloadGrid", "AdditionalGrid" or "LadderGrid"), `grid` of
  // `session`'s model; `loading` says whether a batch is loading.
  GridCells(const QString& name, const Grid& grid, const Session& session, std::function<bool()> loading);

  // Cell (col, row); row 0 is the header row.
  QString Text(int col, int row) const;
  // What data cell (col, row) shows for `role`, or an invalid QVariant; `font` is the grid's, from which
  // a locked row's word is set in italics so that it fits the width measured for it.
  QVariant Role(int col, int row, int role, const QFont& font) const;

 private:
  bool LockedCell(int col, int row) const;
  // The file name cell of a row that counts twice: a warm background, and the pairs as its tool tip.
  QVariant DuplicateMark(int row, int role) const;

  const Grid& grid_;
  const Session& session_;
  std::function<bool()> loading_;
  bool hasFileNames_;
  bool hasHonesty_;
  bool hasLadder_;
  int nickCol_;
  int lockedCol_;
};

}  // namespace vsl
