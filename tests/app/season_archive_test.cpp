/*
 * Exercises SeasonArchive, an SQLite file of tournament rounds and nick joins: rounds are added
 * and read back, and a repeat is refused unless replacing is asked for. It also covers upgrading a
 * first-format file, refusing damaged or foreign files with a message that starts with the path,
 * and staying whole when a writer is killed or several write at once. Round builds rounds whose
 * values depend on a salt, so two rounds differ. Bytes, Query and Error read the raw file, run SQL
 * past the archive and capture an exception's text. The fixture gives each test its own scratch
 * folder and a season.vsls path in it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/season/archive.h"
#include "support/scratch_dir.h"
#include "support/test_platform.h"

namespace vsl {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each file's Ladder final is 100 x index + salt, and its 7 x 300 history values are v x (index +
// salt); e.g. file 3 of a round with salt 5 has final 305, so rounds with another salt or file
// count never hold the same files.
SeasonRound Round(const std::string& title, int files, int salt) {
  SeasonRound round;
  round.Title = title;
  round.StartDate = "2005-11-27";
  round.Settings = R"({"tournament": {"startDate": "27-11-2005"}})";
  for (int i = 0; i < files; ++i) {
    SeasonFile& f = round.Files.emplace_back();
    f.Path = "/saves/p" + std::to_string(i) + ".Save";
    f.FileName = "p" + std::to_string(i);
    f.Nick = "Игрок " + std::to_string(i);
    f.Numbers = R"({"Ladder": {"Final": )" + std::to_string(100 * i + salt) + "}}";
    f.Verdict = "Fair";
    f.LadderFinal = 100 * i + salt;
    f.FileDate = 38683.5 + i;
    f.HistoryTurns = 300;
    for (int v = 0; v < 7 * 300; ++v) f.Histories.push_back(v * (i + salt));
  }
  return round;
}

// Returns "" for a folder or a missing path, so a case can compare the bytes before and after even
// when there is no file.
std::string Bytes(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Opens read-write without SQLITE_OPEN_CREATE, so a missing file yields "(cannot open)"; the
// callback appends only the first column of each row, with NULL spelled out, so several statements
// give their results run together.
std::string Query(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string result = "(cannot open)";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    result.clear();
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
          return 0;
        },
        &result, nullptr);
  }
  sqlite3_close(db);
  return result;
}

// Returns the message of a thrown std::exception, or "" when the action does not throw.
std::string Error(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

#ifndef _WIN32
// Runs `body` in a child process and returns its wait status.
int InChild(const std::function<void()>& body) {
  // The child runs body and leaves through _exit(0), skipping the parent's exit handlers and test
  // teardown; if body dies by a signal, the returned status shows it.
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}
#endif

class SeasonArchiveTest : public ::testing::Test {
 protected:
  testing::ScratchDir scratch_;
  std::string path_ = scratch_.Path() + "/season.vsls";
};

TEST_F(SeasonArchiveTest, RoundsReadBackWholeAndARepeatIsReplacedOnlyWhenAsked) {
  // Create builds a new archive; without it a missing path is refused, as a later case shows.
  SeasonArchive archive(path_, {.Create = true});
  SeasonRound first = Round("Round one", 3, 1), second = Round("", 2, 2);
  first.Files[2].LeftOut = true;
  first.Files[2].LeftOutReason = "Cheat: reloads";
  // AddRound returns the round's number, counting from 1.
  EXPECT_EQ(archive.AddRound(first), 1);
  EXPECT_EQ(archive.AddRound(second), 2);
  std::vector<SeasonRound> rounds = archive.Rounds();
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].Files, first.Files);
  EXPECT_EQ(rounds[0].Title, "Round one");
  // A round added with an empty title is named "Round" plus its number.
  EXPECT_EQ(rounds[1].Title, "Round 2");
  EXPECT_THAT(rounds[1].AddedAt, StartsWith("20"));

  // The same files under another title, or another round under a title in use.
  SeasonRound again = first;
  again.Title = "Again";
  // The same files under a new title are refused as a repeat, and the message names the earlier
  // round.
  const std::string repeat = Error([&] { archive.AddRound(again); });
  EXPECT_EQ(
      repeat,
      path_ + ": the season already has the round \"Round one\" with the same files; nothing was added");
  EXPECT_THAT(Error([&] { archive.AddRound(Round("Round 2", 1, 9)); }),
              HasSubstr("\"Round 2\" with this title"));
  again.Title = "Round 2";
  // Even with replacing allowed, a round that matches one round by its files and the other by its
  // title throws RoundExistsError.
  EXPECT_THROW(archive.AddRound(again, true), RoundExistsError);  // matches both rounds
  // Replacing by title keeps number 1; after reopening, the round has four files and the last
  // one's final is 100 x 3 + 5 = 305.
  EXPECT_EQ(archive.AddRound(Round("Round one", 4, 5), true), 1);
  rounds = SeasonArchive(path_).Rounds();
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].Files.size(), 4u);
  EXPECT_EQ(rounds[0].Files[3].LadderFinal, 305);

  archive.JoinNicks("<b>Anna</b>", "anna2");
  archive.JoinNicks("Bert", "Bertram");
  // After trimming and ignoring case, this pair names the same player as the Bert join, and the
  // join is taken back instead of added, so only the first join remains.
  archive.JoinNicks(" BERT ", "bert");  // a join taken back
  EXPECT_EQ(archive.Joins(), (std::vector<NickJoin>{{"<b>Anna</b>", "anna2"}}));
  // integrity_check returns the single row "ok" when the database is sound.
  EXPECT_EQ(Query(path_, "PRAGMA integrity_check"), "ok");
}

// An archive of the first format (rounds only) is brought up to date with its rounds kept.
TEST_F(SeasonArchiveTest, AnArchiveOfTheFirstFormatIsBroughtUpToDate) {
  SeasonArchive(path_, {.Create = true}).AddRound(Round("R", 2, 1));
  // Dropping the joins table and setting user_version 1 rebuilds a first-format file; opening it
  // must raise the version to 2 and make joins usable again.
  Query(path_, "DROP TABLE joins; PRAGMA user_version = 1");
  ASSERT_EQ(Query(path_, "PRAGMA user_version"), "1");
  SeasonArchive archive(path_);
  EXPECT_EQ(Query(path_, "PRAGMA user_version"), "2");
  EXPECT_EQ(archive.Rounds().at(0).Files, Round("R", 2, 1).Files);
  archive.JoinNicks("a", "b");
  EXPECT_EQ(archive.Joins().size(), 1u);
}

// Whatever is wrong with the file, the message names it and the file stays as it was.
TEST_F(SeasonArchiveTest, ADoorThatRefusesWhatIsNotASoundArchiveOfItsOwn) {
  SeasonArchive(path_, {.Create = true}).AddRound(Round("R", 40, 1));
  const std::string good = Bytes(path_);
  const auto with = [&](const std::string& name, const std::string& bytes) {
    const std::string path = scratch_.Path() + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  // A byte inside the last file's nick is changed; SQLite still opens the file, and only the
  // archive's own check that the round reads back as stored reports it.
  std::string flipped = good;
  const size_t nick = flipped.rfind("Игрок 39");
  ASSERT_NE(nick, std::string::npos);
  flipped[nick + 1] ^= 0x20;
  std::string header = good;
  // Changing the fourth byte breaks the SQLite file header.
  header[3] = 'x';
  struct Case {
    std::string path, message;
  };
  const std::vector<Case> cases = {
      {with("text", "Just some notes\n"), "is damaged or is not a season archive (file is not a database)"},
      {with("header", header), "is damaged or is not a season archive"},
      {with("half", good.substr(0, good.size() / 2)), "is damaged"},
      {with("flipped", flipped), "damaged (round \"R\" does not read back as it was stored)"},
      {with("empty", ""), "is empty, not a season archive"},
      {scratch_.Path(), "is a folder"},
      {scratch_.Path() + "/none", "no season archive has this name"},
  };
  // Each bad path is opened twice, once for the path prefix and once for the message, and its
  // bytes must be unchanged afterwards, so a refused open neither repairs, truncates nor creates
  // the file.
  for (const Case& c : cases) {
    const std::string bytes = Bytes(c.path);
    EXPECT_THAT(Error([&] { SeasonArchive(c.path).Rounds(); }), StartsWith(c.path + ": "));
    EXPECT_THAT(Error([&] { SeasonArchive(c.path).Rounds(); }), HasSubstr(c.message)) << c.path;
    EXPECT_EQ(Bytes(c.path), bytes) << c.path;
  }
#ifndef _WIN32
  const std::string fifo = scratch_.Path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A named pipe is refused already in the constructor, before Rounds is called.
  EXPECT_EQ(Error([&] { SeasonArchive a(fifo); }),
            fifo + ": is not a regular file; a season archive is a file of its own");
#endif
  // MaxBytes bounds the file: opening an archive already over 4 KiB fails, and an add that would
  // grow it past 1 MiB fails with nothing written.
  EXPECT_THAT(Error([&] { SeasonArchive a(path_, {.MaxBytes = 4096}); }),
              HasSubstr("more than the 4 KiB a season archive may take"));
  EXPECT_THAT(Error([&] { SeasonArchive(path_, {.MaxBytes = 1 << 20}).AddRound(Round("Big", 100, 2)); }),
              HasSubstr("would pass 1 MiB; nothing was changed"));

  // user_version holds the archive format; 3 is above what this code reads, and the file is left
  // as it was.
  Query(path_, "PRAGMA user_version = 3");
  EXPECT_EQ(Error([&] { SeasonArchive a(path_); }),
            path_ +
                ": was written by a newer version of this program (archive format 3; this version reads "
                "formats up to 2); it was left as it is");
  // A known format with an application_id other than the archive's own marks the file as another
  // program's database.
  Query(path_, "PRAGMA user_version = 2; PRAGMA application_id = 7");
  EXPECT_EQ(Error([&] { SeasonArchive a(path_); }),
            path_ + ": is another program's SQLite database, not a season archive");
}

// Killed anywhere while adding, the archive holds the round whole or not at all.
TEST_F(SeasonArchiveTest, AKillWhileAddingLeavesTheRoundWholeOrAbsent) {
#ifdef _WIN32
  GTEST_SKIP() << testing::kPosixOnly << " (child processes killed mid-add)";
#else
  SeasonArchive(path_, {.Create = true}).AddRound(Round("Before", 5, 0));
  // The child is killed at steps 0, 1, 50, 100 and 101 of adding a 100-file round; each time the
  // file must pass integrity_check and hold only the round "Before".
  for (int step : {0, 1, 50, 100, 101}) {
    const int status = InChild([&] {
      SeasonArchive archive(path_, {.OnAddStep = [step](int s) {
                              if (s == step) raise(SIGKILL);
                            }});
      archive.AddRound(Round("Killed", 100, step));
    });
    EXPECT_TRUE(WIFSIGNALED(status)) << step;
    EXPECT_EQ(Query(path_, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(SeasonArchive(path_).Rounds().size(), 1u) << step;
  }
  // Killed at moments the program does not choose, in the middle of writing the file too.
  for (int delay = 2; delay < 80; delay += 7) {
    const pid_t pid = fork();
    if (pid == 0) {
      SeasonArchive archive(path_);
      // The child adds rounds until it is killed; each has its own title and salt, so none is
      // refused as a repeat.
      for (int r = 0;; ++r)
        archive.AddRound(
            Round("Loop " + std::to_string(delay) + "." + std::to_string(r), 100, delay * 1000 + r));
    }
    usleep(static_cast<useconds_t>(delay * 1000));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(Query(path_, "PRAGMA integrity_check"), "ok");
    for (const SeasonRound& round : SeasonArchive(path_).Rounds())
      EXPECT_EQ(round.Files.size(), round.Title == "Before" ? 5u : 100u);
  }
#endif
}

// Two programs adding at once both get their rounds in; one kept waiting too long says so.
TEST_F(SeasonArchiveTest, ProgramsAddingAtOnceTakeTurns) {
#ifdef _WIN32
  GTEST_SKIP() << testing::kPosixOnly << " (child processes)";
#else
  SeasonArchive(path_, {.Create = true});
  std::vector<pid_t> children;
  for (int c = 0; c < 2; ++c) {
    children.push_back(fork());
    if (children.back() == 0) {
      // Each of the two children opens the archive anew for each of its 10 rounds; both must exit
      // with 0, which makes 20 rounds.
      for (int r = 0; r < 10; ++r)
        SeasonArchive(path_).AddRound(Round(std::to_string(c) + "." + std::to_string(r), 30, c * 100 + r));
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(SeasonArchive(path_).Rounds().size(), 20u);

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
  // BEGIN IMMEDIATE on a separate connection takes the write lock and keeps it until the rollback
  // below.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Reading waits for no writer; adding does, up to its bound.
  SeasonArchive waiting(path_, {.BusyTimeout = std::chrono::milliseconds(1500)});
  EXPECT_EQ(waiting.Rounds().size(), 20u);
  // The add gives up after the 1.5 s BusyTimeout, and the message states that wait in seconds.
  EXPECT_EQ(Error([&] { waiting.AddRound(Round("late", 30, 999)); }),
            path_ +
                ": another program is adding to this season archive and was still at it after 1.5 seconds; "
                "nothing was changed: try again when it has finished");
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // After the held transaction is rolled back, the file is still sound.
  EXPECT_EQ(Query(path_, "PRAGMA integrity_check"), "ok");
#endif
}

}  // namespace
}  // namespace vsl
