/*
 * Tests how a player's cities, units and messages are read from save records. Each test builds the
 * bytes with SaveWriter, reads them back with StreamReader into the fixture's ParseState, and
 * checks both the values kept and that the reader stopped exactly where the writer ended. The
 * message tests reset the slot's TechTurn row to -1 first, then check which technologies got a
 * turn: a name found in a message's first text, or turn 0 for a held technology that no message
 * names. The last test checks DateTechsNamedIn against a plain std::string::find for each name.
 */
#include "save/player_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "gamedata/tables.h"
#include "support/fixture_save.h"

namespace vsl {
namespace {

using testing::CityDesc;
using testing::MessageDesc;
using testing::SaveWriter;

// Returns the index of the technology whose name matches exactly. When no name matches, it records
// a non-fatal failure and returns 0, so the test keeps running and its checks then look at
// technology 0.
size_t Tech(std::string_view name) {
  for (size_t k = 0; k < TechInfo.size(); ++k) {
    if (TechInfo[k].Name == name) return k;
  }
  ADD_FAILURE() << "no technology " << name;
  return 0;
}

CityDesc MakeCity(std::string name, int p, int32_t culture) {
  CityDesc c;
  c.name = std::move(name);
  // Every slot gets 1000 + slot, so a reader that takes the wrong slot's value yields a number of
  // at least 1000, never the expected culture. For example, with p = 5 and culture 750, slot 4
  // holds 1004.
  for (int s = 0; s < 19; ++s) c.cultureBySlot[static_cast<size_t>(s)] = 1000 + s;  // the other slots' values
  c.cultureBySlot[static_cast<size_t>(p)] = culture;
  return c;
}

class PlayerItemsTest : public ::testing::Test {
 protected:
  // Reads `count` cities of slot p from `w` and checks that the records end where the writer did.
  void ReadCitiesFrom(const SaveWriter& w, int p, int32_t count) {
    StreamReader r(w.Data());
    ReadCities(r, *st_, p, count);
    // The cursor must equal the written size: the records consumed every byte written and no more.
    EXPECT_EQ(r.Pos(), w.Size());
  }
  // Reads the messages of slot p (on `team`), after its TechTurn row reset.
  void ReadMessagesOf(const std::vector<MessageDesc>& messages, int p, int32_t team) {
    SaveWriter w;
    for (const MessageDesc& m : messages) WriteMessage(w, m);
    // Only row p of TechTurn is reset. Other rows, such as the team's row when team differs from
    // p, keep what the ParseState already held.
    st_->LeaderInfo[static_cast<size_t>(p)].Team = team;
    st_->TechTurn[static_cast<size_t>(p)].fill(-1);
    StreamReader r(w.Data());
    ReadMessages(r, *st_, p, static_cast<int32_t>(messages.size()));
    EXPECT_EQ(r.Pos(), w.Size());
  }

