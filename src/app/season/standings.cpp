#include "app/season/standings.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/season/player_key.h"

namespace vsl {
namespace {

constexpr int kHistories = 7;

// The player a nick's key counts as: followed through the referee's joins; a chain of joins that comes
// back on itself ends where it would repeat.
std::string Resolve(std::string key, const std::map<std::string, std::string>& joins) {
  for (size_t step = 0; step < joins.size(); ++step) {
    const auto it = joins.find(key);
    if (it == joins.end()) break;
    key = it->second;
  }
  return key;
}

int32_t Value(const SeasonFile& f, int history, int turn) {
  return f.Histories[static_cast<size_t>(history) * static_cast<size_t>(f.HistoryTurns) +
                     static_cast<size_t>(turn)];
}

bool WellFormed(const SeasonFile& f) {
  return f.HistoryTurns >= 0 &&
         f.Histories.size() == static_cast<size_t>(kHistories) * static_cast<size_t>(f.HistoryTurns);
}

// Turns of the file's histories that hold a value.
int TellingTurns(const SeasonFile& f) {
  int telling = 0;
  for (int t = 0; t < f.HistoryTurns; ++t) {
    bool any = false;
    for (int h = 0; h < kHistories && !any; ++h) any = Value(f, h, t) != 0;
    telling += any;
  }
  return telling;
}

// Without the hashes of the bodies: the same player, leader, civilization and turns, and the same seven
// histories.
bool SameSave(const SeasonFile& a, const SeasonFile& b) {
  if (!a.BodyHash.empty() && !b.BodyHash.empty()) return a.BodyHash == b.BodyHash;
  return a.Nick == b.Nick && a.LeaderType == b.LeaderType && a.CivType == b.CivType &&
         a.StartTurn == b.StartTurn && a.ElapsedTurns == b.ElapsedTurns && a.HistoryTurns == b.HistoryTurns &&
         a.Histories == b.Histories;
}

// The seven histories agree on every turn both files recorded (each file holds values on at least
// kSameGameTurns turns: histories a save left empty tell no game from another).
bool SameGame(const SeasonFile& a, const SeasonFile& b) {
  const int turns = std::min(a.HistoryTurns, b.HistoryTurns);
  for (int h = 0; h < kHistories; ++h) {
    for (int t = 0; t < turns; ++t) {
      if (Value(a, h, t) != Value(b, h, t)) return false;
    }
  }
  return true;
}

// Files that can repeat one another share their first kSameGameTurns turns, so only those are compared.
std::vector<int32_t> Bucket(const SeasonFile& f) {
  std::vector<int32_t> key;
  for (int h = 0; h < kHistories; ++h) {
    for (int t = 0; t < kSameGameTurns; ++t) key.push_back(Value(f, h, t));
  }
  return key;
}

using Candidate = std::pair<size_t, const SeasonFile*>;  // a round's index and a file of it

// The first earlier file of another round that `f` repeats, if one; then `f` joins the candidates.
template <typename Key>
std::optional<Candidate> Match(std::map<Key, std::vector<Candidate>>& map, const Key& key, size_t round,
                               const SeasonFile& f) {
  std::vector<Candidate>& candidates = map[key];
  std::optional<Candidate> found;
  for (const Candidate& candidate : candidates) {
    if (candidate.first != round && (SameSave(*candidate.second, f) || SameGame(*candidate.second, f))) {
      found = candidate;
      break;
    }
  }
  candidates.emplace_back(round, &f);
  return found;
}

std::vector<SeasonRepeat> FindRepeats(const std::vector<SeasonRound>& rounds) {
  std::map<std::string, std::vector<Candidate>> byHash;
  std::map<std::vector<int32_t>, std::vector<Candidate>> byStart;
  std::vector<SeasonRepeat> repeats;
  for (size_t r = 0; r < rounds.size(); ++r) {
    for (const SeasonFile& f : rounds[r].Files) {
      const bool histories = WellFormed(f) && TellingTurns(f) >= kSameGameTurns;
      std::optional<Candidate> found;
      if (!f.BodyHash.empty()) found = Match(byHash, f.BodyHash, r, f);
      const std::optional<Candidate> game = histories ? Match(byStart, Bucket(f), r, f) : std::nullopt;
      if (!found) found = game;
      if (!found) continue;
      const bool save = SameSave(*found->second, f);
      repeats.push_back({save ? SeasonRepeat::SameSave : SeasonRepeat::SameGame, r, found->first, f.Path,
                         found->second->Path});
    }
  }
  return repeats;
}

void Enter(SeasonEntry& entry, const SeasonFile& f) {
  ++entry.Files;
  if (f.LeftOut || f.Locked) {
    if (!entry.Played) {
      entry.FileName = f.FileName;
      entry.LeftOut = f.LeftOut ? f.LeftOutReason : std::string(kLockedReason);
    }
    return;
  }
  if (entry.Played && f.LadderFinal <= entry.Points) return;
  entry.Played = true;
  entry.Points = f.LadderFinal;
  entry.Verdict = f.Verdict;
  entry.FileName = f.FileName;
  entry.LeftOut.clear();
}

void Rank(std::vector<SeasonPlayer>& players) {
  for (SeasonPlayer& p : players) {
    for (const SeasonEntry& e : p.Rounds) {
      if (!e.Played) continue;
      p.Total += e.Points;
      ++p.RoundsPlayed;
      p.Fair += e.Verdict == "Fair";
      p.Average += e.Verdict == "Average";
      p.Cheat += e.Verdict == "Cheat";
    }
  }
  std::stable_sort(players.begin(), players.end(), [](const SeasonPlayer& a, const SeasonPlayer& b) {
    if (a.Total != b.Total) return a.Total > b.Total;
    if (a.RoundsPlayed != b.RoundsPlayed) return a.RoundsPlayed > b.RoundsPlayed;
    return PlayerKey(a.Nick) < PlayerKey(b.Nick);
  });
  for (size_t k = 0; k < players.size(); ++k)
    players[k].Place =
        k > 0 && players[k].Total == players[k - 1].Total ? players[k - 1].Place : static_cast<int>(k) + 1;
}

}  // namespace

SeasonStandings ComputeStandings(std::vector<SeasonRound> rounds, const std::vector<NickJoin>& joins) {
  std::map<std::string, std::string> joined, names;
  for (const NickJoin& j : joins) {
    joined[PlayerKey(j.Nick)] = PlayerKey(j.Player);
    names[PlayerKey(j.Player)] = j.Player;
  }
  SeasonStandings standings;
  standings.Repeats = FindRepeats(rounds);
  std::map<std::string, size_t> index;
  for (size_t r = 0; r < rounds.size(); ++r) {
    for (SeasonFile& f : rounds[r].Files) {
      if (f.Nick.empty() && f.LeftOut) continue;  // a file that did not load names no player
      const std::string key = Resolve(PlayerKey(f.Nick), joined);
      const auto [it, added] = index.emplace(key, standings.Players.size());
      if (added) standings.Players.emplace_back().Rounds.resize(rounds.size());
      SeasonPlayer& player = standings.Players[it->second];
      const auto named = names.find(key);
      player.Nick = named != names.end() ? named->second : f.Nick;
      if (std::find(player.Nicks.begin(), player.Nicks.end(), f.Nick) == player.Nicks.end())
        player.Nicks.push_back(f.Nick);
      Enter(player.Rounds[r], f);
      f.Histories = {};
    }
  }
  Rank(standings.Players);
  standings.Rounds = std::move(rounds);
  return standings;
}

SeasonStandings ReadStandings(const SeasonArchive& archive) {
  return ComputeStandings(archive.Rounds(), archive.Joins());
}

}  // namespace vsl
