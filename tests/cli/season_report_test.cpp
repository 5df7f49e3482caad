/*
 * Exercises the report command's season archive end to end. Each test writes fixture saves into a
 * scratch folder and runs RunReport through Report, which captures the exit status, standard
 * output and error text. Rounds are added to one archive file with --add-round and read back as
 * CSV, JSON or HTML. The second test covers refusals: a repeated round, targets that would
 * overwrite an input, and --add-round without --season.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/season/archive.h"
#include "cli/report.h"
#include "support/fixture_save.h"
#include "support/scratch_dir.h"

namespace vsl {
namespace {

using testing::BuildSaveFile;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::Plot;
using testing::SaveDesc;
using testing::WriteFile;

// Only the nick, the stored score and the elapsed turns vary between saves; every other field is
// fixed, so different Finals come from those three values.
SaveDesc Game(const std::string& nick, int32_t score, int32_t turns) {
  SaveDesc desc;
  desc.elapsedTurns = turns;
  desc.endTurn = 460;
  desc.playTimeQuarters = 4 * 5000;
  desc.sessionCount = 3;
  desc.maxima = {400, 200, 300, 100};
  desc.score = score;
  desc.Slot(0).Named(nick).Leader(3).Civ(5);
  desc.Team(0).Members(1).Population(30).Land(20).Meets({0});
  // The player's first score is 100 + score, so the stored score feeds two fields of the save.
  desc.Player(0).Population(30).Scores(100 + score, 50, 20, 30).Alive();
  desc.map.Size(1, 2).LandPlots(2).Add(Plot(0, 2)).Add(Plot(0, 1));
  return desc;
}

struct Outcome {
  int status;
  std::string out, err;
};

class SeasonReportTest : public ::testing::Test {
 protected:
  // The streams are captured as strings so that tests can compare the exact text and exit code.
  Outcome Report(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunReport(args, out, err, std::make_shared<FixedLocaleServices>('.'));
    return {status, out.str(), err.str()};
  }
  std::string Save(const std::string& name, const std::string& nick, int32_t score, int32_t turns = 50) {
    // The save goes to dir_/name.Save, and the path WriteFile returns is what the command
    // receives.
    return WriteFile(dir_ + "/" + name + ".Save", BuildSaveFile(Game(nick, score, turns)));
  }

  testing::ScratchDir scratch_;
  // dir_ and season_ are initialised in declaration order, so scratch_ must stay declared before
  // them.
  std::string dir_ = scratch_.Path();
  std::string season_ = dir_ + "/season.vsls";
};

// Three rounds, one with a file left out and one nick joined: the season's sums are the rounds' Finals.
TEST_F(SeasonReportTest, ThreeRoundsAddUpToTheSeason) {
  const std::vector<std::string> one = {Save("a1", "Anna", 300), Save("b1", "Bert", 700),
                                        Save("c1", "Cid", 500)};
  // Three bytes hold no save. With --keep-going the round is still added, but the run reports the
  // file and exits with failure.
  const std::string bad = WriteFile(dir_ + "/bad.Save", std::vector<uint8_t>{1, 2, 3});
  const std::vector<std::string> two = {Save("a2", "<b>ANNA</b>", 400, 60), Save("b2", "Bert", 200, 60), bad};
  const std::vector<std::string> three = {Save("a3", "anna", 100, 70), Save("b3", "Bertram", 600, 70)};
  const auto add = [&](const std::string& title, std::vector<std::string> saves) {
    // The options go before the save paths. The vector is taken by value, so the caller's list is
    // left unchanged.
    saves.insert(saves.begin(), {"--season", season_, "--add-round", "--keep-going", "--title", title});
    return Report(saves);
  };
  EXPECT_EQ(add("One", one).status, kExitSuccess);
  const Outcome second = add("Two", two);
  EXPECT_EQ(second.status, kExitFailure);  // the damaged file is kept as left out, and said
  EXPECT_THAT(second.err, HasSubstr("vsl-report: skipped " + bad));
  EXPECT_EQ(add("Three", three).status, kExitSuccess);

  // --join folds Bertram into Bert. The expected rows also show the three spellings of Anna as one
  // player, named by the last round's spelling.
  const Outcome csv = Report({"--season", season_, "--join", "Bertram=Bert", "--format", "csv"});
  ASSERT_EQ(csv.status, kExitSuccess) << csv.err;
  // Finals of round one: Anna 529781, Bert 894757, Cid 712269; two: ANNA 554879, Bert 394677; three:
  // anna 284669, Bertram 636264. Bert: 894757 + 394677 + 636264; Anna: 529781 + 554879 + 284669.
  EXPECT_EQ(csv.out,
            "Place,NickName,One,Two,Three,Total,Rounds Played,Fair,Average,Cheat\r\n"
            "1,Bert,894757,394677,636264,1925698,3,3,0,0\r\n"
            "2,anna,529781,554879,284669,1369329,3,3,0,0\r\n"
            "3,Cid,712269,,,712269,1,1,0,0\r\n");
  // The same two saves without an archive give the same Final, so a round's Final does not depend
  // on the season.
  EXPECT_THAT(Report({"--format", "csv", two[0], two[1]}).out, HasSubstr(",554879,"));
  const nlohmann::json json = nlohmann::json::parse(Report({"--season", season_, "--format", "json"}).out);
  EXPECT_EQ(json["players"][0]["nicks"], nlohmann::json({"Bert", "Bertram"}));
  // The left-out file keeps its third place in the round's file list.
  EXPECT_EQ(json["rounds"][1]["files"][2]["file"], bad);
  EXPECT_THAT(json["rounds"][1]["files"][2]["leftOut"].get<std::string>(), HasSubstr(bad));
  EXPECT_THAT(Report({"--season", season_, "--format", "html", "--language", "ru"}).out,
              HasSubstr("<h2>Тур 2: Two</h2>"));
}

// A round already there is refused unless replaced; no file of the run is taken for the archive, nor
// the archive for an output.
TEST_F(SeasonReportTest, RepeatsAndWrongTargetsAreRefused) {
  const std::string a = Save("a", "Anna", 300), b = Save("b", "Bert", 700);
  // No --title is given, so the archive supplies its own title, which appears below as "Round 1".
  ASSERT_EQ(Report({"--season", season_, "--add-round", a, b}).status, kExitSuccess);
  // The title the archive gave heads the round by its number in the page's language.
  const std::string page = Report({"--season", season_, "--format", "html", "--language", "ru"}).out;
  EXPECT_THAT(page, HasSubstr("<h1>Сезон</h1>"));
  EXPECT_THAT(page, HasSubstr("<h2>Тур 1</h2>"));
  // The archive's default title is rendered in the page language rather than shown as stored.
  EXPECT_THAT(page, Not(HasSubstr("Round 1")));
  // The same files in another order still count as the same round.
  const Outcome again = Report({"--season", season_, "--add-round", "--title", "Again", b, a});
  EXPECT_EQ(again.status, kExitFailure);
  EXPECT_EQ(again.err, "vsl-report: " + season_ +
                           ": the season already has the round \"Round 1\" with the same files; nothing was "
                           "added: --replace replaces it\n");
  EXPECT_EQ(Report({"--season", season_, "--add-round", "--replace", "--title", "Again", b, a}).err,
            "vsl-report: " + season_ + ": added as round 1\n");
  // The archive path is also a save in the batch, so the run is refused as a usage error.
  const Outcome onSave = Report({"--season", a, "--add-round", a, b});
  EXPECT_EQ(onSave.status, kExitUsage);
  EXPECT_EQ(onSave.err, "vsl-report: " + a + ": the season archive would replace the save " + a +
                            ", which the batch reads\n");
  const Outcome onArchive = Report({"--season", season_, "--format", "json", "--output", season_});
  EXPECT_EQ(onArchive.status, kExitUsage);
  EXPECT_EQ(onArchive.err,
            "vsl-report: " + season_ + ": the results would replace the season archive " + season_ + "\n");
  EXPECT_EQ(SeasonArchive(season_).Rounds().at(0).Title, "Again");
  EXPECT_EQ(Report({"--add-round", a}).err,
            "vsl-report: --add-round needs --season\nTry 'vsl-report --help' for more information.\n");
  // --season with no other action is a usage error.
  EXPECT_EQ(Report({"--season", season_}).status, kExitUsage);
}

}  // namespace
}  // namespace vsl
