#include "Common/structs/db/MeterStation.h"
#include "helpers/TestRegistry.h"

#include "DbRecordChecks.h"
#include "PatchChecks.h"

#include <QJsonArray>
#include <QTest>

using PatchChecks::object;
using PatchChecks::patched;

namespace {
// A CT whose only ratio (index 0) allows testing up to `burden`.
QJsonObject ctWithBurden(double burden)
{
    Ct ct;
    ct.ctRatios[0].maxTestBurden = burden;
    return ct.toJsonObj();
}

QByteArray threeCts(const QByteArray& a, const QByteArray& b, const QByteArray& c)
{
    return "[" + a + "," + b + "," + c + "]";
}
}

class tst_MeterStation : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void jsonRoundTrip();
    void embeddedReaders();
    void rowColumns();
    void rowReading();
    void rules_data();
    void rules();
    void majorChange_data();
    void majorChange();
    void ctsMaxTestBurden_data();
    void ctsMaxTestBurden();
};

void tst_MeterStation::defaults()
{
    const MeterStation station;
    QJsonObject expected = object(R"({"recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false,
        "meterStationId":"","customerName":"","defaultSequence":"","stationService":"4-Wire, Wye",
        "stationCalPeriod":12,"stationNotes":"","modificationNum":0,"revReason":"","previousKey":"0"})");
    expected.insert("site", Site().toJsonObj());
    expected.insert("meter", Meter().toJsonObj());
    expected.insert("ct", QJsonArray{Ct().toJsonObj(), Ct().toJsonObj(), Ct().toJsonObj()});
    expected.insert("vt", QJsonArray{Vt().toJsonObj(), Vt().toJsonObj(), Vt().toJsonObj()});
    QCOMPARE(station.toJsonObj(), expected);
    QVERIFY(MeterStation(expected) == station);
}

void tst_MeterStation::jsonRoundTrip()
{
    MeterStation station = patched(MeterStation(), R"({"recordKey":"21","meterStationId":"Station 'A'",
        "customerName":"C","defaultSequence":"Seq","stationService":"3-Wire, Network","stationCalPeriod":24,
        "stationNotes":"N","modificationNum":3,"revReason":"R","previousKey":"20",
        "site":{"recordKey":"11","siteName":"Depot"},"meter":{"recordKey":"12","meterSerial":"M1"}})");
    station.ct[2].ctSerial = QStringLiteral("CC");
    station.vt[1].isRef = true;
    QVERIFY(MeterStation(station.toJsonObj()) == station);

    // Every member takes part in ==.
    const QByteArray changes[] = {R"({"meterStationId":"x"})", R"({"customerName":"x"})",
                                  R"({"defaultSequence":"x"})", R"({"stationService":"x"})",
                                  R"({"stationCalPeriod":1})", R"({"stationNotes":"x"})",
                                  R"({"modificationNum":1})", R"({"revReason":"x"})", R"({"previousKey":"1"})",
                                  R"({"site":{}})", R"({"meter":{}})", R"({"ct":[]})", R"({"vt":[]})",
                                  R"({"insertedBy":"x"})"};
    for (const QByteArray& change : changes)
        QVERIFY2(patched(station, change) != station, change.constData());
}

void tst_MeterStation::embeddedReaders()
{
    MeterStation station;
    station.site.siteName = QStringLiteral("S");
    station.ct[0].ctSerial = QStringLiteral("C");
    const QJsonObject json = station.toJsonObj();

    QVERIFY(patched(station, R"({"site":5})").site == Site());
    QJsonObject withoutSite = json;
    withoutSite.remove("site");
    QVERIFY(MeterStation(withoutSite).site == Site());
    QVERIFY(patched(station, R"({"meter":"m"})").meter == Meter());
    QVERIFY(patched(station, R"({"ct":[{},{}]})").ct == (JArray<Ct, 3>()));
    QVERIFY(patched(station, R"({"ct":"ct"})").ct == (JArray<Ct, 3>()));
    QVERIFY(patched(station, R"({"vt":[{},{},{},{}]})").vt == (JArray<Vt, 3>()));
    QCOMPARE(patched(station, R"({"ct":[7,{"ctSerial":"B"},{}]})").ct[1].ctSerial, QStringLiteral("B"));
    QVERIFY(MeterStation(QJsonValue(3)) == MeterStation());
}

