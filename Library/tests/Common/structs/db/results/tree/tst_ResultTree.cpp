// The description of a result tree: each kind's children with the column that
// links them, checked against the rows the records themselves write.

#include "helpers/ResultTreeBuilder.h"
#include "helpers/ResultTreeVisits.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// Walks result trees with two visitors and compares what they report with fixed expectations.
// VisitRecorder turns each parent and child link into a line of text, which shows the kinds of
// children and their order, while LinkCheck compares the links with the records and counts the
// rows. The trees come from ResultTreeBuilder, so the expected lines and counts hold for the runs
// and tests it fills in and must change with it.
class tst_ResultTree : public QObject
{
    Q_OBJECT

private slots:
    void children_data();
    void children();
    void linksAreTheRecordsColumns_data();
    void linksAreTheRecordsColumns();
    void constWalkSeesTheSame();
};

namespace {
// Reduces visits to the distinct kinds of link in a fixed order. Three meter tests each report
// their WfgTarget, for example, and one such line remains. The list is taken by value, so the
// caller's copy keeps its order and repeats.
QStringList unique(QStringList lines)
{
    lines.removeDuplicates();
    lines.sort();
    return lines;
}

QStringList stationChildren()
{
    // The first word tells how a child hangs on its parent. An owned child carries the parent's
    // key in its own row, as CtTestResult does with ctSequenceResultKey. For part and embedded
    // children the named column belongs to the parent, which is why the station has a separate
    // column for each phase and its three CT links stay three lines.
    return unique({
        "part MeterStationSequenceResult > MeterSequenceResult by meterSequenceResultKey",
        "part MeterStationSequenceResult > CtSequenceResult by ctSequenceResultKeyA",
        "part MeterStationSequenceResult > CtSequenceResult by ctSequenceResultKeyB",
        "part MeterStationSequenceResult > CtSequenceResult by ctSequenceResultKeyC",
        "part MeterStationSequenceResult > VtSequenceResult by vtSequenceResultKeyA",
        "part MeterStationSequenceResult > VtSequenceResult by vtSequenceResultKeyB",
        "part MeterStationSequenceResult > VtSequenceResult by vtSequenceResultKeyC",
        "owned MeterStationSequenceResult > SiteScanTestResult by meterStationSequenceResultKey",
        "owned MeterSequenceResult > MeterTestResult by meterSequenceResultKey",
        "embedded MeterTestResult > WfgTarget by wfgTargetKey",
        "embedded MeterTestResult > MetrologyResult by metrologyResultKey",
        "owned CtSequenceResult > CtTestResult by ctSequenceResultKey",
        "owned CtTestResult > CtBurdenAndRatioMeasurement by ctTestResultKey",
        "owned VtSequenceResult > VtTestResult by vtSequenceResultKey",
        "owned VtTestResult > VtBurdenAndRatioMeasurement by vtTestResultKey",
        "embedded SiteScanTestResult > MetrologyResult by metrologyResultKey",
        "owned SiteScanTestResult > SiteScanChanResult by siteScanTestResultKey",
    });
}

// Record is deduced as const for a const argument, so the same helper covers both the const and
// the non-const walk. A temporary doesn't bind to this reference, so callers keep the tree in a
// named variable.
template<typename Record>
QStringList visitsBelow(Record& record)
{
    VisitRecorder recorder;
    ResultTree::walk(record, recorder);
    return recorder.visits;
}

QStringList visitsOf(const QString& root)
{
    ResultTreeBuilder builder;
    if (root == QLatin1String("station")) {
        MeterStationSequenceResult station = builder.station();
        return visitsBelow(station);
    }
    if (root == QLatin1String("evse")) {
        EvseSequenceResult run = builder.evseRun();
        return visitsBelow(run);
    }
    // Walking from a single run leaves out the station's link to that run, so the expected lists
    // start one level lower.
    MeterStationSequenceResult station = builder.station();
    if (root == QLatin1String("meter"))
        return visitsBelow(station.meterSequenceResult);
    if (root == QLatin1String("ct"))
        return visitsBelow(station.ctSequenceResult[PHASE_A]);
    // Phase B is the VT run the builder gives tests; a run without tests would report no children
    // here. A root name not handled above also ends up at this line.
    return visitsBelow(station.vtSequenceResult[PHASE_B]);
}

// Takes a const reference so that a freshly built tree can be passed straight in; the result holds
// its own failures and count and outlives that tree.
template<typename Record>
LinkCheck linksOf(const Record& record)
{
    LinkCheck check;
    ResultTree::walk(record, check);
    return check;
}
}

