// The round in the window: a row left out of the standings with a reason and taken back, and the title.

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "app/batch_warnings.h"
#include "window_fixture.h"

using vsl::testing::FormHarness;
using vsl::testing::SaveFolder;

class RoundTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ARowLeftOutAndTakenBack() {
    SaveFolder folder;
    FormHarness h;
    h.Load(folder.WriteThreePlayers(900));  // alice, Bob, Carol by name
    QCOMPARE(h.Form().Model().SaveCount(), 3);
    const QStringList before = h.AllCells("LadderGrid");

    h.Form().Dialogs().AskText = [](QWidget*, const QString&, const QString&) {
      return std::optional<QString>("Cheat: reloads");
    };
    auto* grid = h.Find<QTableView>("BaseGrid");
    grid->setCurrentIndex(grid->model()->index(1, 1));  // Bob
    grid->findChild<QAction*>("BaseGridLeaveOut")->trigger();
    h.WaitForLoad();
    QCOMPARE(h.Form().Model().SaveCount(), 2);
    QCOMPARE(h.Cell("BaseGrid", 1, 1), QString("alice"));
    QCOMPARE(h.Cell("BaseGrid", 1, 2), QString("Carol"));
    // The best of the rest is the measure now, and the panel names the file with its reason.
    QVERIFY(h.Cell("LadderGrid", 22, 1).trimmed() == "1.000" ||
            h.Cell("LadderGrid", 22, 2).trimmed() == "1.000");
    bool listed = false;
    for (const vsl::BatchWarning& w : vsl::BatchWarnings(h.Form().Model(), {}))
      listed =
          listed || w.Text.find("Bob.Save is left out of the standings: Cheat: reloads") != std::string::npos;
    QVERIFY(listed);

    h.Find<QAction>("UndoLeaveOutAction")->trigger();
    h.WaitForLoad();
    QCOMPARE(h.Form().Model().SaveCount(), 3);
    QCOMPARE(h.AllCells("LadderGrid"), before);

    // A name two loaded files bear, from two folders: refused, naming both, and nothing is left out.
    SaveFolder other;
    QStringList twice = folder.WriteThreePlayers(900);
    twice << other.Write("Bob.Save", vsl::testing::SimpleSave("Rob", 300, 90));
    h.Load(twice);
    grid->setCurrentIndex(grid->model()->index(1, 1));
    grid->findChild<QAction*>("BaseGridLeaveOut")->trigger();
    QCOMPARE(h.errors.size(), 1);
    QVERIFY(h.errors[0].startsWith("Bob.Save is left out of the standings by its name, but 2 files"));
    QVERIFY(h.Form().Model().ThisRound().LeftOut().empty());
    QCOMPARE(h.Form().Model().SaveCount(), 4);

    auto* title = h.Find<QLineEdit>("RoundTitle");
    title->setText("Round 2");
    Q_EMIT title->editingFinished();
    QVERIFY(h.Form().windowTitle().startsWith("Round 2 \u2014 Vellum Saves List"));
  }
};

QTEST_MAIN(RoundTest)
#include "round_test.moc"