// Slot A of the CTs always names its CT; the other slots, and every VT slot, only with a key.
void tst_MeterStation::rowColumns()
{
    MeterStation station;
    station.recordKey = 21;
    station.site.recordKey = 11;
    station.site.siteName = QStringLiteral("Depot");
    station.site.modificationNum = 1;
    station.meter.recordKey = 12;
    station.meter.meterSerial = QStringLiteral("M1");
    station.meter.modificationNum = 2;
    station.ct[0].ctSerial = QStringLiteral("CA");
    station.ct[1].ctSerial = QStringLiteral("CB");
    station.ct[2].recordKey = 15;
    station.ct[2].ctSerial = QStringLiteral("CC");
    station.ct[2].modificationNum = 4;
    station.vt[0].vtSerial = QStringLiteral("VA");
    station.vt[1].recordKey = 16;
    station.vt[1].vtSerial = QStringLiteral("VB");
    station.vt[1].modificationNum = 5;
    const KeyValues expected = {
        {"recordKey", "21"}, {"insertedBy", ""}, {"insertedDateTime", ""}, {"dirty", "0"},
        {"meterStationId", ""}, {"siteKey", "11"}, {"siteName", "Depot"}, {"siteModificationNum", "1"},
        {"meterKey", "12"}, {"meterSerial", "M1"}, {"meterModificationNum", "2"},
        {"ctKeyA", "0"}, {"ctSerialA", "CA"}, {"ctModificationNumA", "0"},
        {"ctKeyB", "0"},
        {"ctKeyC", "15"}, {"ctSerialC", "CC"}, {"ctModificationNumC", "4"},
        {"vtKeyA", "0"},
        {"vtKeyB", "16"}, {"vtSerialB", "VB"}, {"vtModificationNumB", "5"},
        {"vtKeyC", "0"},
        {"customerName", ""}, {"defaultSequence", ""}, {"stationService", "4-Wire, Wye"},
        {"stationCalPeriod", "12"}, {"stationNotes", ""}, {"modificationNum", "0"}, {"revReason", ""},
        {"previousKey", "0"}};
    QCOMPARE(station.toKeyValues(), expected);

    // What the row carries comes back; slot A's serial only with a key.
    MeterStation readBack(expected);
    QCOMPARE(readBack.site.recordKey, qint64(11));
    QCOMPARE(readBack.site.siteName, QStringLiteral("Depot"));
    QCOMPARE(readBack.meter.meterSerial, QStringLiteral("M1"));
    QCOMPARE(readBack.meter.modificationNum, 2);
    QVERIFY(readBack.ct[0].ctSerial.isEmpty());
    QCOMPARE(readBack.ct[2].ctSerial, QStringLiteral("CC"));
    QCOMPARE(readBack.ct[2].modificationNum, 4);
    QCOMPARE(readBack.vt[1].vtSerial, QStringLiteral("VB"));
    QCOMPARE(readBack.toKeyValues().value("ctSerialA"), QString());
    station.ct[0].ctSerial.clear();
    station.ct[1].ctSerial.clear();
    station.vt[0].vtSerial.clear();
    QCOMPARE(readBack.toKeyValues(), station.toKeyValues());
}

void tst_MeterStation::rowReading()
{
    const MeterStation fromRow(KeyValues{{"ctKeyB", "0"}, {"ctSerialB", "CB"}, {"ctModificationNumB", "3"},
                                         {"vtKeyC", "x"}, {"vtSerialC", "VC"}, {"stationCalPeriod", "abc"}});
    QVERIFY(fromRow.ct[1].ctSerial.isEmpty());
    QCOMPARE(fromRow.ct[1].modificationNum, 0);
    QVERIFY(fromRow.vt[2].vtSerial.isEmpty());
    QCOMPARE(fromRow.stationCalPeriod, 0);
    QVERIFY(fromRow.stationService.isEmpty());
    DbRecordChecks::compareResult(fromRow.isValid(false), "Invalid MeterStation entry - Blank service!");
}

