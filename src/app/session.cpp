#include "app/session.h"

#include <algorithm>
#include <exception>

#include "app/ladder_components.h"

namespace vsl {

Session::Session(std::shared_ptr<const LocaleServices> locale) : model_(std::move(locale)) {}

// --- The batch -------------------------------------------------------------------------------------

void Session::BeginLoad(const std::vector<std::string>& paths) {
  loadPaths_ = paths;
  lastBatch_ = {};
  notes_ = {};
}

void Session::EndLoad(const BatchResult& result, BatchEnd end) {
  lastBatch_ = result;
  notes_ = {};
  notes_.Loaded = result.Loaded;
  const size_t leftOut = std::min(static_cast<size_t>(std::max(result.LeftOut, 0)), loadPaths_.size());
  notes_.Selected = static_cast<int>(loadPaths_.size() - leftOut);
  notes_.LeftOut.assign(loadPaths_.end() - static_cast<std::ptrdiff_t>(leftOut), loadPaths_.end());
  for (const SkippedFile& f : result.Skipped) notes_.Skipped.emplace_back(f.Path, f.Message);
  // A batch that read every file it was to read is whole, however it ended (a rendering that failed
  // after the last file, a cancel that came too late).
  const int read = result.Loaded + static_cast<int>(result.Skipped.size());
  notes_.End = read < notes_.Selected ? end : BatchEnd::Complete;
  if (result.Loaded > 0) {
    sortedBy_ = SortKey::FileName;
    sortedAscending_ = model_.Ascending(SortKey::FileName);
  }
  for (size_t i = 0; i < kLadderComponents.size(); ++i)
    loadedMaxima_[i] = model_.Ladder().*kLadderComponents[i].Maximum;
  if (AnyFixed()) ApplyFixed();
}

BatchResult Session::Load(const std::vector<std::string>& paths, BatchOptions options) {
  BatchResult result;
  options.Result = &result;
  BeginLoad(paths);
  try {
    model_.Button1Click(paths, options);
  } catch (...) {
    // The batch's own error is the one to report; the fixed maxima that cannot be rendered over what
    // it left are reported by the next rendering.
    try {
      EndLoad(result, BatchEnd::Failed);
    } catch (const std::exception&) {
    }
    throw;
  }
  EndLoad(result, BatchEnd::Complete);
  return result;
}

// --- The tournament settings file ------------------------------------------------------------------

std::vector<BatchWarning> Session::Warnings() const {
  if (std::none_of(fixed_.begin(), fixed_.end(), [](const auto& m) { return !m.has_value(); })) {
    BatchResult result = lastBatch_;
    result.Maxima.reset();
    return BatchWarnings(model_, result);
  }
  return BatchWarnings(model_, lastBatch_);
}

bool Session::AnyFixed() const {
  return std::any_of(fixed_.begin(), fixed_.end(), [](const auto& m) { return m.has_value(); });
}

void Session::ApplyFixed() {
  for (size_t i = 0; i < kLadderComponents.size(); ++i) {
    if (fixed_[i]) model_.Edits().*kLadderComponents[i].MaxEdit = std::to_string(*fixed_[i]);
  }
  model_.PopFactorEChange();
}

void Session::OpenTournamentFile(const std::string& path) {
  opened_ = LoadTournamentSettings(path);
  const TournamentSettings& settings = opened_;
  model_.Inputs().AddSettingsFile(path);
  // Named once it has loaded: a file that failed to load rules nothing.
  tournamentFile_ = path;
  fixed_ = settings.Maxima;
  // As a referee would type them: the audit settings, which re-audit, then the factors and the fixed
  // maxima, left as a Ladder edit is left.
  ApplyAuditSettings(settings, model_.Edits(), model_.Locale().DecimalSeparator());
  model_.Edit6Change();
  ApplyLadderSettings(settings, model_.Edits());
  model_.PopFactorEChange();
}

void Session::RestoreTournamentFile(const std::string& path, const FixedMaxima& fixed) {
  tournamentFile_ = path;
  fixed_ = fixed;
  if (!AnyFixed()) return;
  try {
    ApplyFixed();
  } catch (const std::exception&) {
    // Edits that do not convert are the window's to mark; the maxima are in the edits and in force
    // from the next rendering on.
  }
}

void Session::ForgetTournamentFile() {
  tournamentFile_.clear();
  fixed_ = {};
}

TournamentSettings Session::SettingsToSave(std::vector<std::pair<std::string, std::string>>* refused) const {
  TournamentSettings base;
  base.RoundChoices = model_.ThisRound();
  TournamentSettings settings = SettingsFromEdits(model_, base, refused);
  for (size_t i = 0; i < settings.Maxima.size(); ++i) {
    if (!fixed_[i] && settings.Maxima[i] == loadedMaxima_[i]) settings.Maxima[i].reset();
  }
  return settings;
}

// --- Sorting ---------------------------------------------------------------------------------------

void Session::SortClick(SortKey key) {
  // The rows stand in the direction the key had before the click flipped it.
  sortedBy_ = key;
  sortedAscending_ = model_.Ascending(key);
  model_.SortClick(key);
}

}  // namespace vsl
