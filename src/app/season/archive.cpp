// The season archive on SQLite's C library: a file in its rollback-journal mode, so that a transaction
// is either wholly in the file or, after a crash, undone by the next program that opens it.

#include "app/season/archive.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QString>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/season/player_key.h"
#include "save/platform.h"

namespace vsl {
namespace {

// "VSLs": tells a season archive from another program's SQLite file.
constexpr int32_t kApplicationId = 0x56534c73;

// Migration i takes an archive of version i to version i + 1; version 0 is a new, empty file.
constexpr std::array<const char*, SeasonArchive::kVersion> kMigrations = {
    // 1: the rounds and their files.
    "CREATE TABLE rounds("
    " id INTEGER PRIMARY KEY, title TEXT NOT NULL UNIQUE, added_at TEXT NOT NULL,"
    " start_date TEXT NOT NULL, settings TEXT NOT NULL, files_hash TEXT NOT NULL, checksum TEXT NOT NULL);"
    "CREATE INDEX rounds_files ON rounds(files_hash);"
    "CREATE TABLE files("
    " round_id INTEGER NOT NULL REFERENCES rounds(id), position INTEGER NOT NULL,"
    " path TEXT NOT NULL, file_name TEXT NOT NULL, body_hash TEXT NOT NULL, file_date REAL NOT NULL,"
    " nick TEXT NOT NULL, leader_type INTEGER NOT NULL, civ_type INTEGER NOT NULL,"
    " leader_name TEXT NOT NULL, civ_name TEXT NOT NULL, numbers TEXT NOT NULL, verdict TEXT NOT NULL,"
    " locked INTEGER NOT NULL, ladder_final INTEGER NOT NULL, left_out INTEGER NOT NULL,"
    " left_out_reason TEXT NOT NULL, start_turn INTEGER NOT NULL, elapsed_turns INTEGER NOT NULL,"
    " history_turns INTEGER NOT NULL, histories BLOB NOT NULL,"
    " PRIMARY KEY(round_id, position)) WITHOUT ROWID;",
    // 2: nicks the referee joined into one player, by the key of the nick.
    "CREATE TABLE joins(nick_key TEXT PRIMARY KEY, nick TEXT NOT NULL, player TEXT NOT NULL) WITHOUT ROWID;",
};

// One column order is shared by InsertFiles' bind indices (3..21) and Rounds' column indices
// (1..19). A column added here must be placed at the same position in both and in a migration.
constexpr const char* kFileColumns =
    "path, file_name, body_hash, file_date, nick, leader_type, civ_type, leader_name, civ_name, numbers,"
    " verdict, locked, ladder_final, left_out, left_out_reason, start_turn, elapsed_turns, history_turns,"
    " histories";

// A size as a person reads it, rounded up: "4 KiB", "1024 MiB".
std::string Mib(uint64_t bytes) {
  // Both branches round up. For example, 1 byte gives (1 + 1023) >> 10 = 1 KiB, and 1048577 bytes
  // gives (1048577 + 1048575) >> 20 = 2 MiB.
  if (bytes < (uint64_t{1} << 20)) return std::to_string((bytes + 1023) >> 10) + " KiB";
  return std::to_string((bytes + (uint64_t{1} << 20) - 1) >> 20) + " MiB";
}

// Length-prefixed fields into a SHA-256, so that no two different rounds feed the same bytes.
class Digest {
 public:
  void Add(const std::string& text) {
    // The byte length goes first, so "ab" then "c" and "a" then "bc" feed different bytes.
    Add(static_cast<int64_t>(text.size()));
    hash_.addData(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  }
  void Add(int64_t value) {
    // The raw bytes of the integer go in, in the machine's own byte order.
    hash_.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
  }
  // A double is hashed by its bit pattern, so 0.0 and -0.0 give different digests.
  void Add(double value) { Add(std::bit_cast<int64_t>(value)); }
  // The count goes first, then the raw int32 bytes; an empty vector adds only the count.
  void Add(const std::vector<int32_t>& values) {
    Add(static_cast<int64_t>(values.size()));
    hash_.addData(QByteArrayView(reinterpret_cast<const char*>(values.data()),
                                 static_cast<qsizetype>(values.size() * sizeof(int32_t))));
  }
  // The order is fixed: nine texts, eight integers, the date, then the histories. Changing it, or
  // adding a field, changes every checksum, and rounds already stored would then fail the check in
  // Rounds.
  void Add(const SeasonFile& f) {
    for (const std::string* text : {&f.Path, &f.FileName, &f.BodyHash, &f.Nick, &f.LeaderName, &f.CivName,
                                    &f.Numbers, &f.Verdict, &f.LeftOutReason})
      Add(*text);
    for (int64_t n :
         {int64_t{f.LeaderType}, int64_t{f.CivType}, int64_t{f.Locked}, int64_t{f.LadderFinal},
          int64_t{f.LeftOut}, int64_t{f.StartTurn}, int64_t{f.ElapsedTurns}, int64_t{f.HistoryTurns}})
      Add(n);
    Add(f.FileDate);
    Add(f.Histories);
  }
  // Gives the 32-byte digest as 64 lowercase hex characters.
  std::string Hex() const { return hash_.result().toHex().toStdString(); }

 private:
  QCryptographicHash hash_{QCryptographicHash::Sha256};
};

}  // namespace

std::string FilesChecksum(const std::vector<SeasonFile>& files) {
  Digest digest;
  // The count goes first, so the digest also tells how the files are split into rounds.
  digest.Add(static_cast<int64_t>(files.size()));
  for (const SeasonFile& file : files) digest.Add(file);
  return digest.Hex();
}

std::string RoundChecksum(const SeasonRound& round) {
  Digest digest;
  for (const std::string* text : {&round.Title, &round.AddedAt, &round.StartDate, &round.Settings})
    digest.Add(*text);
  // The files' digest goes in as a length-prefixed text. Id is not hashed, so a round's checksum
  // does not depend on the id it gets.
  digest.Add(FilesChecksum(round.Files));
  return digest.Hex();
}

// A prepared statement whose failures are the archive's errors.
class SeasonArchive::Statement {
 public:
  // Fail always throws, so no Statement is left standing after a failed preparation.
  Statement(const SeasonArchive& archive, const char* sql, const std::string& doing)
      : archive_(archive), doing_(doing) {
    // A length of -1 reads the SQL up to its NUL. Only the first statement in the text is
    // prepared, which is why multi-statement migrations go through Exec instead.
    const int rc = sqlite3_prepare_v2(archive.db_, sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) archive.Fail(rc, doing);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may go away before Step.
    return Check(sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  Statement& Bind(int i, int64_t n) { return Check(sqlite3_bind_int64(stmt_, i, n)); }
  Statement& Bind(int i, double x) { return Check(sqlite3_bind_double(stmt_, i, x)); }
  Statement& Bind(int i, const std::vector<int32_t>& values) {
    static const int32_t none = 0;
    // An empty vector may have no data pointer, and a null pointer would bind SQL NULL, which the
    // NOT NULL histories column refuses. Pointing at `none` with size 0 binds an empty blob
    // instead.
    const void* data = values.empty() ? &none : values.data();
    return Check(sqlite3_bind_blob64(stmt_, i, data, values.size() * sizeof(int32_t), SQLITE_TRANSIENT));
  }
  // True while a row is there to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    // Any code other than ROW or DONE throws through Fail, which first rolls back an open
    // transaction.
    if (rc != SQLITE_DONE) archive_.Fail(rc, doing_);
    return false;
  }
  // Run is for statements that give no rows. It resets the statement and clears its bindings so
  // the same Statement can be bound and run again, as InsertFiles does once per file.
  void Run() {
    Step();
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  int64_t Int(int c) const { return sqlite3_column_int64(stmt_, c); }
  double Real(int c) const { return sqlite3_column_double(stmt_, c); }
  std::string Text(int c) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
    // A NULL column gives an empty string. The length comes from sqlite3_column_bytes, read after
    // the text, so embedded NULs are kept.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, c))) : std::string();
  }
  std::vector<int32_t> Ints(int c) const {
    const void* data = sqlite3_column_blob(stmt_, c);
    // Bytes past a multiple of four are dropped: a 10-byte blob gives two values.
    std::vector<int32_t> values(static_cast<size_t>(sqlite3_column_bytes(stmt_, c)) / sizeof(int32_t));
    if (data && !values.empty()) std::memcpy(values.data(), data, values.size() * sizeof(int32_t));
    return values;
  }

 private:
  Statement& Check(int rc) {
    if (rc != SQLITE_OK) archive_.Fail(rc, doing_);
    return *this;
  }
  const SeasonArchive& archive_;
  std::string doing_;
  sqlite3_stmt* stmt_ = nullptr;
};

// These fields are set before Open because Fail reads path_, busyTimeout_ and maxBytes_ for its
// messages.
SeasonArchive::SeasonArchive(const std::string& path, ArchiveOptions options)
    : path_(path),
      busyTimeout_(options.BusyTimeout),
      maxBytes_(options.MaxBytes),
      onAddStep_(std::move(options.OnAddStep)) {
  try {
    Open(options.Create);
  } catch (...) {
    // A refused archive leaves no connection behind: the destructor does not run for it.
    sqlite3_close_v2(db_);
    throw;
  }
}

SeasonArchive::~SeasonArchive() {
  sqlite3_close_v2(db_);
}

void SeasonArchive::Fail(int rc, const std::string& doing) const {
  // With a connection, the connection's last message is used; without one, the generic text for
  // the code.
  const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  // An open transaction is rolled back before throwing, so a failure midway through AddRound or
  // JoinNicks leaves nothing half-written and the connection usable.
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Extended result codes are on, so the low byte is taken to get the primary code; an extended
  // code such as SQLITE_IOERR_WRITE reduces to SQLITE_IOERR.
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      throw ArchiveError(path_, "the season archive is damaged or is not a season archive (" + detail +
                                    "); it was left as it is: use a copy from before the damage");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      throw ArchiveError(path_,
                         "another program is adding to this season archive and was still at it after " +
                             QString::number(busyTimeout_.count() / 1000.0).toStdString() +
                             " seconds; nothing was changed: try again when it has finished");
    case SQLITE_FULL:
      // SQLITE_FULL also comes when the max_page_count set in Prepare is reached, which is why the
      // size bound is named.
      throw ArchiveError(path_, "cannot " + doing + ": the disk is full or the archive would pass " +
                                    Mib(maxBytes_) + "; nothing was changed");
    default:
      throw ArchiveError(path_, "cannot " + doing + ": " + detail);
  }
}

void SeasonArchive::Exec(const char* sql, const std::string& doing) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(rc, doing);
}

// Waits (up to the busy timeout) for the right to write, so that a program adding a round never works
// on what another is changing.
void SeasonArchive::Begin() {
  // IMMEDIATE takes the write lock at once, waiting up to the busy timeout. So a second writer
  // waits or fails here, before any change, instead of partway through.
  Exec("BEGIN IMMEDIATE", "open the season archive");
}

void SeasonArchive::Open(bool create) {
  const PathKind kind = KindOf(path_);
  const bool existed = kind != PathKind::Missing;
  if (kind == PathKind::Folder) throw ArchiveError(path_, "is a folder, not a season archive");
  if (existed && kind != PathKind::Regular)
    throw ArchiveError(path_, "is not a regular file; a season archive is a file of its own");
  if (existed) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(SystemPath(path_), error);
    if (error) throw ArchiveError(path_, "cannot open the season archive: " + error.message());
    if (size > maxBytes_)
      throw ArchiveError(
          path_, "is " + Mib(size) + ", more than the " + Mib(maxBytes_) + " a season archive may take");
    // An empty file would otherwise reach the application_id check and be reported as another
    // program's database; this gives it a message of its own.
    if (size == 0)
      throw ArchiveError(
          path_, "is empty, not a season archive; a new archive is made only where no file has its name");
  } else if (!create) {
    throw ArchiveError(path_, "no season archive has this name");
  }
  // CREATE is passed only when no file was there. So an existing file that vanishes before this
  // call is reported instead of silently made anew.
  const int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
  const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) Fail(rc, "open the season archive");
  // Extended codes are why Fail masks rc with 0xff.
  sqlite3_extended_result_codes(db_, 1);
  // While another connection holds a lock, SQLite retries for up to this long before returning
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
  Prepare(existed);
}

