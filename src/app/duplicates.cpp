// Pairs of files that would count one save, one game or one player twice.

#include "app/duplicates.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <optional>

#include "app/cp1251.h"
#include "app/game_text.h"

namespace vsl {
namespace {

// Turns a row has recorded in its histories: the turns played, up to the last one with a value in one of
// the six histories the game records (the Science history is the program's own sum). A save without
// any history has recorded none.
int32_t RecordedTurns(const TSaveDataRec& row) {
  int32_t turns = std::clamp(row.ElapsedTurns, 0, kHistoryTurns);
  constexpr int kRecorded = 6;
  const auto empty = [&](int32_t t) {
    for (int item = 0; item < kRecorded; ++item) {
      if (row.HistoryOf(item)[static_cast<size_t>(t)] != 0) return false;
    }
    return true;
  };
  while (turns > 0 && empty(turns - 1)) --turns;
  return turns;
}

// The nick as a player is told apart from another: without markup and surrounding blanks, case folded.
// Empty for a row without a nick.
QString NickKey(const std::string& nick) {
  return Cp1251ToQString(StripGameMarkup(nick)).simplified().toCaseFolded();
}

}  // namespace

bool SameGame(const TSaveDataRec& a, const TSaveDataRec& b) {
  const int32_t turns = std::min(RecordedTurns(a), RecordedTurns(b));
  if (turns < kSameGameTurns) return false;
  constexpr int kHistories = 7;
  for (int item = 0; item < kHistories; ++item) {
    const History& x = a.HistoryOf(item);
    const History& y = b.HistoryOf(item);
    if (!std::equal(x.begin(), x.begin() + turns, y.begin())) return false;
  }
  return true;
}

// Each row is paired with the first row before it of the strongest kind that holds: n copies of one
// save give n - 1 pairs, not n (n - 1) / 2.
std::vector<DuplicateRows> FindDuplicateRows(std::span<const TSaveDataRec> rows) {
  const int n = static_cast<int>(rows.size());
  std::vector<QString> nicks;
  nicks.reserve(rows.size());
  for (const TSaveDataRec& row : rows) nicks.push_back(NickKey(row.NickName));
  std::vector<DuplicateRows> pairs;
  for (int j = 1; j < n; ++j) {
    const TSaveDataRec& b = rows[static_cast<size_t>(j)];
    std::optional<DuplicateRows> found;
    for (int i = 0; i < j && (!found || found->Kind != DuplicateKind::SameSave); ++i) {
      const TSaveDataRec& a = rows[static_cast<size_t>(i)];
      std::optional<DuplicateKind> kind;
      if (a.BodyHash != 0 && a.BodyHash == b.BodyHash) {
        kind = DuplicateKind::SameSave;
      } else if (SameGame(a, b)) {
        kind = DuplicateKind::SameGame;
      } else if (!nicks[static_cast<size_t>(j)].isEmpty() &&
                 nicks[static_cast<size_t>(i)] == nicks[static_cast<size_t>(j)]) {
        kind = DuplicateKind::SameNick;
      }
      if (kind && (!found || *kind < found->Kind)) found = DuplicateRows{*kind, i, j};
    }
    if (found) pairs.push_back(*found);
  }
  std::sort(pairs.begin(), pairs.end(), [](const DuplicateRows& x, const DuplicateRows& y) {
    return x.First != y.First ? x.First < y.First : x.Second < y.Second;
  });
  return pairs;
}

const char* DuplicateSource(DuplicateKind kind) {
  switch (kind) {
    case DuplicateKind::SameSave:
      return QT_TRANSLATE_NOOP("Duplicates",
                               "%1 and %2 are the same save: leave one of them out of the standings.");
    case DuplicateKind::SameGame:
      return QT_TRANSLATE_NOOP("Duplicates",
                               "%1 and %2 are saves of one game: leave out the one that does not count.");
    case DuplicateKind::SameNick:
      break;
  }
  return QT_TRANSLATE_NOOP("Duplicates",
                           "%1 and %2 both come from the player %3: leave out the one that does not count.");
}

std::string DuplicateText(const Duplicate& d, const std::string& line) {
  // One pass over the line: a name that holds "%3" stays as it is.
  const QString text = QString::fromStdString(line);
  const QString first = QString::fromStdString(d.FirstName), second = QString::fromStdString(d.SecondName);
  if (d.Kind != DuplicateKind::SameNick) return text.arg(first, second).toStdString();
  return text.arg(first, second, QString::fromStdString(d.Nick)).toStdString();
}

std::string DuplicateText(const Duplicate& d) {
  return DuplicateText(d, DuplicateSource(d.Kind));
}

}  // namespace vsl
