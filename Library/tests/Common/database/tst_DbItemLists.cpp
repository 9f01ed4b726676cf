#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbRevisionRows.h"
#include "helpers/DbTestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using DbRevisionRows::stamped;

namespace {
using ListOperation = std::function<QStringList(DatabaseHandle&)>;

// A row of `table` whose identifying column holds `id`.
const I_DbRecord& item(const QString& table, const QString& id, qint64 key, int minute, bool dirty)
{
    static Meter meter;
    static Ct ct;
    static Vt vt;
    static Site site;
    static MeterStation station;
    static EvseCharger charger;
    static LocationCodeLibrary locationCode;
    static EvseChargerLibrary chargerLibrary;
    static CompanyVehicleLibrary vehicle;
    static SynthWaveform waveform;
    const auto set = [&](auto& record, QString& column) -> const I_DbRecord& {
        column = id;
        record = stamped(record, key, minute, dirty);
        return record;
    };
    if (table == QLatin1String("Meter"))
        return set(meter, meter.meterSerial);
    if (table == QLatin1String("Ct"))
        return set(ct, ct.ctSerial);
    if (table == QLatin1String("Vt"))
        return set(vt, vt.vtSerial);
    if (table == QLatin1String("Site"))
        return set(site, site.siteName);
    if (table == QLatin1String("MeterStation"))
        return set(station, station.meterStationId);
    if (table == QLatin1String("EvseCharger"))
        return set(charger, charger.chargerSerial);
    if (table == QLatin1String("LocationCodeLibrary"))
        return set(locationCode, locationCode.locationCode);
    if (table == QLatin1String("EvseChargerLibrary"))
        return set(chargerLibrary, chargerLibrary.chargerModel);
    if (table == QLatin1String("CompanyVehicleLibrary"))
        return set(vehicle, vehicle.vehicleVin);
    waveform.waveformDataType = SynthWaveform::Harmonic;
    waveform.waveformChannelType = SynthWaveform::Current;
    return set(waveform, waveform.waveformName);
}

MeterStation station(qint64 key, const QString& id, int minute, const QString& meterSerial, bool dirty = false)
{
    MeterStation record;
    record.meterStationId = id;
    record.meter.meterSerial = meterSerial;
    return stamped(record, key, minute, dirty);
}
}

Q_DECLARE_METATYPE(ListOperation)

class tst_DbItemLists : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void identifierLists_data();
    void identifierLists();
    void siteNamesLike_data();
    void siteNamesLike();
    void meterSerialsAtStations();
    void usageChecks_data();
    void usageChecks();
    void failedQueriesAnswerNone();

private:
    bool store(const I_DbRecord& record) { return DbRevisionRows::store(*db, record); }

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbItemLists::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

void tst_DbItemLists::identifierLists_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<ListOperation>("list");
    QTest::addColumn<bool>("byTime");
    QTest::newRow("meter serials") << "Meter" << ListOperation(&DatabaseHandle::getAllMeterSerials) << false;
    QTest::newRow("CT serials") << "Ct" << ListOperation(&DatabaseHandle::getAllCtSerials) << false;
    QTest::newRow("VT serials") << "Vt" << ListOperation(&DatabaseHandle::getAllVtSerials) << false;
    QTest::newRow("site names") << "Site" << ListOperation(&DatabaseHandle::getAllSiteNames) << false;
    QTest::newRow("charger serials") << "EvseCharger" << ListOperation(&DatabaseHandle::getAllEvseChargerSerials) << false;
    QTest::newRow("station ids") << "MeterStation" << ListOperation(&DatabaseHandle::getAllMeterStationIds) << true;
    QTest::newRow("location codes") << "LocationCodeLibrary"
                                    << ListOperation(&DatabaseHandle::getAllLocationCodeLibraries) << false;
    QTest::newRow("charger models") << "EvseChargerLibrary"
                                    << ListOperation(&DatabaseHandle::getAllEvseChargerLibraryModels) << false;
    QTest::newRow("vehicle VINs") << "CompanyVehicleLibrary"
                                  << ListOperation(&DatabaseHandle::getAllCompanyVehicleLibraryVins) << false;
    QTest::newRow("waveform names") << "SynthWaveform" << ListOperation(&DatabaseHandle::getAllSynthWaveformNames)
                                    << true;
}