// Checks the archive and, where it is new or of an older format, brings it up to date. The checks
// take only a read transaction, so that showing a season neither waits for a program adding a round
// nor needs the right to write the file; an archive to bring up to date is checked again under the
// write lock, since another program may have done it meanwhile.
void SeasonArchive::Prepare(bool existed) {
  // The first pass only reads. Only when it reports that writing is needed does a second pass take
  // the write lock and check everything again.
  if (!CheckAndBringUpToDate(existed, false)) CheckAndBringUpToDate(existed, true);
  Statement pageSize(*this, "PRAGMA page_size", "read the season archive");
  pageSize.Step();
  // For example, 1 GiB over 4096-byte pages gives 262144 pages, past which writes fail with
  // SQLITE_FULL. max_page_count is not stored in the file, so it is set on every open.
  const std::string limit =
      "PRAGMA max_page_count = " + std::to_string(maxBytes_ / static_cast<uint64_t>(pageSize.Int(0)));
  Exec(limit.c_str(), "open the season archive");
}

// False, changing nothing, when the archive needs writing and `write` is false.
bool SeasonArchive::CheckAndBringUpToDate(bool existed, bool write) {
  if (write) {
    Begin();
  } else {
    // A plain BEGIN takes a shared lock at its first read, so the three values and quick_check all
    // see one state of the file.
    Exec("BEGIN", "open the season archive");
  }
  const auto scalar = [this](const char* sql) {
    Statement statement(*this, sql, "read the season archive");
    statement.Step();
    return statement.Int(0);
  };
  const int64_t version = scalar("PRAGMA user_version");
  // A count of 0 tells a file with no schema yet from one that already has tables.
  const int64_t tables = scalar("SELECT count(*) FROM sqlite_master");
  const int64_t id = scalar("PRAGMA application_id");
  // A file this program made has its mark from its first transaction on; a file without it that was
  // there before is someone else's and is never taken over.
  if (id != kApplicationId && (existed || tables > 0)) {
    Exec("ROLLBACK", "open the season archive");
    throw ArchiveError(path_, "is another program's SQLite database, not a season archive");
  }
  if (version > kVersion) {
    Exec("ROLLBACK", "open the season archive");
    throw ArchiveError(path_, "was written by a newer version of this program (archive format " +
                                  std::to_string(version) + "; this version reads formats up to " +
                                  std::to_string(kVersion) + "); it was left as it is");
  }
  {
    Statement check(*this, "PRAGMA quick_check", "check the season archive");
    check.Step();
    // quick_check gives a single row "ok" when it finds nothing; otherwise only its first problem
    // row is read here.
    if (check.Text(0) != "ok") {
      const std::string problem = check.Text(0);
      Exec("ROLLBACK", "open the season archive");
      throw ArchiveError(path_, "the season archive is damaged (" + problem +
                                    "); it was left as it is: use a copy from before the damage");
    }
  }
  // The write pass reaches Migrate even at kVersion. Because version was re-read under the lock,
  // an archive another program brought up to date meanwhile makes Migrate return at once, and
  // COMMIT just ends the transaction.
  if (version != kVersion && !write) {
    Exec("ROLLBACK", "open the season archive");
    return false;
  }
  Migrate(static_cast<int>(version));
  Exec("COMMIT", "open the season archive");
  return true;
}

