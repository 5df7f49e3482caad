/*
 * Turns the window model into one season round. Names, numbers and settings come from the model's
 * parsed JSON export; hashes, types, turns and histories come from each row. The files the referee
 * left out and those the batch skipped follow the loaded rows, each with its reason.
 * AddRoundToSeason checks the target, builds the round and stores it in the archive.
 */
#include "app/season_round_from_model.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/cp1251.h"
#include "app/export/output_file.h"
#include "app/export/structured_export.h"
#include "app/season/archive.h"
#include "app/window_model.h"

namespace vsl {
namespace {

// A locked row has no verdict; any honesty other than kFair or kAverage counts as "Cheat".
std::string Verdict(const TSaveDataRec& row) {
  if (row.Locked()) return "";
  switch (row.Honesty) {
    case kFair:
      return "Fair";
    case kAverage:
      return "Average";
    default:
      return "Cheat";
  }
}

// A missing or non-text field reads as empty rather than throwing.
std::string TextOf(const nlohmann::ordered_json& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

// The seven histories over the turns the save recorded (turn indices 0 .. its turns played).
void TakeHistories(const TSaveDataRec& row, SeasonFile& file) {
  // Turn indices run from 0 to ElapsedTurns, so 120 elapsed turns give 121 values per history,
  // capped at kHistoryEntries. The histories are stored one after another, matching the history *
  // HistoryTurns + turn indexing used by the standings.
  file.HistoryTurns = std::clamp(row.ElapsedTurns + 1, 0, kHistoryEntries);
  for (int h = 0; h < 7; ++h) {
    const History& history = row.HistoryOf(h);
    file.Histories.insert(file.Histories.end(), history.begin(), history.begin() + file.HistoryTurns);
  }
}

// "2005-11-27" from the three edits of the tournament start.
std::string StartDate(const WindowModel& model) {
  // Pads with zeros on the left and keeps longer text whole: "7" at width 2 becomes "07".
  const auto padded = [](const std::string& text, size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
  };
  const WindowEdits& e = model.Edits();
  return padded(e.Edit3, 4) + "-" + padded(e.Edit2, 2) + "-" + padded(e.Edit6, 2);
}

}  // namespace

SeasonRound RoundFromModel(const WindowModel& model, const BatchResult& batch) {
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(ResultsJson(model));
  SeasonRound round;
  round.Title = model.ThisRound().Title();
  round.StartDate = StartDate(model);
  round.Settings = doc["settings"].dump();
  const nlohmann::ordered_json& rows = doc["rows"];
  for (int i = 0; i < model.SaveCount(); ++i) {
    const TSaveDataRec& row = model.Row(i);
    // Assumes the export lists rows in model order; `at` throws if it has fewer rows.
    const nlohmann::ordered_json& json = rows.at(static_cast<size_t>(i));
    SeasonFile& f = round.Files.emplace_back();
    f.Path = model.RowPath(i);
    f.FileName = TextOf(json["Base"]["File Name"]);
    f.FileDate = row.FileDate;
    // A zero hash leaves BodyHash empty, so repeat checks compare fields instead. Otherwise it is
    // 16 hex digits: 0xab becomes "00000000000000ab".
    if (row.BodyHash != 0)
      f.BodyHash = QString::number(row.BodyHash, 16).rightJustified(16, '0').toStdString();
    // A locked save's row shows no nick; its name is still the player's.
    f.Nick =
        json["Base"]["NickName"].is_string() ? TextOf(json["Base"]["NickName"]) : Cp1251ToUtf8(row.NickName);
    f.LeaderType = row.LeaderType, f.CivType = row.CivType;
    f.LeaderName = TextOf(json["Base"]["LeaderName"]), f.CivName = TextOf(json["Base"]["CivName"]);
    f.Numbers = json.dump();
    f.Verdict = Verdict(row);
    f.Locked = row.Locked();
    // A locked save counts no points.
    f.LadderFinal = row.Locked() ? 0 : row.LadderFinal;
    f.StartTurn = row.StartTurn, f.ElapsedTurns = row.ElapsedTurns;
    TakeHistories(row, f);
  }
  for (const LeftOutPath& left : model.LeftOutOfBatch()) {
    SeasonFile& f = round.Files.emplace_back();
    f.Path = left.Path;
    f.FileName = FileNameOf(left.Path);
    f.LeftOut = true;
    f.LeftOutReason = left.Reason;
  }
  for (const SkippedFile& skipped : batch.Skipped) {
    SeasonFile& f = round.Files.emplace_back();
    f.Path = skipped.Path;
    f.FileName = FileNameOf(skipped.Path);
    f.LeftOut = true;
    f.LeftOutReason = skipped.Message;
  }
  return round;
}

int64_t AddRoundToSeason(const std::string& archive, const WindowModel& model, const BatchResult& batch,
                         bool replace, const std::string& title) {
  CheckOutputTarget(archive, model.Inputs(), OutputKind::SeasonArchive);
  SeasonRound round = RoundFromModel(model, batch);
  // With both titles empty, the archive numbers the round.
  if (round.Title.empty()) round.Title = title;
  SeasonArchive season(archive, {.Create = true});
  return season.RoundNumber(season.AddRound(std::move(round), replace));
}

}  // namespace vsl