void tst_MeterStation::rules_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    const QString own = QStringLiteral("Invalid MeterStation entry - ");
    const QByteArray badCt = R"({"ctRatios":[]})";
    const QByteArray badVt = R"({"vtSerial":"V","vtRatios":[]})";
    const QByteArray network = R"("stationService":"3-Wire, Network","meter":{"meterForm":5})";
    QTest::newRow("default") << QByteArray("{}") << false << "";
    QTest::newRow("base rule first") << QByteArray("{}") << true << own + "RecordKey should not be empty!";
    QTest::newRow("id") << QByteArray(R"({"recordKey":"5"})") << true << own + "Meter Site ID cannot be blank!";
    QTest::newRow("blank service") << QByteArray(R"({"stationService":""})") << false << own + "Blank service!";
    QTest::newRow("series-parallel service") << QByteArray(R"({"stationService":"SP 4-Wire, Wye"})") << false
                                             << own + "Unknown service 'SP 4-Wire, Wye'!";
    QTest::newRow("universal service") << QByteArray(R"({"stationService":"Universal"})") << false
                                       << own + "Unknown service 'Universal'!";
    QTest::newRow("site") << QByteArray(R"({"site":{"siteCountry":"Canada"}})") << false
                          << "Invalid Site entry - Country and/or state is not valid! Make sure 'state' belongs to "
                             "correct 'country' and vice versa.";
    QTest::newRow("meter") << QByteArray(R"({"meter":{"meterKh":0}})") << false
                           << "Invalid Meter entry - Kh cannot be less than or equal to 0!";
    QTest::newRow("meter form 265") << QByteArray(R"({"meter":{"meterForm":265}})") << false
                                    << "Invalid Meter entry - Invalid Meter - Unknown meter form!";
    QTest::newRow("self-contained form") << QByteArray(R"({"meter":{"meterForm":16}})") << false
                                         << own + "Invalid Meter - Unknown meter form!";
    QTest::newRow("CT slot A") << "{" + network + ",\"ct\":" + threeCts(badCt, "{}", "{}") + "}" << false
                               << "Invalid Ct entry - There should be at least 1 ct ratio!";
    QTest::newRow("CT slot B unused") << "{" + network + ",\"ct\":" + threeCts("{}", badCt, "{}") + "}" << false << "";
    QTest::newRow("CT slot C") << "{" + network + ",\"ct\":" + threeCts("{}", "{}", badCt) + "}" << false
                               << "Invalid Ct entry - There should be at least 1 ct ratio!";
    QTest::newRow("CT slot B used") << "{\"ct\":" + threeCts("{}", badCt, "{}") + "}" << false
                                    << "Invalid Ct entry - There should be at least 1 ct ratio!";
    QTest::newRow("VT slot A") << "{" + network + ",\"vt\":" + threeCts(badVt, "{}", "{}") + "}" << false
                               << "There should be at least 1 vt ratio!";
    QTest::newRow("VT slot B unused") << "{" + network + ",\"vt\":" + threeCts("{}", badVt, "{}") + "}" << false
                                      << "";
    QTest::newRow("VT without serial") << QByteArray(R"({"vt":[{"vtRatios":[]},{},{}]})") << false << "";
    QTest::newRow("form cannot run service") << QByteArray(R"({"stationService":"3-Wire, Network"})") << false
                                             << own + "Form '9' cannot run service '3-Wire, Network'!";
    QTest::newRow("two-wire form") << QByteArray(R"({"meter":{"meterForm":3}})") << false
                                   << own + "Form '3' cannot run service '4-Wire, Wye'!";
    QTest::newRow("network") << "{" + network + "}" << false << "";
}

void tst_MeterStation::rules()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(patched(MeterStation(), patch).isValid(checkRecordKey), message);
}

void tst_MeterStation::majorChange_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("major");
    QTest::newRow("same") << QByteArray("{}") << false;
    QTest::newRow("site") << QByteArray(R"({"site":{"siteName":"elsewhere"}})") << false;
    QTest::newRow("notes and id") << QByteArray(R"({"stationNotes":"n","meterStationId":"other"})") << false;
    QTest::newRow("calibration period") << QByteArray(R"({"stationCalPeriod":6,"modificationNum":4})") << false;
    QTest::newRow("meter Kh") << QByteArray(R"({"meter":{"meterKh":7.2}})") << false;
    QTest::newRow("service") << QByteArray(R"({"stationService":"4-Wire, Delta"})") << true;
    QTest::newRow("meter serial") << QByteArray(R"({"meter":{"meterSerial":"M2"}})") << true;
    QTest::newRow("CT slot C serial") << "{\"ct\":" + threeCts("{}", "{}", R"({"ctSerial":"C"})") + "}" << true;
    QTest::newRow("VT slot B ratios") << "{\"vt\":" + threeCts("{}", R"({"vtRatios":[]})", "{}") + "}" << true;
}

void tst_MeterStation::majorChange()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, major);
    const MeterStation before;
    QCOMPARE(patched(before, patch).hasMajorChangeWith(before), major);
}

void tst_MeterStation::ctsMaxTestBurden_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<double>("burden");
    QTest::newRow("2-wire: slot A only") << "2-Wire, 1 Ph" << 0.5;
    QTest::newRow("wye: all slots") << "4-Wire, Wye" << 3.0;
    QTest::newRow("network: slots A and C") << "3-Wire, Network" << 2.0;
    QTest::newRow("series-parallel service counts") << "SP 4-Wire, Wye" << 3.0;
    QTest::newRow("no such service") << "5-Wire" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
}

void tst_MeterStation::ctsMaxTestBurden()
{
    QFETCH(QString, service);
    QFETCH(double, burden);
    MeterStation station;
    station.stationService = service;
    station.ct = JArray<Ct, 3>(QJsonArray{ctWithBurden(0.5), ctWithBurden(3), ctWithBurden(2)});
    QCOMPARE(station.getCtsMaxTestBurden(), burden);

    // A default index that names no row counts as the default row (1).
    station.ct[0].ctDefaultRatioIndex = 4;
    station.ct[0].ctRatios[0].maxTestBurden = 9;
    QCOMPARE(station.getCtsMaxTestBurden(), qMax(burden, service.isEmpty() || service == "5-Wire" ? 0.0 : 1.0));
}

ORVANE_TEST_GUILESS_MAIN(tst_MeterStation)
#include "tst_MeterStation.moc"
