#include "Common/structs/db/results/CtBurdenAndRatioMeasurement.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/results/VtBurdenAndRatioMeasurement.h"

#include "Common/structs/db/DbRecordChecks.h"

#include <QTest>

#include <array>
#include <cmath>

namespace {
const QString base = QStringLiteral(R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)");

template<typename M>
ErrorCodeString validity(qint64 recordKey, qint64 parentKey, bool checkRecordKey, int field, double value)
{
    M m;
    m.recordKey = recordKey;
    std::array<double*, 4> values{};
    if constexpr (std::is_same_v<M, CtBurdenAndRatioMeasurement>) {
        m.ctTestResultKey = parentKey;
        values = {&m.priCurrent, &m.secCurrent, &m.targetBurden, &m.measuredBurden};
    } else {
        m.vtTestResultKey = parentKey;
        values = {&m.priVoltage, &m.secVoltage, &m.targetBurden, &m.measuredBurden};
    }
    if (field >= 0)
        *values[field] = value;
    return m.isValid(checkRecordKey);
}
}

class tst_BurdenAndRatioMeasurement : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void ratio();
    void usingMeasuredDefaults();
    void keyFromNumberIgnored();
    void isValid_data();
    void isValid();
    void fullPrecisionRow();
};

void tst_BurdenAndRatioMeasurement::everyKey()
{
    DbRecordChecks::everyKeyRoundTripsAndCompares<CtBurdenAndRatioMeasurement>(RecordChecks::joined(
        base.toUtf8(), R"("ctTestResultKey":"0","isComparator":false,"priCurrent":0,"secCurrent":0,
                          "targetBurden":0,"measuredBurden":0,"yrlIsUsingMeasured":true,"rcf":0,"deltaPhase":0,
                          "computedAccClass":0)"));
    DbRecordChecks::everyKeyRoundTripsAndCompares<VtBurdenAndRatioMeasurement>(RecordChecks::joined(
        base.toUtf8(), R"("vtTestResultKey":"0","isComparator":false,"priVoltage":0,"secVoltage":0,
                          "targetBurden":0,"measuredBurden":0,"yrlIsUsingMeasured":false,"rcf":0,"deltaPhase":0,
                          "computedAccClass":0)"));
}

void tst_BurdenAndRatioMeasurement::ratio()
{
    CtBurdenAndRatioMeasurement ct;
    QVERIFY(std::isnan(ct.ratio(5)));
    QCOMPARE(ct.percentRatioError(), -100.0);
    ct.priCurrent = 400;
    ct.secCurrent = 4.98;
    QVERIFY(std::fabs(ct.ratio(5) - 401.60642570281124) < 1e-9);
    ct.rcf = 1.0025;
    QVERIFY(std::fabs(ct.percentRatioError() - 0.25) < 1e-12);

    VtBurdenAndRatioMeasurement vt;
    QVERIFY(std::isnan(vt.ratio(120)));
    vt.priVoltage = 14400;
    vt.secVoltage = 119.5;
    QVERIFY(std::fabs(vt.ratio(120) - 14460.251046025104) < 1e-9);
}

// JSON keeps the default when the key is missing; a missing row column reads false.
void tst_BurdenAndRatioMeasurement::usingMeasuredDefaults()
{
    QVERIFY(CtBurdenAndRatioMeasurement(QJsonObject()).yrlIsUsingMeasured);
    QVERIFY(!CtBurdenAndRatioMeasurement(KeyValues()).yrlIsUsingMeasured);
    QVERIFY(!VtBurdenAndRatioMeasurement(QJsonObject()).yrlIsUsingMeasured);
    QVERIFY(!VtBurdenAndRatioMeasurement(KeyValues()).yrlIsUsingMeasured);
}

void tst_BurdenAndRatioMeasurement::keyFromNumberIgnored()
{
    QCOMPARE(CtBurdenAndRatioMeasurement(QJsonObject{{"ctTestResultKey", 12}}).ctTestResultKey, 0);
    QCOMPARE(VtBurdenAndRatioMeasurement(QJsonObject{{"vtTestResultKey", "12"}}).vtTestResultKey, 12);
}

void tst_BurdenAndRatioMeasurement::isValid_data()
{
    QTest::addColumn<qint64>("recordKey");
    QTest::addColumn<qint64>("parentKey");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("ctReason");
    QTest::addColumn<QString>("vtReason");
    const double nan = std::nan("");
    QTest::newRow("zero keys unchecked") << 0LL << 0LL << false << -1 << 0.0 << "" << "";
    QTest::newRow("record key first") << 0LL << 0LL << true << -1 << 0.0 << "RecordKey should not be empty!"
                                      << "RecordKey should not be empty!";
    QTest::newRow("parent key") << 3LL << 0LL << true << -1 << 0.0 << "ctTestResultKey should not be empty!"
                                << "vtTestResultKey should not be empty!";
    QTest::newRow("stored") << 3LL << 4LL << true << -1 << 0.0 << "" << "";
    QTest::newRow("primary negative") << 0LL << 0LL << false << 0 << -0.001 << "priCurrent should not be negative!"
                                      << "priVoltage should not be negative!";
    QTest::newRow("secondary negative") << 0LL << 0LL << false << 1 << -1.0 << "secCurrent should not be negative!"
                                        << "secVoltage should not be negative!";
    QTest::newRow("target burden") << 0LL << 0LL << false << 2 << -1.0 << "targetBurden should not be negative!"
                                   << "targetBurden should not be negative!";
    QTest::newRow("measured burden") << 0LL << 0LL << false << 3 << -1.0
                                     << "measuredBurden should not be negative!"
                                     << "measuredBurden should not be negative!";
    QTest::newRow("zero passes") << 0LL << 0LL << false << 3 << 0.0 << "" << "";
    // A measurement that failed must not pass as in range.
    QTest::newRow("secondary not a number") << 0LL << 0LL << false << 1 << nan
                                            << "secCurrent should not be negative!"
                                            << "secVoltage should not be negative!";
    QTest::newRow("burden not a number") << 0LL << 0LL << false << 3 << nan
                                         << "measuredBurden should not be negative!"
                                         << "measuredBurden should not be negative!";
}

void tst_BurdenAndRatioMeasurement::isValid()
{
    QFETCH(qint64, recordKey);
    QFETCH(qint64, parentKey);
    QFETCH(bool, checkRecordKey);
    QFETCH(int, field);
    QFETCH(double, value);
    QFETCH(QString, ctReason);
    QFETCH(QString, vtReason);
    const auto expected = [](const QString& table, const QString& reason) {
        return reason.isEmpty() ? ErrorCodeString()
                                : ErrorCodeString(ERR_BAD_DATA, "Invalid " + table + " entry - " + reason);
    };
    QCOMPARE((validity<CtBurdenAndRatioMeasurement>(recordKey, parentKey, checkRecordKey, field, value)),
             expected("CtBurdenAndRatioMeasurement", ctReason));
    QCOMPARE((validity<VtBurdenAndRatioMeasurement>(recordKey, parentKey, checkRecordKey, field, value)),
             expected("VtBurdenAndRatioMeasurement", vtReason));
}

void tst_BurdenAndRatioMeasurement::fullPrecisionRow()
{
    CtBurdenAndRatioMeasurement m;
    m.rcf = 1.0 + 1e-15;
    m.deltaPhase = 0.1 + 0.2;
    m.insertedDateTime = QDateTime(QDate(2023, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
    QVERIFY(CtBurdenAndRatioMeasurement(m.toKeyValues()) == m);
}

ORVANE_TEST_GUILESS_MAIN(tst_BurdenAndRatioMeasurement)
#include "tst_BurdenAndRatioMeasurement.moc"
