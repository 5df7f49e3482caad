// Files that count twice in a round: the model finds them, vsl-report warns of them and writes them into
// the JSON and the page; a folder stands for its saves.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/save_folder.h"
#include "app/window_model.h"
#include "cli/report.h"
#include "save/save_error.h"
#include "support/fixture_save.h"
#include "support/scratch_dir.h"

namespace vsl {
namespace {

using testing::BuildSaveFile;
using testing::Plot;
using testing::SaveDesc;
using testing::WriteFile;

// A game of `turns` turns whose six recorded histories follow `seed` from turn `from` on and `common`
// before it (the turns a tournament's start save gave every player).
SaveDesc Game(const std::string& nick, int32_t turns, uint32_t seed, int32_t from = 0, uint32_t common = 7) {
  SaveDesc desc;
  desc.elapsedTurns = turns;
  desc.endTurn = 460;
  desc.maxima = {400, 200, 300, 100};
  desc.score = 100 + turns;
  desc.Slot(0).Named(nick).Leader(3).Civ(5);
  desc.Team(0).Members(1).Population(30).Land(20).Meets({0});
  desc.Player(0).Population(30).Scores(100 + turns, 50, 20, 30).Alive();
  for (int kind = 0; kind < 6; ++kind) {
    for (int32_t t = 0; t < turns; ++t) {
      const uint32_t s = t < from ? common : seed;
      desc.Player(0).HistoryPair(kind, t, static_cast<int32_t>((s * 2654435761u + t * 40503u + kind) % 997));
    }
  }
  desc.map.Size(1, 2).LandPlots(2).Add(Plot(0, 2)).Add(Plot(0, 1));
  return desc;
}

TEST(DuplicatesTest, ARoundFindsTheCopyTheGameAndTheNickButNotTheCommonStart) {
  testing::ScratchDir scratch;
  const std::string dir = scratch.Path() + "/round";
  std::filesystem::create_directory(dir);
  const std::vector<uint8_t> ann = BuildSaveFile(Game("Ann", 40, 1));
  WriteFile(dir + "/ann.Save", ann);
  WriteFile(dir + "/ann-copy.Save", ann);
  WriteFile(dir + "/bob-1.Save", BuildSaveFile(Game("Bob", 30, 2)));
  WriteFile(dir + "/bob-2.Save", BuildSaveFile(Game("Bob the second", 45, 2)));
  WriteFile(dir + "/carl.Save", BuildSaveFile(Game("<color=255,0,0>Carl</color>", 40, 3)));
  WriteFile(dir + "/CARL2.save", BuildSaveFile(Game(" CARL", 41, 4)));
  // Two players of one start save that lasted 19 turns; Finn's file ends with it.
  WriteFile(dir + "/eve.Save", BuildSaveFile(Game("Eve", 60, 5, 19)));
  WriteFile(dir + "/finn.Save", BuildSaveFile(Game("Finn", 19, 6, 19)));
  WriteFile(dir + "/notes.txt", std::vector<uint8_t>{'h', 'i'});
  std::filesystem::create_directory(dir + "/old.Save");

  const std::vector<std::string> files = ListSaveFolder(dir);
  std::vector<std::string> names;
  for (const std::string& f : files) names.push_back(std::filesystem::path(f).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"ann-copy.Save", "ann.Save", "bob-1.Save", "bob-2.Save",
                                             "carl.Save", "CARL2.save", "eve.Save", "finn.Save"}));

  WindowModel model(std::make_shared<FixedLocaleServices>('.'));
  model.Button1Click(files);
  std::vector<std::string> found;
  for (const Duplicate& d : model.Duplicates()) found.push_back(DuplicateText(d));
  EXPECT_EQ(found,
            (std::vector<std::string>{
                "ann.Save and ann-copy.Save are the same save: leave one of them out of the standings.",
                "bob-1.Save and bob-2.Save are saves of one game: leave out the one that does not count.",
                "carl.Save and CARL2.save both come from the player Carl: leave out the one that does "
                "not count."}));

