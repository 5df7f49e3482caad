#pragma once
// The season archive: one SQLite file holding every round of a season and the nicks the referee joined.
// It is a door like the program's other files: its format is versioned (older archives are brought up
// to date when opened, a newer one is refused), it is refused when it is not a regular file or too
// large, a damaged archive is reported and left as it is, a round is added whole or not at all (a kill
// at any moment leaves the archive as before or with the whole round), and two programs adding at once
// take turns, the second waiting a bounded time.
//
// Use:
//   SeasonArchive archive(path, {.Create = true});   // throws ArchiveError naming the file
//   archive.AddRound(round, /*replace=*/false);

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/season/season_round.h"

struct sqlite3;

namespace vsl {

// An archive that cannot be opened, read or written, or may not be: what() is "<path>: <reason>".
class ArchiveError : public std::runtime_error {
 public:
  ArchiveError(const std::string& path, const std::string& reason)
      : std::runtime_error(path + ": " + reason) {}
};

// A round that is already in the archive (the same title, or the same files) and was not to be replaced.
class RoundExistsError : public ArchiveError {
 public:
  using ArchiveError::ArchiveError;
};

// The largest archive opened or grown: some thousand rounds of a hundred long games.
inline constexpr uint64_t kMaxArchiveBytes = uint64_t{1} << 30;

struct ArchiveOptions {
  bool Create = false;  // make a new archive when no file has the name (else that is an error)
  // How long to wait while another program adds a round before giving up with a message.
  std::chrono::milliseconds BusyTimeout{15000};
  uint64_t MaxBytes = kMaxArchiveBytes;
  // Called inside the transaction that adds a round: step 0 after it began, step i after the i-th file,
  // step n + 1 before it commits. Tests end the process there; the program leaves it empty.
  std::function<void(int step)> OnAddStep = nullptr;
};

// Nicks the referee counts as one player: the nick as typed, and the nick it joins.
struct NickJoin {
  std::string Nick, Player;
  bool operator==(const NickJoin&) const = default;
};

class SeasonArchive {
 public:
  // The format this program writes. 1: rounds and files; 2: joined nicks.
  static constexpr int kVersion = 2;

  // Opens (or with options.Create makes) the archive at `path`: refuses a folder, a device or a FIFO, a
  // file over the size bound, an empty file, a file that is not a season archive, a damaged archive and
  // one written by a newer version; brings an older one up to date.
  explicit SeasonArchive(const std::string& path, ArchiveOptions options = {});
  ~SeasonArchive();
  SeasonArchive(const SeasonArchive&) = delete;
  SeasonArchive& operator=(const SeasonArchive&) = delete;

  const std::string& Path() const { return path_; }

  // Adds the round in one transaction; its Id and AddedAt are set here (an empty title becomes
  // "Round N"). A round with the same title or the same files as one in the archive throws
  // RoundExistsError, unless `replace`: then it takes that round's place and number. Returns the id.
  int64_t AddRound(SeasonRound round, bool replace = false);
  // The place of the round `id` in the season, from 1.
  int64_t RoundNumber(int64_t id) const;
  // Every round, in order, each checked against the checksum it was stored with.
  std::vector<SeasonRound> Rounds() const;
  // Counts `nick` as the player `player` from now on (case and markup ignored in both). Joining a nick
  // to itself takes a join back.
  void JoinNicks(const std::string& nick, const std::string& player);
  std::vector<NickJoin> Joins() const;

 private:
  class Statement;
  friend class Statement;
  void Open(bool create);
  void Prepare(bool existed);
  bool CheckAndBringUpToDate(bool existed, bool write);
  void Migrate(int from);
  [[noreturn]] void Fail(int rc, const std::string& doing) const;
  void Exec(const char* sql, const std::string& doing);
  void Begin();
  int64_t FindExisting(const SeasonRound& round, const std::string& filesHash, bool replace);
  void InsertFiles(int64_t id, const std::vector<SeasonFile>& files);

  std::string path_;
  std::chrono::milliseconds busyTimeout_;
  uint64_t maxBytes_;
  std::function<void(int)> onAddStep_;
  sqlite3* db_ = nullptr;
};

// The checksum a round is stored with: SHA-256 over its title, dates, settings and files.
std::string RoundChecksum(const SeasonRound& round);
// SHA-256 over the files alone: two rounds with the same files are the same round.
std::string FilesChecksum(const std::vector<SeasonFile>& files);

}  // namespace vsl
