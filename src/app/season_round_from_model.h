#pragma once
// A loaded round as the season archive keeps it, made from the model and its export; adding it to an archive.

#include <string>

#include "app/batch.h"
#include "app/season/season_round.h"

namespace vsl {

class WindowModel;

// The model's rows, with the numbers, names and settings its JSON export gives, then the files the
// referee left out (WindowModel::LeftOutOfBatch) and those the batch skipped, each with its reason. The
// round's title is the model's round's; an empty one lets the archive number the round.
SeasonRound RoundFromModel(const WindowModel& model, const BatchResult& batch);

// "Add this round to the season": refuses an archive that is a file the run read (ExportError), opens
// the archive (making it where no file has its name) and adds the round (ArchiveError,
// RoundExistsError), titled `title` where the model's round has no title. Returns the round's number
// in the season.
int64_t AddRoundToSeason(const std::string& archive, const WindowModel& model, const BatchResult& batch,
                         bool replace, const std::string& title = "");

}  // namespace vsl