  // Google Test builds a new fixture for each test, so every test starts from a fresh ParseState.
  std::unique_ptr<ParseState> st_ = std::make_unique<ParseState>();
};

TEST_F(PlayerItemsTest, RecordSizesMatchTheWriter) {
  SaveWriter city, unit, message;
  // Empty descriptions give the smallest possible record of each kind, and these sizes must equal
  // the minimum constants.
  WriteCity(city, {});
  WriteUnit(unit, "");
  WriteMessage(message, {});
  EXPECT_EQ(static_cast<int64_t>(city.Size()), kCityMinBytes);
  EXPECT_EQ(static_cast<int64_t>(unit.Size()), kUnitMinBytes);
  EXPECT_EQ(static_cast<int64_t>(message.Size()), kMessageMinBytes);
}

TEST_F(PlayerItemsTest, ACityTakesTheCultureOfItsOwnersSlot) {
  SaveWriter w;
  CityDesc rome = MakeCity("TXT_KEY_CITY_NAME_ROME", 5, 750);
  rome.secondText = "Capital";
  rome.groups = 2;
  WriteCity(w, rome);
  WriteCity(w, MakeCity("New_Town", 5, 20));
  WriteCity(w, MakeCity("TXT_KEY_CITY_NAME_NEW_YORK", 5, 0));
  ReadCitiesFrom(w, 5, 3);
  EXPECT_EQ(st_->CityCulture[5][0], 750);
  EXPECT_EQ(st_->CityCulture[5][1], 20);
  EXPECT_EQ(st_->CityCulture[5][2], 0);
  EXPECT_EQ(st_->CityCulture[5][3], 0);
  for (int p : {0, 18}) {  // the first and the last of the 19 per-slot values
    SaveWriter one;
    WriteCity(one, MakeCity("C", p, 40 + p));
    ReadCitiesFrom(one, p, 1);
    EXPECT_EQ(st_->CityCulture[static_cast<size_t>(p)][0], 40 + p);
  }
}

TEST_F(PlayerItemsTest, CitiesBeyondCapacityAreReadButNotKept) {
  SaveWriter w;
  // This writes two more cities than can be kept, with cultures 1, 2, and so on. The last kept
  // index, kCityCapacity - 1, must hold kCityCapacity. The cursor check in ReadCitiesFrom proves
  // the two extra cities were still consumed.
  for (int j = 0; j < kCityCapacity + 2; ++j) WriteCity(w, MakeCity("C", 0, j + 1));
  ReadCitiesFrom(w, 0, kCityCapacity + 2);
  EXPECT_EQ(st_->CityCulture[0][kCityCapacity - 1], kCityCapacity);
}

TEST_F(PlayerItemsTest, UnitsConsumeExactlyTheirRecords) {
  SaveWriter w;
  WriteUnit(w, "Archer");
  WriteUnit(w, "");
  // The sentinel 77 after the two units reads back only if SkipUnits skipped exactly two records.
  w.Int(77);
  StreamReader r(w.Data());
  SkipUnits(r, 2);
  EXPECT_EQ(r.ReadInt(), 77);
  StreamReader none(w.Data());
  // A negative count skips nothing and leaves the cursor at 0.
  SkipUnits(none, -4);
  EXPECT_EQ(none.Pos(), 0u);
}

TEST_F(PlayerItemsTest, AMessageNamingATechnologyDatesItForTheSlotsTeam) {
  ReadMessagesOf({{"You have discovered Mysticism!", 57, ""}, {"Mysticism spreads", 60, ""}}, 4, 7);
  EXPECT_EQ(st_->TechTurn[7][Tech("Mysticism")], 60);  // the later message wins
  // Dates go to the team's row, 7. The slot's own row, 4, stays at its reset value of -1.
  EXPECT_EQ(st_->TechTurn[4][Tech("Mysticism")], -1);  // the slot's own number is not its team
}

TEST_F(PlayerItemsTest, DatingMatchesSubstringsExactlyAndAfterMarkupRemoval) {
  ReadMessagesOf({{"Fiber Optics learned", 30, ""},
                  {"Theologyx and Musical", 31, ""},
                  {"mining and ARCHERY", 32, ""},
                  {"Com<b>pass</b> found", 33, ""}},
                 0, 0);
  // The matching is by plain substring: "Optics" inside "Fiber Optics" and "Music" inside
  // "Musical" both count, while "mining" and "ARCHERY" miss because case matters. "Com<b>pass</b>"
  // matches "Compass" only once its markup is removed.
  EXPECT_EQ(st_->TechTurn[0][Tech("Fiber Optics")], 30);
  EXPECT_EQ(st_->TechTurn[0][Tech("Optics")], 30);  // inside another name
  EXPECT_EQ(st_->TechTurn[0][Tech("Theology")], 31);
  EXPECT_EQ(st_->TechTurn[0][Tech("Music")], 31);   // inside a longer word
  EXPECT_EQ(st_->TechTurn[0][Tech("Mining")], -1);  // case matters
  EXPECT_EQ(st_->TechTurn[0][Tech("Archery")], -1);
  EXPECT_EQ(st_->TechTurn[0][Tech("Compass")], 33);
}

TEST_F(PlayerItemsTest, HeldTechnologiesNoMessageNamesAreDatedTurnZero) {
  st_->HasTech[3][Tech("Fishing")] = 1;
  st_->HasTech[3][Tech("Mining")] = 1;
  ReadMessagesOf({{"Mining", 12, ""}}, 3, 3);
  // Fishing is held but never named, so it gets 0. Mining is named on turn 12, and Hunting is
  // neither held nor named, so it stays -1.
  EXPECT_EQ(st_->TechTurn[3][Tech("Fishing")], 0);
  EXPECT_EQ(st_->TechTurn[3][Tech("Mining")], 12);
  EXPECT_EQ(st_->TechTurn[3][Tech("Hunting")], -1);
}

TEST_F(PlayerItemsTest, ASlotOnATeamOutsideTheTablesReadsItsMessagesAndDatesNothing) {
  // Teams 19, -1 and 1000 all lie outside the tables. The messages must still be consumed, as the
  // cursor check shows, but nothing is dated.
  for (int32_t team : {19, -1, 1000}) {
    st_->TechTurn[0].fill(-1);
    ReadMessagesOf({{"Mysticism", 5, "Mysticism"}, {"Writing", 6, ""}}, 0, team);
    EXPECT_EQ(st_->TechTurn[0][Tech("Mysticism")], -1) << team;
  }
}

TEST_F(PlayerItemsTest, EveryMessageDatesHoweverMany) {
  // The count passes 65535, so both the early message at index 1 and the very last one must date.
  std::vector<MessageDesc> messages(65538, MessageDesc{"News", 1, ""});
  messages[1].text = "Writing";
  messages[1].turn = 3;
  messages.back().text = "Fusion";
  messages.back().turn = 90;
  ReadMessagesOf(messages, 1, 1);
  EXPECT_EQ(st_->TechTurn[1][Tech("Writing")], 3);
  EXPECT_EQ(st_->TechTurn[1][Tech("Fusion")], 90);
}

// Only the first text of a message is searched, without its markup; the second and third are not.
TEST_F(PlayerItemsTest, OnlyTheFirstTextOfAMessageDates) {
  // The first text's markup is cut before searching, which joins "Writ" and "ing" into "Writing".
  // "Mysticism" appears only in the second text and dates nothing.
  ReadMessagesOf({{"<color=255>Hi</color> there", 4, "Mysticism"}, {"<b>Writ</b>ing", 7, ""}}, 2, 2);
  EXPECT_EQ(st_->TechTurn[2][Tech("Mysticism")], -1);
  EXPECT_EQ(st_->TechTurn[2][Tech("Writing")], 7);
}

// The indexed search must give what a search for each name would.
TEST(TechDatingTest, AgreesWithASearchForEachName) {
  std::string corpus;
  // A space follows a name only when the corpus length before it is not a multiple of 3. Some
  // names therefore abut, and a slice can hold parts of two names at once.
  for (const auto& t : TechInfo) corpus += std::string(t.Name) + (corpus.size() % 3 ? " " : "");
  std::mt19937 rng(7);
  std::vector<uint8_t> found;
  for (int trial = 0; trial < 2000; ++trial) {
    // Each trial takes a random slice of 0 to 39 characters. Every fifth non-empty slice gets one
    // character's 0x20 bit flipped, which changes a letter's case and must break any match.
    const size_t from = rng() % corpus.size();
    const size_t length = rng() % 40;
    std::string text = corpus.substr(from, length);
    if (trial % 5 == 0 && !text.empty()) text[rng() % text.size()] ^= 0x20;  // flip a letter's case
    std::array<int32_t, kTechs> indexed;
    indexed.fill(-1);
    // found is a scratch buffer reused across trials, so stale contents must not leak into later
    // results.
    DateTechsNamedIn(text, 1, indexed, found);
    for (size_t k = 0; k < kTechs; ++k) {
      const bool named = text.find(TechInfo[k].Name) != std::string::npos;
      ASSERT_EQ(indexed[k], named ? 1 : -1) << '"' << text << "\" " << TechInfo[k].Name;
    }
  }
}

}  // namespace
}  // namespace vsl
