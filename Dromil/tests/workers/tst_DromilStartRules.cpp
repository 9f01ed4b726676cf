/*
 * Calls the start rules as static functions and hands them all they judge by, including the time
 * now and a lookup that says whether a path exists, so no core has to run. Each slot ending in
 * _data builds a table, and Qt Test runs the slot of the same name once per row. The rounding
 * check has no table: it has the expected results worked out in a Python process and compares them
 * one by one.
 */
#include "Common/rules/CalibrationDue.h"
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "workers/DromilCore.h"
#include "workers/DromilStartNotice.h"
#include "workers/MainBoardPartNumber.h"

#include <QProcess>
#include <QSet>
#include <QTest>

// The rules the core's start applies, each on its own: the main board's
// number, the notices shown at the end of the start, and the rounding the
// test flows use.
class tst_DromilStartRules : public QObject
{
    Q_OBJECT

private slots:
    void mainBoardPartNumber_data();
    void mainBoardPartNumber();
    void roundOffAgainstPythonDecimal();
    void calibrationDue_data();
    void calibrationDue();
    void missingCalibrationFile_data();
    void missingCalibrationFile();
};

void tst_DromilStartRules::mainBoardPartNumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("firstRevision");
    QTest::newRow("older numbering renamed") << "846-0540-1002-00B3" << "846-0540-0001-0B03" << true;
    // Both older rows end with variant 0001 and a rewritten ending, here 00B7 to 0B07. Variants
    // 1002 and 2009 are renamed while 1012 below stays, so the form of the third group decides,
    // not the 00B ending alone.
    QTest::newRow("older numbering, other variant") << "846-0540-2009-00B7" << "846-0540-0001-0B07" << true;
    QTest::newRow("first revision kept") << "846-0540-0001-0B13" << "846-0540-0001-0B13" << true;
    QTest::newRow("current board kept") << "846-0540-0100-0C00" << "846-0540-0100-0C00" << false;
    QTest::newRow("variant not of the older form") << "846-0540-1012-00B3" << "846-0540-1012-00B3" << false;
    QTest::newRow("none") << "" << "" << false;
}

void tst_DromilStartRules::mainBoardPartNumber()
{
    QFETCH(QString, stored);
    QFETCH(QString, current);
    QFETCH(bool, firstRevision);
    const PartNumber mended = MainBoardPartNumber::current(PartNumber(stored));
    QCOMPARE(mended.toString(), current);
    QCOMPARE(MainBoardPartNumber::isFirstRevision(mended), firstRevision);
}

