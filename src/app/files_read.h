#pragma once
// The list of files a run read, kept by the model; the write door checks every target against it.

#include <string>
#include <utility>
#include <vector>

namespace vsl {

// The files a run read, which no output may replace: the saves of the last batch, every tournament
// settings file read since the start, and the season archive the run opened.
class FilesRead {
 public:
  // The saves of a new batch, in place of those of the batch before.
  void SetSaves(std::vector<std::string> paths) { saves_ = std::move(paths); }
  void AddSettingsFile(const std::string& path);
  const std::vector<std::string>& Saves() const { return saves_; }
  const std::vector<std::string>& SettingsFiles() const { return settingsFiles_; }
  void SetSeasonArchive(std::string path) { seasonArchive_ = std::move(path); }
  const std::string& SeasonArchive() const { return seasonArchive_; }

 private:
  std::vector<std::string> saves_;
  std::vector<std::string> settingsFiles_;
  std::string seasonArchive_;  // empty: none
};

}  // namespace vsl