void SeasonArchive::Migrate(int from) {
  if (from == kVersion) return;
  // For a new file, the mark is written in the same transaction as the tables, so a crash leaves
  // neither.
  if (from == 0)
    Exec(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str(), "make the season archive");
  // For example, from 1 this runs only kMigrations[1], the joins table, then sets user_version to
  // 2. sqlite3_exec runs every statement in a migration's text.
  for (int v = from; v < kVersion; ++v)
    Exec(kMigrations[static_cast<size_t>(v)], "bring the season archive up to date");
  Exec(("PRAGMA user_version = " + std::to_string(kVersion)).c_str(), "bring the season archive up to date");
}

// The round already in the archive that `round` would repeat (0: none). Without `replace` a repeat is
// refused; with it, only one round may be the one replaced.
int64_t SeasonArchive::FindExisting(const SeasonRound& round, const std::string& filesHash, bool replace) {
  // The third column flags a match by title. Ordering by id makes the message list the oldest
  // round first and makes front() the lowest id.
  Statement find(*this,
                 "SELECT id, title, title = ?1 FROM rounds WHERE title = ?1 OR files_hash = ?2 ORDER BY id",
                 "read the season archive");
  find.Bind(1, round.Title).Bind(2, filesHash);
  std::vector<std::pair<int64_t, std::string>> found;
  bool sameTitle = false;
  while (find.Step()) {
    found.emplace_back(find.Int(0), find.Text(1));
    sameTitle = sameTitle || find.Int(2) != 0;
  }
  if (found.empty()) return 0;
  // Two matches, say one by title and another by files, cannot both be replaced. The rollback is
  // needed because this throw does not go through Fail, and AddRound's transaction is open.
  if (!replace || found.size() > 1) {
    Exec("ROLLBACK", "add the round");
    std::string names;
    // For example, two matches give: "Round 1", "Round 3".
    for (const auto& [id, title] : found) names += (names.empty() ? "\"" : ", \"") + title + "\"";
    throw RoundExistsError(
        path_, "the season already has " + std::string(found.size() > 1 ? "rounds " : "the round ") + names +
                   (sameTitle ? " with this title or these files" : " with the same files") +
                   (replace ? "; only one round can be replaced" : "; nothing was added"));
  }
  return found.front().first;
}

