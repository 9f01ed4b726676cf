/*
 * Checks the defaults, the metric names, the validation and the JSON round trip of StdPulseParams.
 * Metrics are numbers in memory but names in JSON, so much of the work is walking the name table
 * in both directions and trying values that are not in it. Errors are compared through their
 * printed text, where a default ErrorCodeString stands for success.
 */
#include "Common/structs/StdPulseParams.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

namespace {
// Text that is not a JSON object gives an empty object, not an error.
QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}
}

class tst_StdPulseParams : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void metricNames_data();
    void metricNames();
    void metricReading_data();
    void metricReading();
    void isValid_data();
    void isValid();
    void roundTrip();
};

void tst_StdPulseParams::defaults()
{
    const StdPulseParams params;
    QCOMPARE(params.toJsonObj(), parse(R"({"pulseConstant":1e-05,"metric":"Wh","phase":3})"));
    // Comparing objects ignores the order of keys; this line also fixes the written bytes, with
    // the keys sorted and the constant in exponent form.
    QCOMPARE(QJsonDocument(params.toJsonObj()).toJson(QJsonDocument::Compact),
             QByteArray(R"({"metric":"Wh","phase":3,"pulseConstant":1e-05})"));
    QCOMPARE(params.isValid().toString(), ErrorCodeString().toString());
}

void tst_StdPulseParams::metricNames_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<QString>("name");
    // The position in this list is the enumerator's number: "Wh" is 0, "time" is 7 and "trueVAh"
    // is 20. The order must follow the enum, and the loop bound below must follow the length.
    const char* names[] = {"Wh",        "Wh+",        "Wh-",        "VARh",     "VARh+",   "VARh-",   "VAh",
                           "time",      "voltsRms",   "currentRms", "phase",    "voltsDc", "voltsDc+", "voltsDc-",
                           "currentDc", "currentDc+", "currentDc-", "trueWh",   "trueWh+", "trueWh-", "trueVAh"};
    for (int i = 0; i < 21; ++i)
        QTest::newRow(names[i]) << i << QString::fromLatin1(names[i]);
}

// Every enumerator has its own name, and its name reads back to it.
void tst_StdPulseParams::metricNames()
{
    QFETCH(int, metric);
    QFETCH(QString, name);
    const StdPulseParams params(0.5, StdPulseParams::StdPulseMetric(metric), 1);
    QCOMPARE(params.toJsonObj().value("metric").toString(), name);
    QCOMPARE(StdPulseParams(params.toJsonVal()), params);
    QCOMPARE(params.isValid().toString(), ErrorCodeString().toString());
}

void tst_StdPulseParams::metricReading_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("metric");
    QTest::newRow("sign suffix") << QByteArray(R"({"metric":"VARh-"})") << int(StdPulseParams::MetricVARhn);
    QTest::newRow("wrong case") << QByteArray(R"({"metric":"varh"})") << int(StdPulseParams::MetricWh);
    QTest::newRow("unknown name") << QByteArray(R"({"metric":"Watt"})") << int(StdPulseParams::MetricWh);
    // As an enumerator 3 would be "VARh", but numbers are not accepted for the metric, so the
    // default stays.
    QTest::newRow("number keeps default") << QByteArray(R"({"metric":3})") << int(StdPulseParams::MetricWh);
}

void tst_StdPulseParams::metricReading()
{
    QFETCH(QByteArray, json);
    QFETCH(int, metric);
    QCOMPARE(int(StdPulseParams(QJsonDocument::fromJson(json).object()).metric), metric);

    // A number never overwrites what the field holds.
    StdPulseParams::StdPulseMetric held = StdPulseParams::MetricTrueVAh;
    fromQJsonVal(QJsonValue(3), held);
    QCOMPARE(held, StdPulseParams::MetricTrueVAh);
}

void tst_StdPulseParams::isValid_data()
{
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("phase");
    QTest::addColumn<double>("pulseConstant");
    QTest::addColumn<QString>("message");
    // The table ends at 20, so 21 is the first metric outside it.
    QTest::newRow("metric past the table") << 21 << 3 << 1.0 << "Unknown metric";
    // Metric and phase are both wrong here, so the message shows which one is tested first.
    QTest::newRow("metric checked first") << 21 << 7 << 1.0 << "Unknown metric";
    QTest::newRow("phase 4") << 0 << 4 << 1.0 << "Unknown phase";
    QTest::newRow("negative phase") << 0 << -1 << 1.0 << "Unknown phase";
    QTest::newRow("phase 0") << 0 << 0 << 1.0 << "";
    QTest::newRow("zero constant") << 7 << 2 << 0.0 << "";
    QTest::newRow("negative constant") << 7 << 2 << -5.0 << "";
}

void tst_StdPulseParams::isValid()
{
    QFETCH(int, metric);
    QFETCH(int, phase);
    QFETCH(double, pulseConstant);
    QFETCH(QString, message);
    const StdPulseParams params(pulseConstant, StdPulseParams::StdPulseMetric(metric), phase);
    const ErrorCodeString expected = message.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_BAD_DATA, message);
    QCOMPARE(params.isValid().toString(), expected.toString());
    // A metric outside the table is written as "Wh", so the JSON hides the bad value and
    // validation has to look at the struct itself.
    if (metric == 21)
        QCOMPARE(params.toJsonObj().value("metric").toString(), QString("Wh"));
}

void tst_StdPulseParams::roundTrip()
{
    const StdPulseParams params(0.123456789012345, StdPulseParams::MetricCurrentDcn, 2);
    const QByteArray text = QJsonDocument(params.toJsonObj()).toJson();
    QCOMPARE(StdPulseParams(QJsonDocument::fromJson(text).object()), params);

    StdPulseParams otherPhase = params;
    otherPhase.phase = 1;
    QVERIFY(otherPhase != params);
    // Anything but an object reads as a complete set of defaults.
    QCOMPARE(StdPulseParams(QJsonValue("not an object")), StdPulseParams());
}

ORVANE_TEST_GUILESS_MAIN(tst_StdPulseParams)
#include "tst_StdPulseParams.moc"