void tst_DbItemLists::identifierLists()
{
    QFETCH(QString, table);
    QFETCH(ListOperation, list);
    QFETCH(bool, byTime);
    // "b" is current since minute 2, "B" since minute 5 and "a" since minute 4 (an older revision at 1).
    QVERIFY(store(item(table, QStringLiteral("b"), 1, 2, false)));
    QVERIFY(store(item(table, QStringLiteral("B"), 2, 5, false)));
    QVERIFY(store(item(table, QStringLiteral("a"), 3, 1, false)));
    QVERIFY(store(item(table, QStringLiteral("a"), 4, 4, false)));
    // Deleted items: the newest row is dirty, also when it ties with a clean one.
    QVERIFY(store(item(table, QStringLiteral("gone"), 5, 1, false)));
    QVERIFY(store(item(table, QStringLiteral("gone"), 6, 3, true)));
    QVERIFY(store(item(table, QStringLiteral("tied"), 7, 3, false)));
    QVERIFY(store(item(table, QStringLiteral("tied"), 8, 3, true)));

    QCOMPARE(list(*db), byTime ? (QStringList{"b", "a", "B"}) : (QStringList{"B", "a", "b"}));
}

void tst_DbItemLists::siteNamesLike_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("letters in either case") << "north" << QStringList{"NORTH Yard"};
    QTest::newRow("accented capital is no small letter") << QString::fromUtf8("\xc3\xb1") << QStringList();
    QTest::newRow("accented capital itself") << QString::fromUtf8("\xc3\x91") << QStringList{QString::fromUtf8("\xc3\x91" "and\xc3\xba")};
    QTest::newRow("underscore is data") << "A_B" << QStringList{"A_B"};
    QTest::newRow("percent is data") << "%" << QStringList{"50% off"};
    QTest::newRow("backslash is data") << "\\" << QStringList{"back\\slash"};
    QTest::newRow("quote is data") << "'s" << QStringList{"Joe's"};
    QTest::newRow("empty text lists all")
        << "" << QStringList{"50% off", "A_B", "AxB", "Joe's", "NORTH Yard", "back\\slash", QString::fromUtf8("\xc3\x91" "and\xc3\xba")};
}

void tst_DbItemLists::siteNamesLike()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    const QStringList stored = {"NORTH Yard", QString::fromUtf8("\xc3\x91" "and\xc3\xba"), "A_B", "AxB", "50% off",
                                "back\\slash", "Joe's"};
    qint64 key = 1;
    for (const QString& name : stored)
        QVERIFY(store(item(QStringLiteral("Site"), name, key++, 1, false)));
    QVERIFY(store(item(QStringLiteral("Site"), QStringLiteral("North gone"), key++, 1, false)));
    QVERIFY(store(item(QStringLiteral("Site"), QStringLiteral("North gone"), key++, 2, true)));
    QCOMPARE(db->getAllSiteNamesLike(text), names);
}

void tst_DbItemLists::meterSerialsAtStations()
{
    QVERIFY(store(station(1, QStringLiteral("S1"), 1, QStringLiteral("M1"))));
    QVERIFY(store(station(2, QStringLiteral("S2"), 2, QStringLiteral("M2"))));
    QVERIFY(store(station(3, QStringLiteral("S3"), 3, QStringLiteral("M1"))));
    // S4 held M9 in an older revision; S5 holding M8 is deleted.
    QVERIFY(store(station(4, QStringLiteral("S4"), 1, QStringLiteral("M9"))));
    QVERIFY(store(station(5, QStringLiteral("S4"), 4, QStringLiteral("M2"))));
    QVERIFY(store(station(6, QStringLiteral("S5"), 1, QStringLiteral("M8"))));
    QVERIFY(store(station(7, QStringLiteral("S5"), 2, QStringLiteral("M8"), true)));

    QCOMPARE(db->getAllMeterSerialsThatBelongsToAStation(), (QStringList{"M1", "M2"}));
    QCOMPARE(db->getMeterStationIdByMeterSerial(QStringLiteral("M1")), QStringLiteral("S3"));
    QCOMPARE(db->getMeterStationIdByMeterSerial(QStringLiteral("M2")), QStringLiteral("S4"));
    QCOMPARE(db->getMeterStationIdByMeterSerial(QStringLiteral("M9")), QString());
    QCOMPARE(db->getMeterStationIdByMeterSerial(QStringLiteral("M8")), QString());
    QCOMPARE(db->getMeterStationIdByMeterSerial(QStringLiteral("m1")), QString());
}