void tst_ResultTree::children_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("station result") << "station" << stationChildren();
    QTest::newRow("meter run") << "meter"
                               << unique({"owned MeterSequenceResult > MeterTestResult by meterSequenceResultKey",
                                          "embedded MeterTestResult > WfgTarget by wfgTargetKey",
                                          "embedded MeterTestResult > MetrologyResult by metrologyResultKey"});
    QTest::newRow("CT run") << "ct"
                            << unique({"owned CtSequenceResult > CtTestResult by ctSequenceResultKey",
                                       "owned CtTestResult > CtBurdenAndRatioMeasurement by ctTestResultKey"});
    QTest::newRow("VT run") << "vt"
                            << unique({"owned VtSequenceResult > VtTestResult by vtSequenceResultKey",
                                       "owned VtTestResult > VtBurdenAndRatioMeasurement by vtTestResultKey"});
    QTest::newRow("charger run") << "evse"
                                 << QStringList{"owned EvseSequenceResult > EvseTestResult by evseSequenceResultKey"};
}

void tst_ResultTree::children()
{
    QFETCH(QString, root);
    QFETCH(QStringList, expected);
    // The expected list is already sorted and free of repeats, so just the visits need reducing.
    QCOMPARE(unique(visitsOf(root)), expected);
}

// A tree built the way the cores link it: each column the description names
// is the one the child's or the parent's row carries the link in.
void tst_ResultTree::linksAreTheRecordsColumns_data()
{
    QTest::addColumn<QString>("root");
    // The root's own row isn't counted, and neither are runs that aren't stored. For the station
    // that gives 10 + 18 + 4 + 4 = 36 rows below it.
    QTest::addColumn<int>("rows");
    // Meter run 1 + 3 tests x 3 rows; CT runs 2 x (1 + 2 tests x 4 rows);
    // VT run 1 + 1 test x 3 rows; scan 1 + metrology 1 + 2 channels.
    QTest::newRow("station result") << "station" << 10 + 18 + 4 + 4;
    // Two test rows; the charger run itself is the root and stays out of the count.
    QTest::newRow("charger run") << "evse" << 2;
}

void tst_ResultTree::linksAreTheRecordsColumns()
{
    QFETCH(QString, root);
    QFETCH(int, rows);
    ResultTreeBuilder builder;
    const LinkCheck check =
        root == QLatin1String("station") ? linksOf(builder.station()) : linksOf(builder.evseRun());
    // Compared before the count, so that a broken link is reported by its text and not just as a
    // wrong number.
    QCOMPARE(check.failures, QStringList());
    // A walk that skipped rows would also end without failures; the count catches that.
    QCOMPARE(check.rows, rows);
}

void tst_ResultTree::constWalkSeesTheSame()
{
    ResultTreeBuilder builder;
    MeterStationSequenceResult station = builder.station();
    const MeterStationSequenceResult& readOnly = station;
    // Compared without unique, so the order and the number of visits must agree too.
    QCOMPARE(visitsBelow(readOnly), visitsBelow(station));
    // The order rows are written in: parent first, the meter run's tests
    // before the CT runs, the scan between the CT and the VT runs.
    const QStringList visits = visitsBelow(readOnly);
    QCOMPARE(visits.first(), QStringLiteral("part MeterStationSequenceResult > MeterSequenceResult by meterSequenceResultKey"));
    // The meter run's tests follow directly on the run, so the walk goes down into a child before
    // it moves on to the next one.
    QCOMPARE(visits.at(1), QStringLiteral("owned MeterSequenceResult > MeterTestResult by meterSequenceResultKey"));
    QCOMPARE(visits.at(2), QStringLiteral("embedded MeterTestResult > WfgTarget by wfgTargetKey"));
    const auto at = [&visits](const char* line) { return visits.indexOf(QLatin1String(line)); };
    // The last CT phase and the first VT phase are the neighbours of the scan, so these two
    // comparisons place it between the two groups.
    QVERIFY(at("part MeterStationSequenceResult > CtSequenceResult by ctSequenceResultKeyC")
            < at("owned MeterStationSequenceResult > SiteScanTestResult by meterStationSequenceResultKey"));
    QVERIFY(at("owned MeterStationSequenceResult > SiteScanTestResult by meterStationSequenceResultKey")
            < at("part MeterStationSequenceResult > VtSequenceResult by vtSequenceResultKeyA"));
}

ORVANE_TEST_MAIN(tst_ResultTree)
#include "tst_ResultTree.moc"
