#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/results/u_SequenceStatus.h"
#include "ui/results/ResultCells.h"
#include "ui/results/SequenceStatusRows.h"

#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QtTest>

// The running sequence's status page: rows of the expanded sequence mapped
// to the results in run order, their verdict colours, and a table that is
// rebuilt only when a test has finished.
class tst_PazzikSequenceStatus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rows_data();
    void rows();
    void pageShowsRowsAndColours();
    void sameCountLeavesTableAlone();
    void noSequenceResultShowsPending();

public:
    static TestSetup setup(int index, int iterations, const QString& tag)
    {
        TestSetup s;
        s.testIndex = index;
        s.testIterations = iterations;
        s.mtTag = tag;
        return s;
    }
    static MeterTestResult result(bool passed, double error, const QString& testError = QString())
    {
        MeterTestResult r;
        r.passed = passed;
        r.percentError = error;
        r.testError = testError;
        return r;
    }

private:
    u_SequenceStatus* show(const PazzikPreferences& prefs = percentError())
    {
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), ScriptedPazzikCore::defaultFixed(), prefs);
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_SequenceStatus"), true);
        QApplication::processEvents();
        return qobject_cast<u_SequenceStatus*>(window->getPageWidget(QStringLiteral("u_SequenceStatus")));
    }
    static PazzikStatus running(const QVector<TestSetup>& setups, const QVector<MeterTestResult>& results)
    {
        PazzikStatus s;
        s.operatingMode = PazzikStatus::PZ_MODE_SEQUENCE;
        s.sequence.setups = setups;
        MeterSequenceResult run;
        run.results = results;
        s.meterSequenceResults = {run};
        return s;
    }
    static QStringList rowOf(const u_CustomTableWidget* table, int row) { return table->getRow(row); }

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
};

using StatusRowList = QVector<QStringList>;

void tst_PazzikSequenceStatus::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikSequenceStatus::cleanup()
{
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikSequenceStatus::rows_data()
{
    QTest::addColumn<QVector<TestSetup>>("setups");
    QTest::addColumn<QVector<MeterTestResult>>("results");
    QTest::addColumn<bool>("registration");
    QTest::addColumn<StatusRowList>("expected");
    using T = tst_PazzikSequenceStatus;
    QTest::newRow("iterations 2 and 1, one result")
        << QVector<TestSetup>{T::setup(0, 2, "FL ACC"), T::setup(1, 1, "LL ACC")}
        << QVector<MeterTestResult>{T::result(true, 0.1234)} << false
        << StatusRowList{{"1-1", "FL ACC", "PASS", "0.123%"},
                         {"1-2", "FL ACC", "RUNNING", ""},
                         {"2-1", "LL ACC", "PENDING", ""}};
    QTest::newRow("registration")
        << QVector<TestSetup>{T::setup(0, 1, "FL ACC")} << QVector<MeterTestResult>{T::result(false, -0.25)} << true
        << StatusRowList{{"1-1", "FL ACC", "FAIL", "99.750%"}};
    QTest::newRow("skipped and an error text")
        << QVector<TestSetup>{T::setup(0, 2, "FL ACC")}
        << QVector<MeterTestResult>{T::result(true, 0, "3020: Skipped"), T::result(true, 0.5, "Lost pulses")} << false
        << StatusRowList{{"1-1", "FL ACC", "SKIPPED", ""}, {"1-2", "FL ACC", "Lost pulses", "0.500%"}};
    QTest::newRow("a test of no iterations takes no result")
        << QVector<TestSetup>{T::setup(0, 1, "FL ACC"), T::setup(1, 0, "X"), T::setup(2, 1, "PF ACC")}
        << QVector<MeterTestResult>{T::result(true, 0.1), T::result(false, 1.0)} << false
        << StatusRowList{{"1-1", "FL ACC", "PASS", "0.100%"}, {"3-1", "PF ACC", "FAIL", "1.000%"}};
}

void tst_PazzikSequenceStatus::rows()
{
    QFETCH(QVector<TestSetup>, setups);
    QFETCH(QVector<MeterTestResult>, results);
    QFETCH(bool, registration);
    QFETCH(StatusRowList, expected);
    Sequence sequence;
    sequence.setups = setups;
    QCOMPARE(SequenceStatusRows::rows(sequence, results, registration), expected);
}

void tst_PazzikSequenceStatus::pageShowsRowsAndColours()
{
    PazzikPreferences prefs;
    prefs.useRegistration = true;
    u_SequenceStatus* page = show(prefs);
    QCOMPARE(window->getPageTitle(), QStringLiteral("SEQUENCE STATUS"));
    for (int i = 0; i < Iu_Page::NUM_BUTTONS; ++i)
        QVERIFY(!window->isButtonEnabled(quint32(i)));
    core->status(running({setup(0, 2, "FL ACC"), setup(1, 2, "LL ACC")},
                         {result(true, 0.1), result(false, -0.25), result(true, 0, "3020: Skipped")}));
    u_CustomTableWidget* table = page->table();
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("%REG"));
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(rowOf(table, 1), (QStringList{"1-2", "FL ACC", "FAIL", "99.750%"}));
    QCOMPARE(table->item(0, 2)->background().color(), ResultCells::passColor);
    QCOMPARE(table->item(1, 2)->background().color(), ResultCells::failColor);
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("SKIPPED"));
    QCOMPARE(table->item(2, 2)->background().color(), ResultCells::otherColor);
    QCOMPARE(table->item(3, 2)->text(), QStringLiteral("RUNNING"));
    QVERIFY(table->item(3, 2)->background().color() != ResultCells::otherColor);
    // The four columns share the table's width.
    const int width = (table->width() - 8) / 4;
    for (int c = 0; c < 4; ++c)
        QCOMPARE(table->columnWidth(c), width);
    QApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/ui-800x480-u_SequenceStatus.png"));
}

