/*
 * Checks the texts a referee reads from a WindowModel: the batch warnings after a load, the audit
 * explanation of one row's reloads, and the Ladder score breakdown. Each test builds rows with
 * ModelOf, sets fields and edit-box texts, then compares whole strings, so any change in wording,
 * rounding or separators breaks them. The model's fixed locale uses a comma as the decimal
 * separator, which is why the expected texts read 1,5 or 4,5. One test installs the Russian
 * translation around a single AuditExplanation call to show that its own signs survive.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

#include "app/batch_warnings.h"
#include "app/explanations.h"
#include "app/translation.h"
#include "gamedata/datetime.h"

namespace vsl {
namespace {

// A model whose row i is dated `dates[i]` at 18:00 and played at speed 2 on a 40x25 map to turn 460.
std::unique_ptr<WindowModel> ModelOf(std::initializer_list<CivilDateTime> dates) {
  // FixedLocaleServices(',') pins the decimal separator, so the expected texts do not depend on
  // the machine's locale.
  auto model = std::make_unique<WindowModel>(std::make_shared<FixedLocaleServices>(','));
  int i = 0;
  for (CivilDateTime date : dates) {
    // The loop takes each date by value, so setting the hour changes only the copy; every row gets
    // 18:00.
    date.Hour = 18;
    TSaveDataRec& row = model->MutableRow(i++);
    row.FileDate = EncodeDateTime(date);
    row.GameSpeed = 2, row.MapWidth = 40, row.MapHeight = 25, row.EndTurn = 460;
  }
  // The save count is set once, after all rows are filled, to the number of dates given.
  model->SetSaveCount(i);
  return model;
}

TEST(RefereeNotesTest, BatchWarningsNameTheFilesAndWhatToDo) {
  // With the default start of 27-11-2005 the window ends 27-12-2005, so of these three rows only
  // the one dated 28-12 lies outside, which gives the first warning.
  auto model = ModelOf({{2005, 11, 27}, {2005, 12, 27}, {2005, 12, 28}});
  BatchResult result;
  // The maxima source has the same speed, map and end turn as every row, so no maxima warning
  // appears in this first call.
  result.Maxima = MaximaSource{"/s/Clara.Save", "Clara", 2, 40, 25, 460};
  result.LeftOut = 1;
  // With four skipped files the warning names three of them and counts the rest as "1 more".
  result.Skipped = {{"/s/a.Save", ""}, {"/s/b.Save", ""}, {"/s/c.Save", ""}, {"/s/d.Save", ""}};
  std::vector<BatchWarning> w = BatchWarnings(*model, result);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(
      w[0].Text,
      "1 file lies outside 27-11-2005 \u2026 27-12-2005: its Play Days is 30. Set the start date on the "
      "Reloads page.");
  EXPECT_EQ(w[1].Text, "1 file beyond the 100th was left out. Load it as another batch.");
  EXPECT_EQ(w[2].Text,
            "4 files skipped as damaged: a.Save, b.Save, c.Save and 1 more. Ask for new copies and load them "
            "again.");

  // A different end turn on row 0 and a different speed on row 2 make two rows differ from the
  // maxima source, which brings the "played otherwise" warning.
  model->MutableRow(0).EndTurn = 330;
  model->MutableRow(2).GameSpeed = 3;
  model->Edits().Edit2 = "12";  // the tournament starts on 27-12-2005: the first file lies before it
  // This result has no skipped files, so only the outside-dates warning and the maxima warning
  // remain.
  w = BatchWarnings(*model, BatchResult{3, 0, {}, result.Maxima});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].What, BatchWarning::Kind::OutsideTournament);
  // With start month 12 the window moves to 27-12-2005 … 26-01-2006, and now only the row of 27-11
  // lies outside it.
  EXPECT_EQ(
      w[0].Text,
      "1 file lies outside 27-12-2005 \u2026 26-01-2006: its Play Days is 30. Set the start date on the "
      "Reloads page.");
  EXPECT_EQ(w[1].Text,
            "The Ladder maxima come from Clara (the 460-turn speed, map 40x25, end turn 460); 2 files were "
            "played otherwise. Load each kind of game as a batch of its own, or set the maxima on the Ladder "
            "page.");
}

TEST(RefereeNotesTest, TheAuditExplainsItsNumbers) {
  // Two rows dated 30-11, three days after the default start of 27-11, so their Play Days is 4;
  // the third row, dated 31-12, lies outside the 31-day tournament.
  auto model = ModelOf({{2005, 11, 30}, {2005, 11, 30}, {2005, 12, 31}});
  TSaveDataRec& average = model->MutableRow(0);
  // Worked example: reloads are 7 - 1 = 6; the allowance is the smaller of 4 x 1,5 = 6 and 18000 s
  // / 30 min = 10, so 6; the bounds are 0,75 and 1,25 times it, 4,5 and 7,5, so 6 reloads read
  // Average.
  average.PlayTime = 5 * 3600, average.SessionCount = 7, average.ElapsedTurns = 120;
  TSaveDataRec& noReload = model->MutableRow(1);
  // One session means zero reloads, which is reported Fair whatever the allowance, here 540 s / 30
  // min = 0,3, rounded to 0.
  noReload.PlayTime = 540, noReload.SessionCount = 1;
  model->MutableRow(2).SessionCount = 1;  // dated outside, no play time
  EXPECT_EQ(AuditExplanation(*model, 0),
            "Reloads: 7 sessions - 1 presession = 6\n"
            "Play Days: 4\n"
            "Allowance by days: 4 days x 1,5 = 6\n"
            "Allowance by time: 5:00:00 / 30 min = 10\n"
            "Max Reloads: the smaller, 6, rounded 6\n"
            "Fair below 4,5 reloads, Average below 7,5, Cheat from 7,5\n"
            "6 reloads: Average");
  EXPECT_EQ(AuditExplanation(*model, 1),
            "Reloads: 1 session - 1 presession = 0\n"
            "Play Days: 4\n"
            "Allowance by days: 4 days x 1,5 = 6\n"
            "Allowance by time: 0:09:00 / 30 min = 0,3\n"
            "Max Reloads: the smaller, 0,3, rounded 0\n"
            "Fair below 0 reloads, Average below 0, Cheat from 0\n"
            "No reload: Fair whatever the allowance");
  // Only the text from "Play Days" on is compared; with no play time the allowance falls back to
  // days alone, 30 x 1,5 = 45, and the bounds become 33,75 and 56,25.
  const std::string outside = AuditExplanation(*model, 2);
  EXPECT_EQ(outside.substr(outside.find("Play Days")),
            "Play Days: 30 (the file is dated outside the tournament's 31 days from 27-11-2005)\n"
            "Allowance by days: 30 days x 1,5 = 45\n"
            "Allowance by time: 0:00:00 / 30 min = 0\n"
            "Max Reloads: no play time, so by days alone: 45, rounded 45\n"
            "Fair below 33,75 reloads, Average below 56,25, Cheat from 56,25\n"
            "No reload: Fair whatever the allowance");
  // A non-integer in Edit8 turns the whole audit into one sentence naming the bad value.
  model->Edits().Edit8 = "x";
  EXPECT_EQ(AuditExplanation(*model, 0), "The audit cannot run: 'x' is not a valid integer value.");
}

// A translation's own signs (minus, multiplication) reach the tooltip, whatever code page the grids use.
TEST(RefereeNotesTest, TheRussianAuditKeepsItsSigns) {
  // QCoreApplication takes argc by reference and keeps argv, so both must outlive the application
  // object declared below them.
  int argc = 1;
  char name[] = "referee_notes_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QTranslator russian;
  // The test stops here if the Russian catalogue cannot be loaded, rather than comparing
  // untranslated text.
  ASSERT_TRUE(russian.load(TranslationResource("ru")));
  QCoreApplication::installTranslator(&russian);
  auto model = ModelOf({{2005, 11, 30}});
  TSaveDataRec& row = model->MutableRow(0);
  row.PlayTime = 5 * 3600, row.SessionCount = 7, row.ElapsedTurns = 120;
  const std::string text = AuditExplanation(*model, 0);
  // The translator is removed right after the one call, so only this audit text is translated.
  QCoreApplication::removeTranslator(&russian);
  // Only the lines before the time allowance are compared; they must hold the translation's minus
  // sign and multiplication sign rather than ASCII '-' and 'x'.
  EXPECT_EQ(text.substr(0, text.find("\nДопуск по времени")),
            "Перезагрузки: 7 сессий − 1 пресессия = 6\n"
            "Дни игры (Play Days): 4\n"
            "Допуск по дням: 4 дня × 1,5 = 6");
}

TEST(RefereeNotesTest, TheLadderFinalExplainsItsComponentsAndBonus) {
  auto model = ModelOf({{2005, 11, 30}});
  TSaveDataRec& row = model->MutableRow(0);
  // Turn 230 of 460, population 100, culture 1234 and level 3; the maxima below are typed into the
  // edit boxes as text.
  row.GameTurn = 230, row.PopScore = 100, row.CultureScore = 1234, row.Level = 3;
  WindowEdits& e = model->Edits();
  e.MaxPopE = "400", e.MaxCultureE = "10000", e.MaxTurnE = "460", e.MaxMTechE = "0";
  // The change handlers are called by hand after the edit texts are set, as the edit boxes would
  // fire them.
  model->PopFactorEChange();
  model->Edit6Change();  // the audit reads the base level and the level bonus
  // Worked numbers: Pop 2500 x 100 / 20 = 12500 and Culture 2500 x 12,34 / 10 = 3085; the four
  // components with no target count as -1 each, so 12500 + 3085 + 0 - 4 = 15581; the level bonus
  // of -30% gives -4674 after dropping the fraction, and the final is 10907.
  EXPECT_EQ(LadderExplanation(*model, 0),
            "Pop: 2500 x 100 / 20 = 12500 (maximum 400 at turn 230 of 460)\n"
            "Land: -1, no target (maximum 0 at turn 230 of 460)\n"
            "Tech: -1, no target (maximum 0 at turn 230 of 460)\n"
            "Wonder: -1, no target (maximum 0 at turn 230 of 460)\n"
            "Culture: 2500 x 12,34 / 10 = 3085 (maximum 100 at turn 230 of 460)\n"
            "MTech: -1, no target (maximum 0 at turn 230 of 460)\n"
            "Turn: 2500 x 0 / 21,45 = 0 (maximum 460 at turn 230 of 460)\n"
            "Result: 15581\n"
            "Bonus: Noble against Monarch, -30% of 15581 = -4674\n"
            "Final: 15581 - 4674 = 10907");
}

}  // namespace
}  // namespace vsl
