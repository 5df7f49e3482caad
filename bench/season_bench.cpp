// The season archive at a season's end: adding a round of 100 files to an archive of 30 rounds, and
// writing the season page from it. Each should take well under a second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/export/season_export.h"
#include "app/season/archive.h"
#include "app/season/standings.h"

namespace vsl::bench {
namespace {

constexpr int kRounds = 30, kFiles = 100, kTurns = 400;

// A round of 100 players' files, each a game of its own over 400 turns.
SeasonRound BenchRound(int number) {
  SeasonRound round;
  round.Title = "Round " + std::to_string(number);
  round.StartDate = "2026-01-01";
  round.Settings = R"({"audit": {"startDate": "01-01-2026"}})";
  for (int i = 0; i < kFiles; ++i) {
    SeasonFile& f = round.Files.emplace_back();
    f.Path = "/round" + std::to_string(number) + "/Player" + std::to_string(i) + ".Save";
    f.FileName = "Player" + std::to_string(i);
    f.Nick = "Player " + std::to_string(i % 120);
    f.LeaderName = "Augustus", f.CivName = "Rome";
    f.Numbers = std::string(2000, 'n');
    f.Verdict = "Fair";
    f.LadderFinal = 1000 * i + number;
    f.ElapsedTurns = kTurns - 1, f.HistoryTurns = kTurns;
    for (int v = 0; v < 7 * kTurns; ++v) f.Histories.push_back((number * kFiles + i) * 7919 + v);
  }
  return round;
}

std::string SeasonOfThirty() {
  const std::string path = (std::filesystem::temp_directory_path() / "vsl-bench-season.vsls").string();
  std::filesystem::remove(path);
  SeasonArchive archive(path, {.Create = true});
  for (int r = 1; r <= kRounds; ++r) archive.AddRound(BenchRound(r));
  return path;
}

void BM_SeasonAddRound(benchmark::State& state) {
  const std::string path = SeasonOfThirty();
  int number = kRounds;
  for (auto _ : state) {
    state.PauseTiming();
    SeasonRound round = BenchRound(++number);
    state.ResumeTiming();
    SeasonArchive archive(path);
    archive.AddRound(std::move(round));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SeasonAddRound)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SeasonPage(benchmark::State& state) {
  const std::string path = SeasonOfThirty();
  for (auto _ : state) {
    SeasonArchive archive(path);
    benchmark::DoNotOptimize(
        RenderSeasonPage(ReadStandings(archive), {.Title = "", .Generated = "now", .Language = "en"}));
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SeasonPage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vsl::bench
