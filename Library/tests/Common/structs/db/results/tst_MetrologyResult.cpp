#include "Common/structs/db/results/MetrologyResult.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/jsonable/JsonConvert.h"

#include "Common/structs/db/DbRecordChecks.h"

#include <QTest>

#include <cmath>

class tst_MetrologyResult : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void declaredVoltageNames_data();
    void declaredVoltageNames();
    void missingColumns();
    void pulsesFromJson_data();
    void pulsesFromJson();
    void fullPrecisionRow();
    void nullResetsTarget();
    void keyCheck();
};

void tst_MetrologyResult::everyKey()
{
    DbRecordChecks::everyKeyRoundTripsAndCompares<MetrologyResult>(RecordChecks::joined(
        R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
        R"("pp1VRms":0,"pp2VRms":0,"pp3VRms":0,"pp1VPhase":0,"pp2VPhase":0,"pp3VPhase":0,
           "pp1IRms":0,"pp2IRms":0,"pp3IRms":0,"pp1IPhase":0,"pp2IPhase":0,"pp3IPhase":0,
           "pp1Wh":0,"pp2Wh":0,"pp3Wh":0,"pp1Varh":0,"pp2Varh":0,"pp3Varh":0,"pp1Vah":0,"pp2Vah":0,"pp3Vah":0,
           "totalWh":0,"totalVarh":0,"totalVah":0,"pF":0,"rmsVa":0,"rmsVb":0,"phaseVb":0,"rmsVc":0,"phaseVc":0,
           "rmsIa":0,"phaseIa":0,"rmsIb":0,"phaseIb":0,"rmsIc":0,"phaseIc":0,"frequency":60,"seconds":0,
           "pulses":-1)"));
    const KeyValues row = MetrologyResult().toKeyValues();
    QCOMPARE(row.value("frequency"), QStringLiteral("60"));
    QCOMPARE(row.value("pulses"), QStringLiteral("-1"));
}

// Rows from a query carry the names the table declares (pp1Vrms); rows made by
// toKeyValues carry the member names.
void tst_MetrologyResult::declaredVoltageNames_data()
{
    QTest::addColumn<QString>("column1");
    QTest::addColumn<QString>("column3");
    QTest::newRow("as declared") << "pp1Vrms" << "pp3Vrms";
    QTest::newRow("member names") << "pp1VRms" << "pp3VRms";
}

void tst_MetrologyResult::declaredVoltageNames()
{
    QFETCH(QString, column1);
    QFETCH(QString, column3);
    const MetrologyResult read{KeyValues{{column1, "120.5"}, {column3, "-7.25"}}};
    QCOMPARE(read.pp1VRms, 120.5);
    QCOMPARE(read.pp2VRms, 0.0);
    QCOMPARE(read.pp3VRms, -7.25);
}

void tst_MetrologyResult::missingColumns()
{
    const MetrologyResult read{KeyValues()};
    QCOMPARE(read.frequency, 0.0);
    QCOMPARE(read.pulses, 0);
}

void tst_MetrologyResult::pulsesFromJson_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("pulses");
    QTest::newRow("fraction dropped") << QJsonValue(12.7) << 12;
    QTest::newRow("negative fraction") << QJsonValue(-0.5) << 0;
    QTest::newRow("string ignored") << QJsonValue("12") << -1;
}

void tst_MetrologyResult::pulsesFromJson()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, pulses);
    QCOMPARE(MetrologyResult(QJsonObject{{"pulses", value}}).pulses, pulses);
}

// The row text is the shortest that reads back to the same double.
void tst_MetrologyResult::fullPrecisionRow()
{
    MetrologyResult result;
    result.recordKey = 5;
    result.insertedDateTime = QDateTime(QDate(2022, 1, 2), QTime(3, 4, 5, 6), Qt::UTC);
    result.pp2VRms = 0.1 + 0.2;
    result.totalWh = 1.0 / 3.0;
    result.pF = -1e-300;
    result.seconds = std::nan("");
    const MetrologyResult read(result.toKeyValues());
    QCOMPARE(read.pp2VRms, 0.1 + 0.2);
    QVERIFY(read == result);
    QVERIFY(MetrologyResult(result.toJsonObj()) == result);
}

void tst_MetrologyResult::nullResetsTarget()
{
    MetrologyResult target;
    target.recordKey = 9;
    target.rmsIa = 5;
    fromQJsonVal(QJsonValue(), target);
    QVERIFY(target == MetrologyResult());
}

void tst_MetrologyResult::keyCheck()
{
    MetrologyResult result;
    result.rmsVa = std::nan("");
    QCOMPARE(result.isValid(false), ErrorCodeString());
    QCOMPARE(result.isValid(true),
             ErrorCodeString(ERR_BAD_DATA, "Invalid MetrologyResult entry - RecordKey should not be empty!"));
    MetrologyResult other = result;
    other.insertedDateTime = QDateTime::currentDateTime();
    QVERIFY(other != result);
}

ORVANE_TEST_GUILESS_MAIN(tst_MetrologyResult)
#include "tst_MetrologyResult.moc"
