#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/SequenceRequestLog.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "ui/results/u_MeterTestResult.h"
#include "ui/results/u_SequenceSummary.h"
#include "ui/results/ResultCells.h"
#include "ui/results/SequenceSummaryTable.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

// The sequence summary: its rows, averages, weighted average and as-found
// block from one result, and the redo, review and leave keys.
class tst_PazzikSequenceSummary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tableOfAResult();
    void colours();
    void registration();
    void singleRunsHaveNoAverages();
    void paramTexts_data();
    void paramTexts();
    void opensAtTheFirstRow_data();
    void opensAtTheFirstRow();
    void redoSendsTheSelectedIteration();
    void keysFollowTheSelectedRow();
    void reviewOfADriveIsRefused();
    void reviewShowsTheIteration();
    void followsTheStatusUnlessStored();
    void leavingReturns();

public:
    static MeterTestResult test(int index, int iteration, const QString& tag, TestSetup::TestType type, bool passed,
                                double error, const QString& testError = QString())
    {
        MeterTestResult r;
        r.testIndex = index;
        r.testIteration = iteration;
        r.tag = tag;
        r.testType = type;
        r.passed = passed;
        r.percentError = error;
        r.testError = testError;
        r.wfgTargetName = tag.section(QLatin1Char(' '), 0, 0);
        return r;
    }
    // Five tests: one with a skipped iteration, one whose first iteration
    // ended with an error text, a time run, a drive and an energy delivery.
    static MeterSequenceResult fixture()
    {
        using T = TestSetup;
        using F = tst_PazzikSequenceSummary;
        MeterSequenceResult run;
        run.service = QStringLiteral("4-Wire, Wye");
        MeterTestResult r = F::test(0, 0, "FL ACC", T::MeterAccuracy, true, 0.1);
        r.pulses = 5;
        run.results << r;
        run.results << F::test(0, 1, "FL ACC", T::MeterAccuracy, false, 0, "3020: Skipped");
        r = F::test(0, 2, "FL ACC", T::MeterAccuracy, true, 0.3);
        r.pulses = 1;
        run.results << r;
        for (int k = 0; k < 3; ++k) {
            static const double errors[] = {5.0, 0.2, 0.8};
            r = F::test(1, k, "LL ACC", T::MeterAccuracy, k == 1, errors[k], k == 0 ? "Lost pulses" : "");
            r.pulses = 3;
            r.tolerance = 0.4;
            run.results << r;
        }
        r = F::test(2, 0, "PF TRUN", T::MeterTimeRun, true, -0.8);
        r.seconds = 3725.9;
        run.results << r;
        r = F::test(2, 1, "PF TRUN", T::MeterTimeRun, false, -0.9);
        r.seconds = 60;
        run.results << r;
        run.results << F::test(3, 0, "FL DRIVE", T::MeterDrive, true, 0);
        r = F::test(4, 0, "FL EDEL", T::MeterEnergyDelivery, true, 0.05);
        r.measureType = T::VAh;
        r.energyDelivered = 12.3456;
        run.results << r;
        run.averageError = -0.1234;
        run.passed = false;
        return run;
    }

private:
    u_SequenceSummary* show(const PazzikPreferences& prefs = percentError())
    {
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), ScriptedPazzikCore::defaultFixed(), prefs);
        core = new ScriptedPazzikCore(window);
        log = new SequenceRequestLog(window);
        window->gotoPage(QStringLiteral("u_SequenceSummary"), true);
        QApplication::processEvents();
        return qobject_cast<u_SequenceSummary*>(window->getPageWidget(QStringLiteral("u_SequenceSummary")));
    }
    static QVector<QStringList> rowsOf(const u_CustomTableWidget* table)
    {
        QVector<QStringList> rows;
        for (int r = 0; r < table->rowCount(); ++r)
            rows << table->getRow(r);
        return rows;
    }
    static int rowOf(const u_CustomTableWidget* table, const QString& index)
    {
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)->text() == index)
                return r;
        }
        return -1;
    }
    void select(u_SequenceSummary* page, const QString& index)
    {
        QApplication::setActiveWindow(window);
        page->table()->setFocus();
        QTRY_VERIFY(page->table()->hasFocus());
        page->table()->setCurrentCell(rowOf(page->table(), index), 0);
    }
    static PazzikStatus withRun(const MeterSequenceResult& run)
    {
        PazzikStatus s;
        s.meterSequenceResults = {run};
        return s;
    }

    // Errors shown as percent errors, not as registrations.
    static PazzikPreferences percentError()
    {
        PazzikPreferences prefs;
        prefs.useRegistration = false;
        return prefs;
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    SequenceRequestLog* log = nullptr;
};

