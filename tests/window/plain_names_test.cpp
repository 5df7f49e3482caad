// Names of files and players that look like markup or hold a line break show as they are, wherever the
// window shows them, and never make the status line taller than one line.

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include "window/warnings_panel.h"
#include "window_fixture.h"

using vsl::testing::FormHarness;
using vsl::testing::SaveFolder;
using vsl::testing::SimpleSave;

namespace {

// What a tool tip shows of `tip`: Qt takes it as rich text where it looks like markup.
QString ShownTip(const QString& tip) {
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

}  // namespace

class PlainNamesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void MarkupInNamesShowsAsTyped() {
    SaveFolder folder;
    FormHarness h;
    h.Form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&h.Form()));
    const QString markup = "<b>x</b>&amp;";  // a nick; a file name holds no '/'
#ifdef Q_OS_WIN
    // Windows names hold no '<', '>' or line break: there they carry entities alone.
    const QString x = "(b)x&amp;", y = "(i)y&lt;", z = "(u)z&amp;", lineBreak = " ";
#else
    const QString x = "<b>x&amp;", y = "<i>y&lt;", z = "<u>z&amp;", lineBreak = "\n";
#endif
    const QString first = folder.Write(x + ".Save", SimpleSave(markup.toStdString(), 500, 100));
    const QString second = folder.Path() + "/" + y + ".Save";
    QVERIFY(QFile::copy(first, second));
    const QString damaged = folder.WriteBytes(z + ".Save", std::string(64, '\x01'));
    // The real box of a damaged file, answered once it shows.
    Qt::TextFormat boxFormat = Qt::AutoText;
    QString boxText;
    h.Form().Dialogs().DamagedFile = [&](QWidget* parent, const QString& caption, const QString& text) {
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        boxFormat = box->textFormat();
        boxText = box->text();
        for (QAbstractButton* b : box->buttons()) {
          if (b->text() == "Skip this file") b->click();
        }
      });
      return vsl::FormDialogs::Standard().DamagedFile(parent, caption, text);
    };
    h.Load({first, second, damaged});
    QCOMPARE(boxFormat, Qt::PlainText);
    QVERIFY2(boxText.startsWith(damaged + ": the copy is damaged"), qPrintable(boxText));

    // The grids: the file names whole, the nick without the game's tags but with its entity.
    QCOMPARE(h.Cell("BaseGrid", 1, 1), x);
    QCOMPARE(h.Cell("BaseGrid", 1, 2), y);
    QCOMPARE(h.Cell("BaseGrid", 2, 1).trimmed(), QString("x&amp;"));
    // The tool tip of a file that counts twice names both files as they are.
    const QAbstractItemModel* base = h.Find<QTableView>("BaseGrid")->model();
    const QString twice = ShownTip(base->index(0, 1).data(Qt::ToolTipRole).toString());
    QVERIFY2(twice.contains(x) && twice.contains(y), qPrintable(twice));
    // The real question why a file is left out names it as it is.
    h.Form().Dialogs().AskText = [x](QWidget* parent, const QString& caption, const QString& label) {
      QTimer::singleShot(0, [x] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        const QLabel* question = dialog->findChild<QLabel*>();
        QCOMPARE(question->textFormat(), Qt::PlainText);
        QVERIFY(question->text().startsWith("Why is " + x + ".Save left out"));
        dialog->reject();
      });
      return vsl::FormDialogs::Standard().AskText(parent, caption, label);
    };
    auto* grid = h.Find<QTableView>("BaseGrid");
    grid->setCurrentIndex(grid->model()->index(0, 1));
    grid->findChild<QAction*>("BaseGridLeaveOut")->trigger();
    QCOMPARE(h.Form().Model().SaveCount(), 2);
    // The warnings panel, its lines and their tool tips.
    auto* list = h.Find<QTreeWidget>("WarningsList");
    QStringList lines, tips;
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
      lines.append((*it)->text(0).replace('\n', ' '));  // the panel wraps lines to its width
      tips.append(ShownTip((*it)->toolTip(0)));
    }
    const QString same =
        x + ".Save and " + y + ".Save are the same save: leave one of them out of the standings.";
    QVERIFY2(lines.contains(same) && tips.contains(same), qPrintable(lines.join('\n')));
    QVERIFY(
        tips.contains("1 file skipped as damaged: " + z + ".Save. Ask for a new copy and load it again."));
    // The chart's legend, on its page.
    h.Find<QTabWidget>("PageControls")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QStringList legend;
    for (QGraphicsItem* item : h.Find<QChartView>("HistoryChart")->scene()->items()) {
      if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) legend.append(text->toPlainText());
    }
    QCOMPARE(legend.count("x&amp;"), 2);

    // The window title names the round as typed.
    auto* round = h.Find<QLineEdit>("RoundTitle");
    round->setText(markup);
    QMetaObject::invokeMethod(round, "editingFinished");
    QVERIFY2(h.Form().windowTitle().startsWith(markup + QString::fromUtf8(" \u2014 ")),
             qPrintable(h.Form().windowTitle()));

    // A file name with a line break, and a setting typed with one: the status line stays one line.
    QStatusBar* bar = h.Form().statusBar();
    const int oneLine = bar->height();
    h.Save(folder.Path() + "/" + x + lineBreak + "Res.txt");
    QVERIFY(h.errors.isEmpty());
    QCOMPARE(bar->currentMessage(), "Saved the results to " + folder.Path() + "/" + x + " Res.txt");
    h.Find<QLineEdit>("Edit7")->setText("1\n2");
    QCoreApplication::processEvents();
    auto* status = h.Find<QLabel>("StatusSettings");
    QCOMPARE(status->text(),
             QString::fromUtf8("'1 2' is not a valid floating point value. (setting \"Max session "
                               "per day (Макс. число сессий в день)\")"));
    QVERIFY(ShownTip(status->toolTip()).startsWith("'1\n2' is not"));
    QCOMPARE(bar->height(), oneLine);
  }
};

QTEST_MAIN(PlainNamesTest)
#include "plain_names_test.moc"
