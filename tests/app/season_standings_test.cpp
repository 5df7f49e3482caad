/*
 * Checks ComputeStandings, which merges the files of several rounds into players ranked by total
 * Ladder points. File builds a save whose seven histories depend only on a game number and the
 * turn, so two files share history exactly when they come from one game, and an offset from a
 * chosen turn makes a game split off. The one test mixes nick joins, nicks that differ in markup,
 * case or spaces, locked and left-out files, a copied save and a game played on in a later file.
 * It checks places, per-round points and the repeats reported.
 */
#include <gtest/gtest.h>

#include "app/season/standings.h"

namespace vsl {
namespace {

// A file whose seven histories follow game `game` for `turns` turns, then `diverge` from turn `from`.
SeasonFile File(const std::string& nick, int32_t final, int game, int turns = 30, int from = 1000) {
  // Path includes the final, so two files of one nick with different finals get different paths.
  SeasonFile f;
  f.Path = nick + "-" + std::to_string(final) + ".Save";
  f.FileName = nick;
  f.Nick = nick;
  f.LadderFinal = final;
  f.Verdict = "Fair";
  f.ElapsedTurns = turns - 1;
  f.HistoryTurns = turns;
  // The value of history h at turn t is game x 1000 + h x 100 + t + 1, plus 50 from turn `from`
  // on; e.g. game 1, history 0, turn 5 with from 5 gives 1006 + 50 = 1056.
  for (int h = 0; h < 7; ++h) {
    for (int t = 0; t < turns; ++t)
      f.Histories.push_back(game * 1000 + h * 100 + t + 1 + (t >= from ? 50 : 0));
  }
  return f;
}

TEST(SeasonStandingsTest, PlayersAcrossRoundsWithJoinsLeftOutFilesAndRepeats) {
  SeasonRound one, two;
  one.Files = {File("Anna", 500, 1), File("Bert", 300, 2), File("Cid", 0, 3), File("Dora", 900, 4)};
  one.Files[1].Verdict = "Cheat";
  one.Files[2].Locked = true;
  one.Files[2].Verdict = "";
  one.Files[3].LeftOut = true;
  one.Files[3].LeftOutReason = "Cheat: reloads";
  // Round two: the nicks with markup, other case or spaces join round one's Anna, and Bertie
  // reaches Bert through the joins Bertie-Bert2 and bert2-Bert.
  two.Files = {File("<b>anna</b>", 10, 5), File(" ANNA ", 50, 6),
               File("Bertie", 250, 7),     File("Bert", 300, 2),  // a copy of round one's save
               File("Zed", 700, 1, 40),                           // round one's game of Anna, played on
               File("Eve", 800, 1, 30, 5),  // the same start as that game, another game from turn 5
               File("Cid", 200, 8)};
  // The joins also hold a nick joined to itself and a pair joined both ways.
  const SeasonStandings s = ComputeStandings(
      {one, two}, {{"Bertie", "Bert2"}, {"bert2", "Bert"}, {"Cid", "Cid"}, {"x", "y"}, {"y", "x"}});

  struct Row {
    int place;
    std::string nick;
    int64_t total;
    int played, fair, cheat;
    std::vector<int32_t> points;
  };
  std::vector<Row> rows;
  for (const SeasonPlayer& p : s.Players) {
    rows.push_back({p.Place, p.Nick, p.Total, p.RoundsPlayed, p.Fair, p.Cheat, {}});
    for (const SeasonEntry& e : p.Rounds) rows.back().points.push_back(e.Played ? e.Points : -1);
  }
  // Eve and Zed score only in round two; Bert has 300 + 300 with round one's Cheat verdict; Anna
  // has 500 + 50, the higher of her two round-two files; Cid's locked round-one file counts
  // nothing; Dora's only file was left out. -1 marks a round not played.
  const std::vector<Row> expected = {
      {1, "Eve", 800, 1, 1, 0, {-1, 800}},   {2, "Zed", 700, 1, 1, 0, {-1, 700}},
      {3, "Bert", 600, 2, 1, 1, {300, 300}}, {4, " ANNA ", 550, 2, 2, 0, {500, 50}},
      {5, "Cid", 200, 1, 1, 0, {-1, 200}},   {6, "Dora", 0, 0, 0, 0, {-1, -1}}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].place, expected[i].place) << i;
    EXPECT_EQ(rows[i].nick, expected[i].nick) << i;
    EXPECT_EQ(rows[i].total, expected[i].total) << i;
    EXPECT_EQ(rows[i].played, expected[i].played) << i;
    EXPECT_EQ(rows[i].fair, expected[i].fair) << i;
    EXPECT_EQ(rows[i].cheat, expected[i].cheat) << i;
    EXPECT_EQ(rows[i].points, expected[i].points) << i;
  }
  EXPECT_EQ(s.Players[3].Nicks, (std::vector<std::string>{"Anna", "<b>anna</b>", " ANNA "}));
  EXPECT_EQ(s.Players[3].Rounds[1].Files, 2);
  // A locked file is shown as left out with the reason "locked save".
  EXPECT_EQ(s.Players[4].Rounds[0].LeftOut, "locked save");
  EXPECT_EQ(s.Players[5].Rounds[0].LeftOut, "Cheat: reloads");

  // Bert's copied save is a SameSave repeat, and Zed's 40-turn file, matching round one's Anna
  // file over its first 30 turns, is a SameGame repeat; Eve's file, which leaves that game at turn
  // 5, is not reported. Rounds are counted from 0.
  ASSERT_EQ(s.Repeats.size(), 2u);
  EXPECT_EQ(s.Repeats[0].What, SeasonRepeat::SameSave);
  EXPECT_EQ(s.Repeats[0].File, "Bert-300.Save");
  EXPECT_EQ(s.Repeats[1].What, SeasonRepeat::SameGame);
  EXPECT_EQ(s.Repeats[1].File, "Zed-700.Save");
  EXPECT_EQ(s.Repeats[1].EarlierFile, "Anna-500.Save");
  EXPECT_EQ(s.Repeats[1].Round, 1u);
  EXPECT_EQ(s.Repeats[1].EarlierRound, 0u);
}

}  // namespace
}  // namespace vsl
