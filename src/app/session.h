#pragma once
// The referee's session: the window model (the grids, the edits, the rows) together with what the
// referee did beyond them: the last batch and how it ended, the tournament settings file in force and
// the maxima it fixes, the last sort. The window and the report tool both act through it, so that the
// window shows it and re-derives nothing, and the report tool takes the steps a person at the window
// takes.
//
// Use (the report tool; the window runs Model().Button1Click on a thread of its own between BeginLoad
// and EndLoad):
//   Session session;
//   session.OpenTournamentFile(path);        // throws SettingsFileError
//   session.Load(paths, options);            // throws as Button1Click; the batch is recorded first
//   session.SortClick(SortKey::LadderFinal);
//   ExportBytes(session.Model(), ExportFormat::Html, "", &session.Notes());

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/batch.h"
#include "app/batch_notes.h"
#include "app/batch_warnings.h"
#include "app/format.h"
#include "app/tournament_settings.h"
#include "app/window_model.h"

namespace vsl {

// The Ladder maxima a tournament settings file fixes, in the order of kLadderComponents.
using FixedMaxima = std::array<std::optional<int32_t>, 7>;

class Session {
 public:
  explicit Session(std::shared_ptr<const LocaleServices> locale = SystemLocaleServices());
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  WindowModel& Model() { return model_; }
  const WindowModel& Model() const { return model_; }

  // --- The batch ---------------------------------------------------------------------------------
  // A load of `paths` starts: what the last batch loaded, left out and skipped is forgotten.
  void BeginLoad(const std::vector<std::string>& paths);
  // The load ended, after Model().Button1Click returned or threw: records what it loaded, left out and
  // skipped and how it ended, the sort by file name the load made, and puts the fixed maxima back in
  // force over those the batch set. Throws as PopFactorEChange when they cannot be rendered.
  void EndLoad(const BatchResult& result, BatchEnd end);
  // BeginLoad, Button1Click and EndLoad; a batch that ended at an error is recorded, then the error is
  // thrown again.
  BatchResult Load(const std::vector<std::string>& paths, BatchOptions options = {});
  const BatchResult& LastBatch() const { return lastBatch_; }
  // How the last batch ended, for the window's bar and every export.
  const BatchNotes& Notes() const { return notes_; }
  // What the last batch should make the referee check under the current settings (BatchWarnings).
  // Maxima that a settings file fixes all seven are not the batch's: no warning then compares the
  // files with the one that set them.
  std::vector<BatchWarning> Warnings() const;

  // --- The tournament settings file --------------------------------------------------------------
  // Reads the file and puts it in force as a referee would type it: the audit settings (which
  // re-audit), then the factors and the maxima it fixes. Throws SettingsFileError (nothing changed), or
  // the setting error of the rendering (the file is in force).
  void OpenTournamentFile(const std::string& path);
  // The file and the maxima in force when the last run ended: in force again at once, as if the file
  // had been opened (an empty path names no file). Renders; a failing rendering is left to the next.
  void RestoreTournamentFile(const std::string& path, const FixedMaxima& fixed);
  // The settings were saved to `path`: it names the session's settings from now on.
  void SavedTournamentFile(const std::string& path) { tournamentFile_ = path; }
  // Back to the defaults of a fresh window: no file, no fixed maxima (the maxima in force stay until
  // the next load sets them).
  void ForgetTournamentFile();
  const std::string& TournamentFile() const { return tournamentFile_; }
  // The settings file as the last OpenTournamentFile read it (its round among them).
  const TournamentSettings& OpenedSettings() const { return opened_; }
  const FixedMaxima& Fixed() const { return fixed_; }
  bool AnyFixed() const;
  // The settings to save as a tournament settings file: each typed setting that converts (the others
  // added to `refused` as key and problem); of the maxima, those fixed and those typed since the last
  // load, the others following each batch.
  TournamentSettings SettingsToSave(std::vector<std::pair<std::string, std::string>>* refused) const;

  // --- Sorting -----------------------------------------------------------------------------------
  // A sort button: the model's SortClick, remembering the key and the direction the rows now stand in.
  void SortClick(SortKey key);
  // The key the rows were last sorted by (by a click or a load); none before the first.
  std::optional<SortKey> SortedBy() const { return sortedBy_; }
  bool SortedAscending() const { return sortedAscending_; }

  // --- Rows ----------------------------------------------------------------------------------------
  // Row i's reload verdict; none for a locked row, which has none.
  std::optional<Honesty> Verdict(int i) const { return RowVerdict(model_.Row(i)); }

 private:
  // The fixed maxima into the Max edits, then rendered as leaving a Ladder edit renders.
  void ApplyFixed();

  WindowModel model_;
  std::vector<std::string> loadPaths_;  // of the batch loading or loaded last
  BatchResult lastBatch_;
  BatchNotes notes_;
  std::string tournamentFile_;
  TournamentSettings opened_;
  FixedMaxima fixed_;
  std::array<int32_t, 7> loadedMaxima_{};  // as the last load set them (0 before any)
  std::optional<SortKey> sortedBy_;
  bool sortedAscending_ = true;
};

}  // namespace vsl
