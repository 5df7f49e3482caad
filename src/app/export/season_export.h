#pragma once
// The season's standings as a web page, JSON and CSV, from the window and the report tool alike.
//
// The page: the season's standings first (place, player, the points of each round, total, rounds
// played, verdicts), then each round's standings with its files left out and why, then the saves and
// games a later round repeated from an earlier one. Self-contained, in the standings page's style, as
// wide as the screen down to a phone's (wide tables scroll inside their box).
//
// JSON:
//   {"program": "vsl-report", "version": VSL_VERSION,
//    "players": [{"place": N, "NickName": TEXT, "nicks": [TEXT...], "total": N, "roundsPlayed": N,
//                 "verdicts": {"Fair": N, "Average": N, "Cheat": N},
//                 "rounds": [{"points": N|null, "verdict": TEXT|null, "file": TEXT|null,
//                             "leftOut": TEXT|null}, ...one per round]}, ...],
//    "rounds": [{"number": N, "title": TEXT, "addedAt": ISO, "startDate": ISO, "settings": {...},
//                "files": [{"file": PATH, "NickName": TEXT, "LadderFinal": N, "verdict": TEXT|null,
//                           "locked": BOOL, "leftOut": TEXT|null}, ...]}, ...],
//    "repeats": [{"what": "same save"|"same game", "round": N, "file": PATH, "earlierRound": N,
//                 "earlierFile": PATH}, ...]}
// CSV: a line per player: Place, NickName, then the points of each round (headed by its title; empty
// where the player has none), Total, Rounds Played, Fair, Average, Cheat.

#include <string>

#include "app/export/exports.h"
#include "app/season/standings.h"

namespace vsl {

struct SeasonPageOptions {
  std::string Title;      // empty: "Season" in the page's language
  std::string Generated;  // empty: the current local date and time
  std::string Language;   // as HtmlPageOptions::Language
};

std::string RenderSeasonPage(const SeasonStandings& standings, const SeasonPageOptions& options = {});
std::string SeasonJson(const SeasonStandings& standings);
std::string SeasonCsv(const SeasonStandings& standings);
// The bytes of `format` (Html, Json or Csv; Results throws std::invalid_argument).
std::string SeasonExportBytes(const SeasonStandings& standings, ExportFormat format,
                              const std::string& pageLanguage = "");

}  // namespace vsl