// Halves away from zero on the double as given: Python's decimal on the
// exact binary value is the judge.
void tst_DromilStartRules::roundOffAgainstPythonDecimal()
{
    // 2.5 and 0.125 are exact in binary, so they are true halves: away from zero gives 3 and 0.13,
    // where half-to-even would give 2 and 0.12.
    const QVector<QPair<double, int>> cases{{12.3456, 2}, {-1.5, 0}, {1.5, 0}, {2.5, 0}, {-2.5, 0},
                                            {0.125, 2},   {-0.125, 2}, {1234.5678, 1}, {-12.3456, 3}, {7.0, 2}};
    QStringList arguments;
    // 17 significant digits bring a double back bit for bit, so Python rounds the same binary
    // value as roundOff.
    for (const auto& c : cases)
        arguments << QString::number(c.first, 'g', 17) << QString::number(c.second);
    QProcess python;
    // Everything after the script lands in sys.argv[1:], value and digits in turn. For 2 digits
    // scaleb makes the step 0.01, and ROUND_HALF_UP in decimal takes ties away from zero for
    // negatives too: -2.5 becomes -3.
    python.start(debianPython(), QStringList{"-c", R"(
import sys
from decimal import Decimal, ROUND_HALF_UP
a = sys.argv[1:]
for value, digits in zip(a[0::2], a[1::2]):
    print(repr(float(Decimal(float(value)).quantize(Decimal(1).scaleb(-int(digits)), rounding=ROUND_HALF_UP))))
)"} + arguments);
    QVERIFY(python.waitForFinished(30000));
    const QList<QByteArray> expected = python.readAllStandardOutput().trimmed().split('\n');
    // A script that stopped early prints fewer lines; this ends the test before at(i) runs past
    // the list.
    QCOMPARE(expected.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const double rounded = DromilCore::roundOff(cases.at(i).first, cases.at(i).second);
        QVERIFY2(qFuzzyCompare(1.0 + rounded, 1.0 + expected.at(i).toDouble()),
                 qPrintable(QStringLiteral("%1 to %2 digits: %3, Python %4")
                                .arg(cases.at(i).first)
                                .arg(cases.at(i).second)
                                .arg(rounded)
                                .arg(QString::fromLatin1(expected.at(i)))));
    }
    QCOMPARE(DromilCore::roundOff(12.3456, 2), 12.35);
    QCOMPARE(DromilCore::roundOff(-1.5, 0), -2.0);
}

void tst_DromilStartRules::calibrationDue_data()
{
    QTest::addColumn<double>("daysLeft");
    QTest::addColumn<int>("notifyDays");
    QTest::addColumn<QString>("notice");
    const QString due = QStringLiteral("Calibration due notification:\r\nMetrology calibration is due in %1 day(s)");
    const QString past = QStringLiteral("Calibration due notification:\r\nMetrology calibration was due %1 day(s) ago");
    QTest::newRow("25.5 days left") << 25.5 << 30 << due.arg(25);
    QTest::newRow("3.5 days past") << -3.5 << 30 << past.arg(3);
    // The sign picks the sentence before the fraction is dropped, so half a day late reads as due
    // 0 days ago and not in 0 days.
    QTest::newRow("half a day past") << -0.5 << 30 << past.arg(0);
    QTest::newRow("due now") << 0.0 << 30 << due.arg(0);
    QTest::newRow("31 days left") << 31.0 << 30 << QString();
    QTest::newRow("exactly the notice's days") << 30.0 << 30 << QString();
    // -3.5 is below -1, so a plain comparison with the limit would show a notice; the negative
    // setting has to switch it off by itself.
    QTest::newRow("notices off") << -3.5 << -1 << QString();
}

void tst_DromilStartRules::calibrationDue()
{
    QFETCH(double, daysLeft);
    QFETCH(int, notifyDays);
    QFETCH(QString, notice);
    const QDateTime calDate(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);
    // The due time is one year after the calibration, 1 March 2026 12:00 UTC. 25.5 days left puts
    // now at 4 February 00:00, and a negative daysLeft puts it after the due time.
    const QDateTime now = calDate.addYears(1).addMSecs(-qint64(daysLeft * CalibrationDue::dayMs));
    QCOMPARE(CalibrationDue::notice(calDate, notifyDays, now), notice);
}

void tst_DromilStartRules::missingCalibrationFile_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("notice");
    const QString ccs1 = QStringLiteral("/home/root//Dromil/MET_Calibration_CCS1.json");
    const QString nacs = QStringLiteral("/home/root//Dromil/MET_Calibration_NACS.json");
    const QString chademo = QStringLiteral("/home/root//Dromil/MET_Calibration_CHAdeMO.json");
    QTest::newRow("all present") << QList<int>{PortType::CCS1_AC, PortType::TESLA_DC, PortType::CHADEMO}
                                 << QStringList{ccs1, nacs, chademo} << QString();
    QTest::newRow("both CCS1 types share a file")
        << QList<int>{PortType::CCS1_AC, PortType::CCS1_DC} << QStringList{ccs1} << QString();
    // NACS is there, CCS1 and CHAdeMO are not; the notice names CHAdeMO, so the search must go on
    // past the first missing file.
    QTest::newRow("the later missing one named")
        << QList<int>{PortType::TESLA_AC, PortType::CCS1_DC, PortType::CHADEMO} << QStringList{nacs}
        << QStringLiteral("Failed to find calibration file for ") + PortType::toQString(PortType::CHADEMO);
    QTest::newRow("a type of no family") << QList<int>{PortType::CCS1_AC, PortType::CCS2_AC} << QStringList{ccs1}
                                         << QStringLiteral("Failed to find calibration file for Unknown");
}

void tst_DromilStartRules::missingCalibrationFile()
{
    QFETCH(QList<int>, values);
    QFETCH(QStringList, present);
    QFETCH(QString, notice);
    QVector<PortType::PORT_TYPE> types;
    for (int value : values)
        types << PortType::PORT_TYPE(value);
    QStringList asked;
    // The lookup notes each path asked for, so that the one built for a type of no family can be
    // checked as text, double slashes included.
    const QString shown = DromilStartNotice::missingCalibrationFile(types, [&](const QString& path) {
        asked << path;
        return present.contains(path);
    });
    QCOMPARE(shown, notice);
    if (types.contains(PortType::CCS2_AC))
        QVERIFY(asked.contains(QStringLiteral("/home/root//Dromil//MET_Calibration_Unknown.json")));
}

ORVANE_TEST_MAIN(tst_DromilStartRules)
#include "tst_DromilStartRules.moc"