void tst_PazzikSequenceSummary::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikSequenceSummary::cleanup()
{
    delete log;
    log = nullptr;
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikSequenceSummary::tableOfAResult()
{
    u_SequenceSummary* page = show();
    page->loadSeqResult(fixture());
    const QStringList blank = {"", "", "", "", "", ""};
    const QVector<QStringList> expected = {
        {"1-1", "FL", "ACC", "PASS", "0.100%", "5 pulses"},
        {"1-2", "FL", "ACC", "SKIPPED", "", ""},
        {"1-3", "FL", "ACC", "PASS", "0.300%", "1 pulse"},
        {"AVG", "FL", "ACC", "PASS", "0.200%", ""},
        blank,
        {"2-1", "LL", "ACC", "Lost pulses", "5.000%", "3 pulses"},
        {"2-2", "LL", "ACC", "PASS", "0.200%", "3 pulses"},
        {"2-3", "LL", "ACC", "FAIL", "0.800%", "3 pulses"},
        // (0.2 + 0.8) / 2: the iteration that ended with an error text adds
        // nothing to the sum and is not counted either.
        {"AVG", "LL", "ACC", "FAIL", "0.500%", ""},
        blank,
        {"3-1", "PF", "TRUN", "PASS", "-0.800%", "01:02:05"},
        {"3-2", "PF", "TRUN", "FAIL", "-0.900%", "00:01:00"},
        {"AVG", "PF", "TRUN", "FAIL", "-0.850%", ""},
        blank,
        {"4-1", "FL", "DRIVE", "PASS", "0.000%", ""},
        blank,
        {"5-1", "FL", "EDEL", "PASS", "0.050%", "12.346VAh"},
        blank,
        {"Weighted AVG", "", "", "FAIL", "-0.123%", ""},
        blank,
        {"", "AF", "AL", "", "", ""},
        {"FL", "0.100%", "0.300%", "", "", ""},
        {"LL", "0.200%", "0.800%", "", "", ""},
        {"PF", "-0.800%", "-0.900%", "", "", ""},
    };
    QCOMPARE(rowsOf(page->table()), expected);
    // Separators are half a row high.
    QCOMPARE(page->table()->rowHeight(4), page->table()->rowHeight(3) / 2);
    QCOMPARE(window->getPageTitle(), QStringLiteral("SEQUENCE SUMMARY"));
    QCOMPARE(window->getButtonText(Iu_Page::F4), QStringLiteral("DONE"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F4));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F1));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F5));
    QApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/ui-800x480-u_SequenceSummary.png"));
}

void tst_PazzikSequenceSummary::colours()
{
    u_SequenceSummary* page = show();
    page->loadSeqResult(fixture());
    const u_CustomTableWidget* table = page->table();
    const auto colour = [table](int row, int column) { return table->item(row, column)->background().color(); };
    QCOMPARE(colour(3, 0), SequenceSummaryTable::mintGreen);
    QCOMPARE(colour(3, 4), SequenceSummaryTable::mintGreen);
    // The verdict column takes the verdict's colour over the row's.
    QCOMPARE(colour(3, 3), ResultCells::passColor);
    QCOMPARE(colour(8, 3), ResultCells::failColor);
    QCOMPARE(colour(1, 3), ResultCells::otherColor);
    QCOMPARE(colour(5, 3), ResultCells::otherColor);
    QCOMPARE(colour(18, 0), SequenceSummaryTable::blue);
    QCOMPARE(colour(18, 3), ResultCells::failColor);
    QCOMPARE(colour(20, 1), SequenceSummaryTable::yellow);
    QCOMPARE(colour(20, 2), SequenceSummaryTable::yellow);
    QCOMPARE(colour(21, 0), SequenceSummaryTable::yellow);
    QVERIFY(colour(21, 1) != SequenceSummaryTable::yellow);
}

void tst_PazzikSequenceSummary::registration()
{
    PazzikPreferences prefs;
    prefs.useRegistration = true;
    u_SequenceSummary* page = show(prefs);
    MeterSequenceResult run;
    run.results << test(0, 0, "FL ACC", TestSetup::MeterAccuracy, true, 0.1234)
                << test(0, 1, "FL ACC", TestSetup::MeterAccuracy, true, 0.5)
                << test(1, 0, "LL ACC", TestSetup::MeterAccuracy, true, 0.2);
    run.averageError = 0.25;
    page->loadSeqResult(run);
    const u_CustomTableWidget* table = page->table();
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("REG"));
    QCOMPARE(table->item(0, 4)->text(), QStringLiteral("100.123"));
    QCOMPARE(table->item(2, 4)->text(), QStringLiteral("100.312"));
    QCOMPARE(table->item(rowOf(table, "Weighted AVG"), 4)->text(), QStringLiteral("100.250"));
    const int fl = rowOf(table, "FL");
    QCOMPARE(table->item(fl, 1)->text(), QStringLiteral("100.123"));
    QCOMPARE(table->item(fl, 2)->text(), QStringLiteral("100.500"));
}