void SeasonArchive::InsertFiles(int64_t id, const std::vector<SeasonFile>& files) {
  const std::string sql = std::string("INSERT INTO files(round_id, position, ") + kFileColumns +
                          ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  Statement insert(*this, sql.c_str(), "add the round");
  // The position is the file's index, so Rounds reads the files back in the order given.
  for (size_t i = 0; i < files.size(); ++i) {
    const SeasonFile& f = files[i];
    insert.Bind(1, id)
        .Bind(2, static_cast<int64_t>(i))
        .Bind(3, f.Path)
        .Bind(4, f.FileName)
        .Bind(5, f.BodyHash);
    insert.Bind(6, f.FileDate).Bind(7, f.Nick).Bind(8, int64_t{f.LeaderType}).Bind(9, int64_t{f.CivType});
    insert.Bind(10, f.LeaderName).Bind(11, f.CivName).Bind(12, f.Numbers).Bind(13, f.Verdict);
    insert.Bind(14, int64_t{f.Locked}).Bind(15, int64_t{f.LadderFinal}).Bind(16, int64_t{f.LeftOut});
    insert.Bind(17, f.LeftOutReason).Bind(18, int64_t{f.StartTurn}).Bind(19, int64_t{f.ElapsedTurns});
    insert.Bind(20, int64_t{f.HistoryTurns}).Bind(21, f.Histories);
    insert.Run();
    // Step i is reported after the i-th file, from 1.
    if (onAddStep_) onAddStep_(static_cast<int>(i) + 1);
  }
}

