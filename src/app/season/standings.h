#pragma once
// The season's standings over the rounds of its archive: one row per player, the points of each round
// (the round's Ladder Final), the total, the rounds played and the verdicts; and the saves or games a
// later round repeats from an earlier one.

#include <cstdint>
#include <string>
#include <vector>

#include "app/duplicates.h"
#include "app/season/archive.h"
#include "app/season/season_round.h"

namespace vsl {

// A player's part in one round.
struct SeasonEntry {
  bool Played = false;   // a file of the player counts in the round
  int32_t Points = 0;    // its Ladder Final (the best of the player's files, if several)
  std::string Verdict;   // of that file: "Fair", "Average", "Cheat"
  std::string FileName;  // that file, or the file left out
  std::string LeftOut;   // why the player's file was left out (when none counts), else empty
  int Files = 0;         // files of the player in the round, left out or not
};

struct SeasonPlayer {
  std::string Nick;                 // as the player last appeared, or as the referee named the joined player
  std::vector<std::string> Nicks;   // every nick the player's files carry, in the order first seen
  std::vector<SeasonEntry> Rounds;  // one per round of the season
  int64_t Total = 0;
  int RoundsPlayed = 0;
  int Fair = 0, Average = 0, Cheat = 0;  // verdicts of the files that count
  int Place = 0;                         // equal totals share a place
};

// A file of a later round that an earlier round already had: the same save, or the same game (the seven
// histories agree on every turn both files recorded, at least kSameGameTurns of which hold a value).
struct SeasonRepeat {
  enum Kind { SameSave, SameGame } What = SameSave;
  size_t Round = 0, EarlierRound = 0;  // indices into SeasonStandings::Rounds
  std::string File, EarlierFile;       // paths as the rounds loaded them
};

// SeasonEntry::LeftOut of a locked save, which is never ranked.
inline constexpr char kLockedReason[] = "locked save";

struct SeasonStandings {
  std::vector<SeasonRound> Rounds;    // without their files' histories
  std::vector<SeasonPlayer> Players;  // by place, then by nick
  std::vector<SeasonRepeat> Repeats;  // by round, then by file
};

SeasonStandings ComputeStandings(std::vector<SeasonRound> rounds, const std::vector<NickJoin>& joins);
// The archive's rounds and joins.
SeasonStandings ReadStandings(const SeasonArchive& archive);

}  // namespace vsl