void tst_PazzikSequenceSummary::singleRunsHaveNoAverages()
{
    u_SequenceSummary* page = show();
    MeterSequenceResult run;
    run.results << test(0, 0, "CL DRIVE", TestSetup::MeterDrive, true, 0);
    page->loadSeqResult(run);
    QCOMPARE(rowsOf(page->table()), (QVector<QStringList>{{"1-1", "CL", "DRIVE", "PASS", "0.000%", ""}}));
    // Two iterations of which one was skipped: one measured, no average.
    run.results << test(0, 1, "CL DRIVE", TestSetup::MeterDrive, false, 0, "3020: Skipped");
    page->loadSeqResult(run);
    QCOMPARE(page->table()->rowCount(), 2);
}

void tst_PazzikSequenceSummary::paramTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("measure");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("param");
    using T = TestSetup;
    QTest::newRow("no pulse") << int(T::MeterAccuracy) << 0 << 0.0 << "0 pulses";
    QTest::newRow("timed register") << int(T::MeterTimedRegister) << 0 << 3725.0 << "01:02:05";
    QTest::newRow("demand sub-interval") << int(T::MeterDemand) << 0 << 180.0 << "00:03:00";
    QTest::newRow("a day does not fit") << int(T::MeterTimeRun) << 0 << 86400.0 << "";
    QTest::newRow("energy Wh") << int(T::MeterEnergyDelivery) << int(T::Wh) << 10.0 << "10.000Wh";
    QTest::newRow("energy VARh") << int(T::MeterEnergyDelivery) << int(T::VARh) << 1.5 << "1.500VARh";
    QTest::newRow("energy, unknown measure") << int(T::MeterEnergyDelivery) << int(T::MeasureTypeUnknown) << 1.0
                                             << "";
    QTest::newRow("meter readings") << int(T::MeterReadings) << 0 << 1.0 << "";
}

void tst_PazzikSequenceSummary::paramTexts()
{
    QFETCH(int, type);
    QFETCH(int, measure);
    QFETCH(double, value);
    QFETCH(QString, param);
    MeterTestResult r;
    r.testType = TestSetup::TestType(type);
    r.measureType = TestSetup::MeasureType(measure);
    r.pulses = int(value);
    r.seconds = value;
    r.subIntervalSeconds = value;
    r.energyDelivered = value;
    QCOMPARE(SequenceSummaryTable::paramText(r), param);
}

void tst_PazzikSequenceSummary::opensAtTheFirstRow_data()
{
    QTest::addColumn<QString>("opened");
    QTest::newRow("by the status alone") << "status";
    QTest::newRow("by the result page") << "result page";
    QTest::newRow("a stored result") << "stored";
}

// A summary longer than the 800x480 screen opens at its top: the first
// iteration's row on show and selected, not the as-left block's last row.
void tst_PazzikSequenceSummary::opensAtTheFirstRow()
{
    QFETCH(QString, opened);
    u_SequenceSummary* page = show();
    QCOMPARE(window->size(), QSize(800, 480));
    if (opened == QLatin1String("stored")) {
        page->loadSeqResult(fixture());
    } else {
        // The mode's page change shows the summary, which follows the status.
        core->status(withRun(fixture()));
        if (opened == QLatin1String("result page"))
            page->showCurrentSequenceResults();
    }
    QApplication::processEvents();
    const u_CustomTableWidget* table = page->table();
    const QRect viewport = table->viewport()->rect();
    // Longer than the screen: the table scrolls.
    QVERIFY(table->verticalScrollBar()->maximum() > 0);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("1-1"));
    QVERIFY(viewport.contains(table->visualItemRect(table->item(0, 0))));
    QCOMPARE(table->currentRow(), 0);
    QVERIFY(window->isButtonEnabled(Iu_Page::F3));
}

void tst_PazzikSequenceSummary::redoSendsTheSelectedIteration()
{
    u_SequenceSummary* page = show();
    core->status(withRun(fixture()));
    page->showCurrentSequenceResults();
    select(page, QStringLiteral("3-2"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F2));
    QTest::keyClick(page, Qt::Key_F2);
    QCOMPARE(log->requests, QStringList{"redoTest 2 1 1 0"});
    // When the sequence has ended again, the redone row is selected.
    const int redone = rowOf(page->table(), QStringLiteral("3-2"));
    page->table()->selectRow(0);
    page->showCurrentSequenceResults();
    QCOMPARE(page->table()->selectionModel()->selectedRows().value(0).row(), redone);
    // A refusal is the core's text in an error box.
    log->results.insert(QStringLiteral("redoTest"), ErrorCodeString(7, QStringLiteral("Device is busy")));
    QString shown;
    whenModal([&shown](QWidget* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            shown += label->text();
        static_cast<QDialog*>(box)->accept();
        return true;
    });
    select(page, QStringLiteral("1-1"));
    QTest::keyClick(page, Qt::Key_F2);
    QTRY_VERIFY(shown.contains(QStringLiteral("7: Device is busy")));
}

