// The season from the window: three rounds added through "Add This Round to the Season…", one with a
// damaged file skipped and one nick joined in the season's view, give the sums written here by hand.

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "app/season/archive.h"
#include "app/season/standings.h"
#include "window_fixture.h"

using vsl::testing::FormHarness;
using vsl::testing::SaveFolder;
using vsl::testing::SimpleSave;

class SeasonTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void threeRoundsAddUpToTheSeason() {
    FormHarness h;
    SaveFolder saves;
    const QString season = saves.Path() + "/season.vsls";
    QStringList answers = {"One", "Two", "Three"};
    h.Form().Dialogs().SeasonArchive = [&](QWidget*, const QString&, const QString&) { return season; };
    h.Form().Dialogs().TextInput = [&](QWidget*, const QString&, const QString&, bool* ok) {
      *ok = true;
      return answers.takeFirst();
    };
    const auto add = [&](const QStringList& paths) {
      h.Load(paths);
      h.Find<QAction>("AddRoundToSeasonAction")->trigger();
    };
    add({saves.Write("a1.Save", SimpleSave("Anna", 300, 40)),
         saves.Write("b1.Save", SimpleSave("Bert", 700, 70))});
    h.damagedAnswer = vsl::DamagedChoice::Skip;
    add({saves.Write("a2.Save", SimpleSave("ANNA", 400, 50)), saves.WriteBytes("bad.Save", "not a save"),
         saves.Write("b2.Save", SimpleSave("Bertram", 200, 90))});
    add({saves.Write("a3.Save", SimpleSave("anna", 100, 60)),
         saves.Write("b3.Save", SimpleSave("Bert", 600, 45))});
    QCOMPARE(h.errors.size(), 1);  // the damaged file's box alone

    h.openAnswer = {season};
    h.Find<QAction>("ShowSeasonAction")->trigger();
    auto* dialog = h.Form().findChild<QDialog*>("SeasonDialog");
    QVERIFY(dialog);
    answers = {"Bertram", "Bert"};
    dialog->findChild<QPushButton*>("JoinNicksButton")->click();

    const vsl::SeasonStandings s = vsl::ReadStandings(vsl::SeasonArchive(season.toStdString()));
    QCOMPARE(s.Rounds.size(), size_t{3});
    QCOMPARE(s.Rounds[1].Files.back().LeftOut, true);
    QCOMPARE(s.Players.size(), size_t{2});
    // The Finals of each round's batch, by hand: anna 636685, 565248, 501826; Bert 445517, 351133 (as
    // Bertram, joined), 599904.
    QCOMPARE(s.Players[0].Nick, std::string("anna"));
    QCOMPARE(s.Players[0].Total, int64_t{636685 + 565248 + 501826});
    QCOMPARE(s.Players[1].Nick, std::string("Bert"));
    QCOMPARE(s.Players[1].Total, int64_t{445517 + 351133 + 599904});
    QVERIFY(dialog->findChild<QTextBrowser*>("SeasonView")->toPlainText().contains("1703759"));
    // The page shots take the season's dialog too, at its own size.
    QVERIFY(h.Form().SavePageShots(saves.Path() + "/shots"));
    QCOMPARE(QImage(saves.Path() + "/shots/Season.png").size(), dialog->size());
  }
};

QTEST_MAIN(SeasonTest)
#include "season_test.moc"
