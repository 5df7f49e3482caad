#pragma once
// A round of the season as the archive keeps it: what the referee published for it, file by file, and
// what a later round needs to find a save or a game submitted again.

#include <cstdint>
#include <string>
#include <vector>

namespace vsl {

// A file of a round: a row of its batch, or a file the round left out (then only its name, its reason
// and what was known of it).
struct SeasonFile {
  std::string Path;      // as given to the load
  std::string FileName;  // as the grids show it (UTF-8)
  std::string BodyHash;  // hex digest of the inflated save body; empty when the round did not record one
  double FileDate = 0;   // days since 30 December 1899, local time
  std::string Nick;      // UTF-8, as the round's JSON names the player
  int32_t LeaderType = 0, CivType = 0;
  std::string LeaderName, CivName;  // UTF-8
  std::string Numbers;              // the row's pages as the round's JSON writes them (a JSON object)
  std::string Verdict;              // "Fair", "Average", "Cheat"; empty for a locked save or a file left out
  bool Locked = false;
  int32_t LadderFinal = 0;
  bool LeftOut = false;
  std::string LeftOutReason;
  int32_t StartTurn = 0, ElapsedTurns = 0;
  // The seven histories (Score .. Science) over turn indices 0..HistoryTurns-1, one after the other.
  std::vector<int32_t> Histories;
  int32_t HistoryTurns = 0;

  bool operator==(const SeasonFile&) const = default;
};

struct SeasonRound {
  int64_t Id = 0;         // given by the archive; the rounds stand in the order they were added
  std::string Title;      // unique within a season; never empty
  std::string AddedAt;    // UTC, ISO 8601
  std::string StartDate;  // the tournament start, ISO 8601 (a date)
  std::string Settings;   // the tournament settings as the round's JSON writes them (a JSON object)
  std::vector<SeasonFile> Files;

  bool operator==(const SeasonRound&) const = default;
};

}  // namespace vsl