void tst_PazzikSequenceSummary::keysFollowTheSelectedRow()
{
    u_SequenceSummary* page = show();
    core->status(withRun(fixture()));
    page->showCurrentSequenceResults();
    for (const char* index : {"AVG", "Weighted AVG", "FL", ""}) {
        select(page, QLatin1String(index));
        QVERIFY2(!window->isButtonEnabled(Iu_Page::F2), index);
        QVERIFY2(!window->isButtonEnabled(Iu_Page::F3), index);
    }
    select(page, QStringLiteral("2-2"));
    QCOMPARE(window->getButtonText(Iu_Page::F2), QStringLiteral("REDO"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F2));
    QVERIFY(window->isButtonEnabled(Iu_Page::F3));
    // An AVG row takes no redo.
    select(page, QStringLiteral("AVG"));
    QTest::keyClick(page, Qt::Key_F2);
    QVERIFY(log->requests.isEmpty());
    // A stored result can be reviewed, not redone.
    page->loadSeqResult(fixture());
    select(page, QStringLiteral("2-2"));
    QVERIFY(!window->isButtonEnabled(Iu_Page::F2));
    QCOMPARE(window->getButtonText(Iu_Page::F3), QStringLiteral("REVIEW"));
    QVERIFY(window->isButtonEnabled(Iu_Page::F3));
    QTest::keyClick(page, Qt::Key_F2);
    QVERIFY(log->requests.isEmpty());
}

void tst_PazzikSequenceSummary::reviewOfADriveIsRefused()
{
    u_SequenceSummary* page = show();
    page->loadSeqResult(fixture());
    select(page, QStringLiteral("4-1"));
    QString shown;
    whenModal([&shown](QWidget* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            shown += label->text();
        static_cast<QDialog*>(box)->accept();
        return true;
    });
    QTest::keyClick(page, Qt::Key_F3);
    QTRY_VERIFY(shown.contains(QStringLiteral("Meter Drive / Warmups cannot be reviewed.")));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSummary"));
}

void tst_PazzikSequenceSummary::reviewShowsTheIteration()
{
    u_SequenceSummary* page = show();
    PazzikStatus s = withRun(fixture());
    s.activeService = QStringLiteral("3-Wire, Delta");
    s.meterForm = 12;
    core->status(s);
    page->loadSeqResult(fixture());
    select(page, QStringLiteral("2-3"));
    QTest::keyClick(page, Qt::Key_F3);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterTestResult"));
    auto* result = qobject_cast<u_MeterTestResult*>(window->getPageWidget(QStringLiteral("u_MeterTestResult")));
    QCOMPARE(result->state(), u_MeterTestResult::SHOW_ACTIVE_REVIEW_RESULT);
    QCOMPARE(result->shownResult().testIndex, 1);
    QCOMPARE(result->shownResult().testIteration, 2);
    // The result's own service, not the unit's present one.
    QCOMPARE(result->shownService(s), QStringLiteral("4-Wire, Wye"));
}

void tst_PazzikSequenceSummary::followsTheStatusUnlessStored()
{
    u_SequenceSummary* page = show();
    MeterSequenceResult run = fixture();
    core->status(withRun(run));
    page->showCurrentSequenceResults();
    QCOMPARE(page->table()->item(0, 4)->text(), QStringLiteral("0.100%"));
    run.results[0].percentError = 0.4;
    core->status(withRun(run));
    QCOMPARE(page->table()->item(0, 4)->text(), QStringLiteral("0.400%"));
    page->loadSeqResult(fixture());
    core->status(withRun(run));
    QCOMPARE(page->table()->item(0, 4)->text(), QStringLiteral("0.100%"));
}

void tst_PazzikSequenceSummary::leavingReturns()
{
    u_SequenceSummary* page = show();
    page->loadSeqResult(fixture());
    QTest::keyClick(page, Qt::Key_F4);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterSeqResultDb"));
    QVERIFY(!page->isFromDatabase());
    // A run started elsewhere than the listed pages returns to the drive setup.
    PazzikStatus s = withRun(fixture());
    s.operatingMode = PazzikStatus::PZ_MODE_SEQUENCE;
    core->status(s);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterTestResult"));
    s.operatingMode = PazzikStatus::PZ_MODE_IDLE;
    core->status(s);
    window->gotoPage(QStringLiteral("u_SequenceSummary"), true);
    page->showCurrentSequenceResults();
    QTest::keyClick(page, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DriveSetup"));
}

ORVANE_TEST_MAIN(tst_PazzikSequenceSummary)
#include "tst_PazzikSequenceSummary.moc"
