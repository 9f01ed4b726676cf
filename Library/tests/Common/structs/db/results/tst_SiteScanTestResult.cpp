#include "Common/structs/db/results/SiteScanTestResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QTest>

namespace {
SiteScanChanResult channel(qint32 number, qint64 testKey = 0)
{
    SiteScanChanResult chan;
    chan.recordKey = 100 + number;
    chan.siteScanTestResultKey = testKey;
    chan.channelNumber = number;
    chan.channelType = SiteScanChanResult::Current;
    chan.rms = number * 1.5;
    return chan;
}

SiteScanTestResult simple()
{
    SiteScanTestResult result;
    result.testType = TestSetup::SiteScanSimple;
    return result;
}
}

class tst_SiteScanTestResult : public QObject
{
    Q_OBJECT

private slots:
    void forms();
    void channelsSorted();
    void oddValues();
    void getChanResult();
    void fromSetup();
    void isValid_data();
    void isValid();
};

void tst_SiteScanTestResult::forms()
{
    MetrologyResult metrology;
    metrology.recordKey = 61;
    metrology.rmsVa = 239.9;
    const QJsonObject named{{"metrologyResult", metrology.toJsonObj()},
                            {"chanResults", QJsonArray{channel(0, 5).toJsonObj(), channel(3, 5).toJsonObj()}}};
    ResultChecks::checkTypeForms<SiteScanTestResult>(
        "SiteScanPlus", {"meterStationSequenceResultKey", "metrologyResult", "chanResults"},
        {"meterStationSequenceResultKey", "metrologyResultKey"}, named,
        [](SiteScanTestResult& read, const SiteScanTestResult& original) {
            QCOMPARE(read.metrologyResult.recordKey, qint64(61));
            QVERIFY(read.chanResults.isEmpty());
            read.metrologyResult = original.metrologyResult;
            read.chanResults = original.chanResults;
        });
    QCOMPARE(SiteScanTestResult().toKeyValues().value("metrologyResultKey"), QStringLiteral("0"));
}

void tst_SiteScanTestResult::channelsSorted()
{
    const QJsonArray channels{channel(3).toJsonObj(), channel(0).toJsonObj(), channel(2).toJsonObj()};
    const SiteScanTestResult result(QJsonObject{{"chanResults", channels}});
    QCOMPARE(result.chanResults.size(), 3);
    QCOMPARE(result.chanResults.at(0).channelNumber, 0);
    QCOMPARE(result.chanResults.at(1).channelNumber, 2);
    QCOMPARE(result.chanResults.at(2).channelNumber, 3);
}

void tst_SiteScanTestResult::oddValues()
{
    const SiteScanTestResult result(QJsonObject{{"metrologyResult", 5}, {"chanResults", QJsonObject()},
                                                {"meterStationSequenceResultKey", 12}});
    QVERIFY(result.metrologyResult == MetrologyResult());
    QVERIFY(result.chanResults.isEmpty());
    QCOMPARE(result.meterStationSequenceResultKey, qint64(0));
}

void tst_SiteScanTestResult::getChanResult()
{
    SiteScanTestResult result = simple();
    result.chanResults = {channel(1), channel(4), channel(4)};
    result.chanResults[2].rms = 99;
    QCOMPARE(result.getChanResult(4).rms, 6.0);
    QCOMPARE(int(result.getChanResult(7).channelType), int(SiteScanChanResult::ChannelTypeUnknown));
}

void tst_SiteScanTestResult::fromSetup()
{
    TestSetup setup;
    setup.testIndex = 6;
    setup.testType = TestSetup::SiteScanPlus;
    const SiteScanTestResult result(setup);
    QCOMPARE(result.testIndex, 6);
    QCOMPARE(result.testType, TestSetup::SiteScanPlus);
    QVERIFY(result.chanResults.isEmpty());
}

void tst_SiteScanTestResult::isValid_data()
{
    QTest::addColumn<SiteScanTestResult>("result");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    using DbRecordChecks::changed;
    const QString prefix = QStringLiteral("Invalid SiteScanTestResult entry - ");
    const SiteScanTestResult stored = changed(simple(), [](auto& r) {
        r.recordKey = 30;
        r.meterStationSequenceResultKey = 31;
        r.metrologyResult.recordKey = 32;
        r.chanResults = {channel(0, 30), channel(1, 30)};
    });
    QTest::newRow("default") << SiteScanTestResult() << false << "Unsupported test type!";
    QTest::newRow("CT type") << changed(simple(), [](auto& r) { r.testType = TestSetup::CtRatio; }) << false
                             << prefix + "testType should either be 'SiteScanPlus' or 'SiteScanSimple'!";
    QTest::newRow("unstored") << simple() << false << "";
    QTest::newRow("stored") << stored << true << "";
    QTest::newRow("snapshot key") << changed(stored, [](auto& r) { r.metrologyResult.recordKey = 0; }) << true
                                  << "Invalid MetrologyResult entry - RecordKey should not be empty!";
    QTest::newRow("station key") << changed(stored, [](auto& r) { r.meterStationSequenceResultKey = 0; }) << true
                                 << prefix + "meterStationSequenceResultKey should not be empty!";
    QTest::newRow("channel of another test")
        << changed(stored, [](auto& r) { r.chanResults[1].siteScanTestResultKey = 8; }) << true
        << prefix + "res.siteScanTestResultKey and recordKey must match";
    QTest::newRow("channel's own rule first") << changed(stored, [](auto& r) {
        r.chanResults[0].siteScanTestResultKey = 8;
        r.chanResults[1].channelType = SiteScanChanResult::ChannelTypeUnknown;
    }) << true << "Invalid SiteScanChanResult entry - Unknown channel type!";
}

void tst_SiteScanTestResult::isValid()
{
    QFETCH(SiteScanTestResult, result);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(result.isValid(checkRecordKey), message);
}

ORVANE_TEST_GUILESS_MAIN(tst_SiteScanTestResult)
#include "tst_SiteScanTestResult.moc"