int64_t SeasonArchive::AddRound(SeasonRound round, bool replace) {
  Begin();
  if (onAddStep_) onAddStep_(0);
  if (round.Title.empty()) {
    Statement count(*this, "SELECT count(*) FROM rounds", "read the season archive");
    count.Step();
    // Counted under the write lock: with three rounds the title becomes "Round 4". If a round
    // already has that title, FindExisting treats it like any other repeat.
    round.Title = "Round " + std::to_string(count.Int(0) + 1);
  }
  // AddedAt is set before RoundChecksum, so the checksum covers it.
  round.AddedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
  const std::string filesHash = FilesChecksum(round.Files);
  round.Id = FindExisting(round, filesHash, replace);
  if (round.Id != 0) {
    // A replaced round keeps its id, and so its number and place; its old files are removed before
    // the new ones go in.
    Statement drop(*this, "DELETE FROM files WHERE round_id = ?", "replace the round");
    drop.Bind(1, round.Id).Run();
  } else {
    // One past the highest id, or 1 for an empty archive.
    Statement last(*this, "SELECT coalesce(max(id), 0) + 1 FROM rounds", "read the season archive");
    last.Step();
    round.Id = last.Int(0);
  }
  // FindExisting has left at most one conflicting row, the one with this id, so OR REPLACE
  // overwrites only that row.
  Statement put(
      *this,
      "INSERT OR REPLACE INTO rounds(id, title, added_at, start_date, settings, files_hash, checksum)"
      " VALUES(?,?,?,?,?,?,?)",
      "add the round");
  put.Bind(1, round.Id).Bind(2, round.Title).Bind(3, round.AddedAt).Bind(4, round.StartDate);
  put.Bind(5, round.Settings).Bind(6, filesHash).Bind(7, RoundChecksum(round)).Run();
  InsertFiles(round.Id, round.Files);
  if (onAddStep_) onAddStep_(static_cast<int>(round.Files.size()) + 1);
  // Everything since Begin is committed at once; a kill before this point leaves the archive as it
  // was.
  Exec("COMMIT", "add the round");
  return round.Id;
}

