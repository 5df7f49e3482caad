#pragma once
// Files of one batch that must not count twice: the same save under two names, two saves of one game,
// and one player's nick on two files. The referee decides which file stays; the model only points at
// the pairs.

#include <span>
#include <string>
#include <vector>

#include "record/save_record.h"

namespace vsl {

// Turns two files of one game must both have played, with all seven histories equal on each, before
// they count as one game. Players of a tournament start from one save and part from their first own
// turn on, so what they share is the start save's turn alone.
inline constexpr int32_t kSameGameTurns = 20;

enum class DuplicateKind {
  SameSave,  // the inflated bodies are identical
  SameGame,  // every history agrees on every turn both recorded, over at least kSameGameTurns
  SameNick,  // the same nick, case and the game's markup ignored
};

// A pair of rows, First < Second, with the strongest kind that holds for it (a byte copy is also one
// game and one nick; it is reported once, as the same save). Each row is paired at most once, with the
// first row before it of the strongest kind.
struct DuplicateRows {
  DuplicateKind Kind;
  int First;
  int Second;
};

// The pairs among `rows`, ordered by First, then Second.
std::vector<DuplicateRows> FindDuplicateRows(std::span<const TSaveDataRec> rows);

// Whether two rows are saves of one game by their histories (see kSameGameTurns).
bool SameGame(const TSaveDataRec& a, const TSaveDataRec& b);

// A pair as the model keeps it across sorts: by the files' paths and the names the grids show.
struct Duplicate {
  DuplicateKind Kind;
  std::string FirstPath, SecondPath;
  std::string FirstName, SecondName;  // UTF-8, as the grids show the file names
  std::string Nick;                   // UTF-8, without markup: the nick of the first file
};

// The line that names both files and what to do, with %1 and %2 for the two file names and %3 for the
// nick: the English source of the "Duplicates" texts, for a translation to be looked up.
const char* DuplicateSource(DuplicateKind kind);
// `line` (DuplicateSource or its translation, UTF-8) with the pair's names filled in.
std::string DuplicateText(const Duplicate& d, const std::string& line);
// The line in English, as vsl-report writes it.
std::string DuplicateText(const Duplicate& d);

}  // namespace vsl