void tst_PazzikSequenceStatus::sameCountLeavesTableAlone()
{
    u_SequenceStatus* page = show();
    const QVector<TestSetup> setups = {setup(0, 3, "FL ACC")};
    core->status(running(setups, {result(true, 0.1)}));
    u_CustomTableWidget* table = page->table();
    table->selectRow(0);
    const QTableWidgetItem* first = table->item(0, 0);
    // A broadcast while the same test runs: same count, other numbers.
    core->status(running(setups, {result(false, 9.0)}));
    QCOMPARE(table->item(0, 0), first);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("PASS"));
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 0);
    core->status(running(setups, {result(true, 0.1), result(true, 0.2)}));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("PASS"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("RUNNING"));
    // Shown again, the page redraws on the next status even at the same count.
    window->gotoPage(QStringLiteral("u_MainMenu"), false);
    window->gotoPage(QStringLiteral("u_SequenceStatus"), false);
    const QTableWidgetItem* before = table->item(0, 0);
    core->status(running(setups, {result(true, 0.1), result(true, 0.2)}));
    QVERIFY(table->item(0, 0) != before);
}

void tst_PazzikSequenceStatus::noSequenceResultShowsPending()
{
    u_SequenceStatus* page = show();
    PazzikStatus s;
    s.operatingMode = PazzikStatus::PZ_MODE_SEQUENCE;
    s.sequence.setups = {setup(0, 2, "FL ACC")};
    core->status(s);
    QCOMPARE(rowOf(page->table(), 0), (QStringList{"1-1", "FL ACC", "RUNNING", ""}));
    QCOMPARE(rowOf(page->table(), 1), (QStringList{"1-2", "FL ACC", "PENDING", ""}));
}

ORVANE_TEST_MAIN(tst_PazzikSequenceStatus)
#include "tst_PazzikSequenceStatus.moc"