int64_t SeasonArchive::RoundNumber(int64_t id) const {
  // A round's number is its rank by id: with ids 1, 2 and 5, id 5 is round 3.
  Statement count(*this, "SELECT count(*) FROM rounds WHERE id <= ?", "read the season archive");
  count.Bind(1, id).Step();
  return count.Int(0);
}

std::vector<SeasonRound> SeasonArchive::Rounds() const {
  std::vector<SeasonRound> rounds;
  std::vector<std::string> checksums;
  Statement list(*this, "SELECT id, title, added_at, start_date, settings, checksum FROM rounds ORDER BY id",
                 "read the season archive");
  while (list.Step()) {
    SeasonRound& round = rounds.emplace_back();
    round.Id = list.Int(0);
    round.Title = list.Text(1), round.AddedAt = list.Text(2), round.StartDate = list.Text(3);
    round.Settings = list.Text(4);
    checksums.push_back(list.Text(5));
  }
  // Both queries are ordered by round id, so a single forward walk matches files to rounds.
  const std::string sql =
      std::string("SELECT round_id, ") + kFileColumns + " FROM files ORDER BY round_id, position";
  Statement files(*this, sql.c_str(), "read the season archive");
  size_t r = 0;
  while (files.Step()) {
    while (r < rounds.size() && rounds[r].Id < files.Int(0)) ++r;
    // A file row whose round_id matches no round.
    if (r == rounds.size() || rounds[r].Id != files.Int(0))
      throw ArchiveError(path_, "the season archive is damaged (a file of no round); it was left as it is");
    SeasonFile& f = rounds[r].Files.emplace_back();
    f.Path = files.Text(1), f.FileName = files.Text(2), f.BodyHash = files.Text(3),
    f.FileDate = files.Real(4);
    f.Nick = files.Text(5), f.LeaderType = static_cast<int32_t>(files.Int(6));
    f.CivType = static_cast<int32_t>(files.Int(7)), f.LeaderName = files.Text(8), f.CivName = files.Text(9);
    f.Numbers = files.Text(10), f.Verdict = files.Text(11), f.Locked = files.Int(12) != 0;
    f.LadderFinal = static_cast<int32_t>(files.Int(13)), f.LeftOut = files.Int(14) != 0;
    f.LeftOutReason = files.Text(15), f.StartTurn = static_cast<int32_t>(files.Int(16));
    f.ElapsedTurns = static_cast<int32_t>(files.Int(17)),
    f.HistoryTurns = static_cast<int32_t>(files.Int(18));
    f.Histories = files.Ints(19);
  }
  for (size_t i = 0; i < rounds.size(); ++i) {
    // Rounds and checksums were pushed together, so index i pairs them. Any stored value changed
    // since AddRound makes the recomputed checksum differ.
    if (RoundChecksum(rounds[i]) != checksums[i])
      throw ArchiveError(path_,
                         "the season archive is damaged (round \"" + rounds[i].Title +
                             "\" does not read back as it was stored); it was left as it is: use a copy "
                             "from before the damage");
  }
  return rounds;
}

void SeasonArchive::JoinNicks(const std::string& nick, const std::string& player) {
  // Joins are keyed by PlayerKey, so "<b>Anna</b>" and " anna " address the same row.
  const std::string key = PlayerKey(nick);
  if (key.empty()) throw ArchiveError(path_, "a nick to join cannot be empty");
  Begin();
  // Joining a nick to its own key removes its row. Otherwise INSERT OR REPLACE on nick_key
  // replaces any earlier join of that nick.
  if (key == PlayerKey(player)) {
    Statement drop(*this, "DELETE FROM joins WHERE nick_key = ?", "join the nicks");
    drop.Bind(1, key).Run();
  } else {
    Statement put(*this, "INSERT OR REPLACE INTO joins(nick_key, nick, player) VALUES(?,?,?)",
                  "join the nicks");
    put.Bind(1, key).Bind(2, nick).Bind(3, player).Run();
  }
  Exec("COMMIT", "join the nicks");
}

std::vector<NickJoin> SeasonArchive::Joins() const {
  std::vector<NickJoin> joins;
  // Listed in key order, so the order does not depend on when each join was made.
  Statement list(*this, "SELECT nick, player FROM joins ORDER BY nick_key", "read the season archive");
  while (list.Step()) joins.push_back({list.Text(0), list.Text(1)});
  return joins;
}

}  // namespace vsl