void tst_DbItemLists::usageChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("used");
    QTest::newRow("meter of a current station") << "Meter" << "M1" << true;
    QTest::newRow("meter of an older revision") << "Meter" << "Mold" << false;
    QTest::newRow("meter of a deleted station") << "Meter" << "Mdead" << false;
    QTest::newRow("meter, other case") << "Meter" << "m1" << false;
    QTest::newRow("CT in slot C") << "Ct" << "CT3" << true;
    QTest::newRow("CT of an older revision") << "Ct" << "CTold" << false;
    QTest::newRow("CT of a station deleted in the same millisecond") << "Ct" << "CTtied" << false;
    QTest::newRow("CT with a quote") << "Ct" << "O'CT" << true;
    QTest::newRow("VT in slot B") << "Vt" << "VT2" << true;
    QTest::newRow("CT serial is no VT") << "Vt" << "CT3" << false;
    QTest::newRow("unknown VT") << "Vt" << "VT9" << false;
}

void tst_DbItemLists::usageChecks()
{
    QFETCH(QString, kind);
    QFETCH(QString, serial);
    QFETCH(bool, used);
    MeterStation s1 = station(1, QStringLiteral("S1"), 1, QStringLiteral("Mold"));
    s1.ct[0].ctSerial = QStringLiteral("CTold");
    QVERIFY(store(s1));
    s1 = station(2, QStringLiteral("S1"), 2, QStringLiteral("M1"));
    s1.ct[0].ctSerial = QStringLiteral("O'CT");
    s1.ct[2] = stamped(Ct(), 30, 1);
    s1.ct[2].ctSerial = QStringLiteral("CT3");
    s1.vt[1] = stamped(Vt(), 40, 1);
    s1.vt[1].vtSerial = QStringLiteral("VT2");
    QVERIFY(store(s1));
    QVERIFY(store(station(3, QStringLiteral("S2"), 1, QStringLiteral("Mdead"))));
    QVERIFY(store(station(4, QStringLiteral("S2"), 2, QStringLiteral("Mdead"), true)));
    MeterStation tied = station(5, QStringLiteral("S3"), 1, QStringLiteral("Mt"));
    tied.ct[0].ctSerial = QStringLiteral("CTtied");
    QVERIFY(store(tied));
    QVERIFY(store(stamped(tied, 6, 1, true)));

    bool answer = false;
    if (kind == QLatin1String("Meter"))
        answer = db->isMeterUsedAtAnyMeterStation(serial);
    else if (kind == QLatin1String("Ct"))
        answer = db->isCtUsedAtAnyMeterStation(serial);
    else
        answer = db->isVtUsedAtAnyMeterStation(serial);
    QCOMPARE(answer, used);
}

void tst_DbItemLists::failedQueriesAnswerNone()
{
    QCOMPARE(db->querySqlite3(QStringLiteral("DROP TABLE MeterStation")).errorCode, 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "^bool DatabaseHandle::isCtUsedAtAnyMeterStation\\(const QString&\\) 1001: no such table: MeterStation$")));
    QCOMPARE(db->isCtUsedAtAnyMeterStation(QStringLiteral("CT")), false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QStringList DatabaseHandle::getAllMeterStationIds\\(\\) 1001")));
    QCOMPARE(db->getAllMeterStationIds(), QStringList());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QString DatabaseHandle::getMeterStationIdByMeterSerial")));
    QCOMPARE(db->getMeterStationIdByMeterSerial(QStringLiteral("M1")), QString());
}

ORVANE_TEST_GUILESS_MAIN(tst_DbItemLists)
#include "tst_DbItemLists.moc"