  // vsl-report over the folder: the same batch as the files listed, a warning naming both paths for each
  // pair, the pairs in the JSON and on the page; --strict fails the run.
  std::ostringstream out, err, listedOut, listedErr, page, pageErr, strictOut, strictErr;
  const auto locale = std::make_shared<FixedLocaleServices>('.');
  EXPECT_EQ(RunReport({"--format", "json", dir}, out, err, locale), kExitSuccess);
  std::vector<std::string> listed = {"--format", "json"};
  listed.insert(listed.end(), files.begin(), files.end());
  EXPECT_EQ(RunReport(listed, listedOut, listedErr, locale), kExitSuccess);
  EXPECT_EQ(out.str(), listedOut.str());
  // The paths as the folder listing joins them (the system's own separator).
  EXPECT_EQ(err.str(), "vsl-report: warning: " + files[1] + " and " + files[0] +
                           " are the same save: leave one of them out of the standings.\n"
                           "vsl-report: warning: " +
                           files[2] + " and " + files[3] +
                           " are saves of one game: leave out the one that does not count.\n"
                           "vsl-report: warning: " +
                           files[4] + " and " + files[5] +
                           " both come from the player Carl: leave out the one that does not count.\n");
  const nlohmann::json json = nlohmann::json::parse(out.str());
  ASSERT_EQ(json["duplicates"].size(), 3u);
  EXPECT_EQ(json["duplicates"][1]["kind"], "sameGame");
  EXPECT_EQ(json["duplicates"][2]["files"][1], files[5]);
  EXPECT_EQ(RunReport({"--format", "html", "--language", "ru", dir}, page, pageErr, locale), kExitSuccess);
  EXPECT_THAT(page.str(), ::testing::HasSubstr("<li>bob-1.Save и bob-2.Save — сохранения одной игры"));
  EXPECT_EQ(RunReport({"--strict", dir}, strictOut, strictErr, locale), kExitWarned);
  // The CSV's last column names, on each row concerned, the other file and why.
  std::ostringstream csv, csvErr;
  EXPECT_EQ(RunReport({"--format", "csv", dir}, csv, csvErr, locale), kExitSuccess);
  std::istringstream lines(csv.str());
  std::string header, first, second;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_THAT(header, ::testing::EndsWith(",Counts twice\r"));
  EXPECT_THAT(first, ::testing::EndsWith(",same save as ann-copy.Save\r"));  // the rows: ann, ann-copy, …
  EXPECT_THAT(second, ::testing::EndsWith(",same save as ann.Save\r"));

  EXPECT_THROW(ListSaveFolder(dir + "/old.Save"), FileError);
}

// A file left out is as if it had not been selected: the results are those of the rest, and the page and
// the JSON name it with its reason under the round's title.
TEST(DuplicatesTest, AFileLeftOutLeavesTheBatchAsIfNeverSelected) {
  testing::ScratchDir scratch;
  const std::string dir = scratch.Path();
  const std::string ann = WriteFile(dir + "/ann.Save", BuildSaveFile(Game("Ann", 40, 1)));
  const std::string bob = WriteFile(dir + "/bob.Save", BuildSaveFile(Game("Bob", 90, 2)));
  const std::string eve = WriteFile(dir + "/eve.Save", BuildSaveFile(Game("Eve", 60, 3)));
  const auto locale = std::make_shared<FixedLocaleServices>('.');
  const auto run = [&](const std::vector<std::string>& args, std::string* errText = nullptr) {
    std::ostringstream out, err;
    EXPECT_EQ(RunReport(args, out, err, locale), kExitSuccess) << err.str();
    if (errText != nullptr) *errText = err.str();
    return out.str();
  };
  std::string err;
  EXPECT_EQ(run({"--leave-out", "bob.Save=Cheat: reloads", ann, bob, eve}, &err), run({ann, eve}));
  EXPECT_EQ(err, "vsl-report: " + bob + " left out of the standings: Cheat: reloads\n");
  const std::string page = run(
      {"--format", "html", "--title", "Round 2", "--leave-out", "bob.Save=Cheat: reloads", ann, bob, eve});
  EXPECT_THAT(page, ::testing::HasSubstr("<title>Round 2</title>"));
  EXPECT_THAT(page, ::testing::HasSubstr("<li>bob.Save: Cheat: reloads</li>"));
  const std::string jsonText = run(
      {"--format", "json", "--title", "Round 2", "--leave-out", "bob.Save=Cheat: reloads", ann, bob, eve});
  // The same round from the tournament settings file.
  const std::string_view text =
      R"({"version": 1, "round": {"title": "Round 2", "leftOut": {"bob.Save": "Cheat: reloads"}}})";
  const std::string settings = WriteFile(dir + "/round.json", std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(run({"--format", "json", "--settings", settings, ann, bob, eve}), jsonText);
  const nlohmann::json json = nlohmann::json::parse(jsonText);
  EXPECT_EQ(json["title"], "Round 2");
  EXPECT_EQ(json["rows"].size(), 2u);
  EXPECT_EQ(json["leftOut"][0]["reason"], "Cheat: reloads");
  std::ostringstream out, usage;
  EXPECT_EQ(run({"--leave-out", "zed.Save=late", ann}, &err), run({ann}));
  EXPECT_EQ(err, "vsl-report: warning: --leave-out names zed.Save, which is no save of the batch\n");
  EXPECT_EQ(RunReport({"--leave-out", "bob.Save", ann}, out, usage, locale), kExitUsage);
  // A name two selected files bear, from two folders, is refused rather than leaving both out.
  std::filesystem::create_directory(dir + "/other");
  const std::string bob2 = WriteFile(dir + "/other/bob.Save", BuildSaveFile(Game("Rob", 70, 4)));
  std::ostringstream none, refused;
  EXPECT_EQ(RunReport({"--leave-out", "bob.Save=late", ann, bob, bob2}, none, refused, locale), kExitFailure);
  EXPECT_EQ(refused.str(),
            "vsl-report: bob.Save is left out of the standings by its name, but 2 files of the "
            "selection bear that name (" +
                bob + ", " + bob2 + "): rename all but one, or put the name back\n");
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(RunReport({"--title", "two\nlines", ann}, out, usage, locale), kExitUsage);
}

}  // namespace
}  // namespace vsl
