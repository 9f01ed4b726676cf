#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbRevisionRows.h"
#include "helpers/DbTestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using DbRevisionRows::stamped;

namespace {
Site site(qint64 key, const QString& name, int minute, bool dirty = false)
{
    Site record;
    record.siteName = name;
    record.siteCity = QStringLiteral("Springfield");
    record.siteLatitude = 40.5;
    return stamped(record, key, minute, dirty);
}

Meter meter(qint64 key, const QString& serial, int minute, bool dirty = false)
{
    Meter record;
    record.meterSerial = serial;
    record.meterModel = QStringLiteral("Model ") + serial;
    return stamped(record, key, minute, dirty);
}

CtRatio ctRatio(qint64 ctKey, qint32 index)
{
    CtRatio ratio;
    ratio.ctKey = ctKey;
    ratio.ctRatioIndex = index;
    ratio.priNoml = 100.0 * (index + 1);
    return ratio;
}

// A CT whose ratio rows carry the indexes given, in that stored order.
Ct ct(qint64 key, const QString& serial, qint32 modification, int minute, bool dirty = false,
      const QVector<qint32>& indexes = {0})
{
    Ct record;
    record.ctSerial = serial;
    record.modificationNum = modification;
    record.ctRatios.clear();
    for (qint32 index : indexes)
        record.ctRatios << ctRatio(key, index);
    return stamped(record, key, minute, dirty);
}

Vt vt(qint64 key, const QString& serial, int minute)
{
    Vt record;
    record.vtSerial = serial;
    record.vtRatios.first().vtKey = key;
    record.vtRatios.first().priNoml = 7200;
    return stamped(record, key, minute);
}

// A charger with `ports` ports stored in the order index 1, 0, 2, ...
EvseCharger charger(qint64 key, const Site& site, int ports)
{
    EvseCharger record;
    record.chargerSerial = QStringLiteral("C1");
    record.site = site;
    for (int i = 0; i < ports; ++i) {
        const qint32 index = i < 2 ? 1 - i : i;
        record.ports << EvsePort(index, QStringLiteral("port %1").arg(index), PortType::CCS1_DC);
        record.ports.last().evseChargerKey = key;
    }
    return stamped(record, key, 1);
}
}

class tst_DbEquipmentReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void ctByKey_data();
    void ctByKey();
    void ratioRowsComeSortedByIndex();
    void latestCorrection_data();
    void latestCorrection();
    void currentByText_data();
    void currentByText();
    void stationByKey_data();
    void stationByKey();
    void stationByIdShowsLatestCorrectionsOfItsParts();
    void stationWhoseNewestRowIsDirty();
    void manyByTextReadAsOneByText();
    void chargerByKey_data();
    void chargerByKey();
    void meterRevisions();
    void stationRevisionsShowTheirOwnParts();
    void chargerRevisionsAreAllOrNothing();
    void meterInfoByCode_data();
    void meterInfoByCode();
    void failedQueriesAreLoggedAndReadAsMissing();

private:
    bool store(const Ct& record) { return DbRevisionRows::storeWith(*db, record, record.ctRatios, &CtRatio::ctKey); }
    bool store(const Vt& record) { return DbRevisionRows::storeWith(*db, record, record.vtRatios, &VtRatio::vtKey); }
    bool store(const EvseCharger& record)
    {
        return DbRevisionRows::storeWith(*db, record, record.ports, &EvsePort::evseChargerKey);
    }
    bool store(const I_DbRecord& record) { return DbRevisionRows::store(*db, record); }
    // The site, meter, CTs and VTs that the station names.
    bool storeParts(const MeterStation& record)
    {
        return store(record.site) && store(record.meter) && store(record.ct[0]) && store(record.ct[2])
            && store(record.vt[0]);
    }
    // A station of site 100, meter 200, CT 300 in slot A, CT 302 in slot C and VT 400 in slot A.
    MeterStation station(qint64 key, const QString& id, int minute, bool dirty = false);

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbEquipmentReader::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

MeterStation tst_DbEquipmentReader::station(qint64 key, const QString& id, int minute, bool dirty)
{
    MeterStation record;
    record.meterStationId = id;
    record.site = site(100, QStringLiteral("North"), 1);
    record.meter = meter(200, QStringLiteral("M200"), 1);
    record.ct[0] = ct(300, QStringLiteral("CT-A"), 0, 1);
    record.ct[2] = ct(302, QStringLiteral("CT-C"), 0, 1);
    record.vt[0] = vt(400, QStringLiteral("VT-A"), 1);
    return stamped(record, key, minute, dirty);
}

void tst_DbEquipmentReader::ctByKey_data()
{
    QTest::addColumn<qint64>("key");
    QTest::addColumn<qint64>("expectedKey");
    QTest::addColumn<bool>("expectedDirty");
    QTest::newRow("stored row") << qint64(10) << qint64(10) << false;
    QTest::newRow("deletion row as stored") << qint64(11) << qint64(11) << true;
    QTest::newRow("superseded row as stored") << qint64(12) << qint64(12) << false;
    QTest::newRow("no such key") << qint64(99) << qint64(0) << false;
    QTest::newRow("row without ratio rows") << qint64(13) << qint64(0) << false;
}

void tst_DbEquipmentReader::ctByKey()
{
    QFETCH(qint64, key);
    QFETCH(qint64, expectedKey);
    QFETCH(bool, expectedDirty);
    QVERIFY(store(ct(10, QStringLiteral("A"), 0, 3)));
    QVERIFY(store(ct(11, QStringLiteral("B"), 0, 2, true)));
    QVERIFY(store(ct(12, QStringLiteral("C"), 0, 1)));
    QVERIFY(store(ct(14, QStringLiteral("C"), 1, 2)));
    QVERIFY(store(static_cast<const I_DbRecord&>(ct(13, QStringLiteral("D"), 0, 1))));

    const Ct read = db->getCt(key, false);
    QCOMPARE(read.recordKey, expectedKey);
    QCOMPARE(read.dirty, expectedDirty);
    if (expectedKey == 0)
        QCOMPARE(read, Ct());
}

void tst_DbEquipmentReader::ratioRowsComeSortedByIndex()
{
    const Ct stored = ct(10, QStringLiteral("A"), 0, 1, false, {2, 0, 1});
    QVERIFY(store(stored));
    Vt vtStored = vt(20, QStringLiteral("V"), 1);
    vtStored.vtRatios = {vtStored.vtRatios.first(), vtStored.vtRatios.first()};
    vtStored.vtRatios[0].vtRatioIndex = 5;
    vtStored.vtRatios[1].vtRatioIndex = -1;
    QVERIFY(store(vtStored));

    const Ct read = db->getCt(10, false);
    QCOMPARE(read.ctRatios.size(), 3);
    for (qint32 i = 0; i < 3; ++i)
        QCOMPARE(read.ctRatios[i], ctRatio(10, i));
    const Vt readVt = db->getVt(QStringLiteral("V"));
    QCOMPARE(readVt.vtRatios.size(), 2);
    QCOMPARE(readVt.vtRatios[0].vtRatioIndex, -1);
    QCOMPARE(readVt.vtRatios[1].vtRatioIndex, 5);
}

void tst_DbEquipmentReader::latestCorrection_data()
{
    QTest::addColumn<qint64>("key");
    QTest::addColumn<qint64>("expectedKey");
    QTest::newRow("older correction gives the newest of its modification") << qint64(1) << qint64(2);
    QTest::newRow("newest correction gives itself") << qint64(2) << qint64(2);
    QTest::newRow("newest of its modification deleted") << qint64(3) << qint64(0);
    QTest::newRow("deletion row itself") << qint64(4) << qint64(0);
    QTest::newRow("same time: the greater key") << qint64(5) << qint64(6);
    QTest::newRow("same time: the greater key is a deletion") << qint64(7) << qint64(0);
    QTest::newRow("same time: the lesser key is the deletion") << qint64(9) << qint64(10);
    QTest::newRow("no such key") << qint64(99) << qint64(0);
}

void tst_DbEquipmentReader::latestCorrection()
{
    QFETCH(qint64, key);
    QFETCH(qint64, expectedKey);
    // A: two corrections of modification 0, then modification 1 and its deletion.
    QVERIFY(store(ct(1, QStringLiteral("A"), 0, 1)));
    QVERIFY(store(ct(2, QStringLiteral("A"), 0, 2)));
    QVERIFY(store(ct(3, QStringLiteral("A"), 1, 3)));
    QVERIFY(store(ct(4, QStringLiteral("A"), 1, 4, true)));
    // Rows written in the same millisecond.
    QVERIFY(store(ct(6, QStringLiteral("C"), 0, 1)));
    QVERIFY(store(ct(5, QStringLiteral("C"), 0, 1)));
    QVERIFY(store(ct(7, QStringLiteral("D"), 0, 1)));
    QVERIFY(store(ct(8, QStringLiteral("D"), 0, 1, true)));
    QVERIFY(store(ct(10, QStringLiteral("E"), 0, 1)));
    QVERIFY(store(ct(9, QStringLiteral("E"), 0, 1, true)));

    const Ct read = db->getCt(key, true);
    QCOMPARE(read.recordKey, expectedKey);
    if (expectedKey != 0)
        QCOMPARE(read, ct(expectedKey, read.ctSerial, read.modificationNum, read.ctSerial == QLatin1String("A") ? 2 : 1));
}

void tst_DbEquipmentReader::currentByText_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<qint64>("expectedKey");
    QTest::newRow("newest revision") << "M-1" << qint64(2);
    QTest::newRow("newest row deleted, older clean") << "Dead" << qint64(0);
    QTest::newRow("deleted, then saved again") << "Back" << qint64(6);
    QTest::newRow("single quote") << "O'Brien" << qint64(7);
    QTest::newRow("letter case counts") << "caps" << qint64(0);
    QTest::newRow("capitals") << "CAPS" << qint64(8);
    QTest::newRow("wildcards are plain text") << "M-%" << qint64(0);
    QTest::newRow("same time: the greater key") << "Tie" << qint64(10);
    QTest::newRow("same time: the greater key is a deletion") << "TieDead" << qint64(0);
    QTest::newRow("unknown serial") << "nobody" << qint64(0);
}

void tst_DbEquipmentReader::currentByText()
{
    QFETCH(QString, serial);
    QFETCH(qint64, expectedKey);
    QVERIFY(store(meter(1, QStringLiteral("M-1"), 1)));
    QVERIFY(store(meter(2, QStringLiteral("M-1"), 2)));
    QVERIFY(store(meter(3, QStringLiteral("Dead"), 1)));
    QVERIFY(store(meter(4, QStringLiteral("Dead"), 2, true)));
    QVERIFY(store(meter(5, QStringLiteral("Back"), 1, true)));
    QVERIFY(store(meter(6, QStringLiteral("Back"), 2)));
    QVERIFY(store(meter(7, QStringLiteral("O'Brien"), 1)));
    QVERIFY(store(meter(8, QStringLiteral("CAPS"), 1)));
    QVERIFY(store(meter(10, QStringLiteral("Tie"), 1)));
    QVERIFY(store(meter(9, QStringLiteral("Tie"), 1)));
    QVERIFY(store(meter(11, QStringLiteral("TieDead"), 1)));
    QVERIFY(store(meter(12, QStringLiteral("TieDead"), 1, true)));

    const Meter read = db->getMeter(serial);
    QCOMPARE(read.recordKey, expectedKey);
    if (expectedKey != 0)
        QCOMPARE(read, meter(expectedKey, serial, read.insertedDateTime == DbRevisionRows::at(2) ? 2 : 1));
}

void tst_DbEquipmentReader::stationByKey_data()
{
    QTest::addColumn<qint64>("key");
    QTest::addColumn<bool>("found");
    QTest::newRow("all parts stored, slot B empty") << qint64(500) << true;
    QTest::newRow("VT C names no row") << qint64(501) << false;
    QTest::newRow("site names no row") << qint64(502) << false;
    QTest::newRow("meter names no row") << qint64(503) << false;
    QTest::newRow("site key 0") << qint64(504) << false;
    QTest::newRow("CT A without ratio rows") << qint64(505) << false;
}

void tst_DbEquipmentReader::stationByKey()
{
    QFETCH(qint64, key);
    QFETCH(bool, found);
    const MeterStation complete = station(500, QStringLiteral("S1"), 2);
    QVERIFY(storeParts(complete));
    QVERIFY(store(static_cast<const I_DbRecord&>(ct(310, QStringLiteral("bare"), 0, 1))));
    QVERIFY(store(complete));
    MeterStation broken = station(501, QStringLiteral("S2"), 2);
    broken.vt[2] = vt(999, QStringLiteral("gone"), 1);
    QVERIFY(store(broken));
    broken = station(502, QStringLiteral("S3"), 2);
    broken.site.recordKey = 998;
    QVERIFY(store(broken));
    broken = station(503, QStringLiteral("S4"), 2);
    broken.meter.recordKey = 997;
    QVERIFY(store(broken));
    broken = station(504, QStringLiteral("S5"), 2);
    broken.site.recordKey = 0;
    QVERIFY(store(broken));
    broken = station(505, QStringLiteral("S6"), 2);
    broken.ct[0] = ct(310, QStringLiteral("bare"), 0, 1);
    QVERIFY(store(broken));

    const MeterStation read = db->getMeterStation(key, false);
    if (found) {
        QCOMPARE(read, complete);
        QCOMPARE(read.ct[1], Ct());
    } else {
        QCOMPARE(read, MeterStation());
    }
}

void tst_DbEquipmentReader::stationByIdShowsLatestCorrectionsOfItsParts()
{
    const MeterStation stored = station(500, QStringLiteral("S1"), 5);
    QVERIFY(storeParts(stored));
    QVERIFY(store(stored));
    // A correction of CT A (same modification) and a revision of CT C (higher modification).
    Ct corrected = ct(301, QStringLiteral("CT-A"), 0, 3);
    corrected.ctNotes = QStringLiteral("corrected");
    QVERIFY(store(corrected));
    Ct revised = ct(303, QStringLiteral("CT-C"), 1, 3);
    QVERIFY(store(revised));

    const MeterStation byId = db->getMeterStation(QStringLiteral("S1"));
    QCOMPARE(byId.recordKey, qint64(500));
    QCOMPARE(byId.ct[0], corrected);
    QCOMPARE(byId.ct[2], stored.ct[2]);
    QCOMPARE(db->getMeterStation(500, true).ct[0], corrected);
    QCOMPARE(db->getMeterStation(500, false).ct[0], stored.ct[0]);
}

void tst_DbEquipmentReader::stationWhoseNewestRowIsDirty()
{
    const MeterStation stored = station(500, QStringLiteral("S1"), 2);
    QVERIFY(storeParts(stored));
    QVERIFY(store(stored));
    const MeterStation deletion = station(501, QStringLiteral("S1"), 3, true);
    QVERIFY(store(deletion));

    QCOMPARE(db->getMeterStation(QStringLiteral("S1")), MeterStation());
    QCOMPARE(db->getMeterStation(QStringLiteral("S1"), true), deletion);
}

// The readers of many items at once give, for every id, what the reader of
// one gives: newest rows, deletions, ties, corrected and revised parts,
// stations with a part missing, ratio rows in index order.
void tst_DbEquipmentReader::manyByTextReadAsOneByText()
{
    QVERIFY(store(meter(1, QStringLiteral("M-1"), 1)));
    QVERIFY(store(meter(2, QStringLiteral("M-1"), 2)));
    QVERIFY(store(meter(3, QStringLiteral("Dead"), 1)));
    QVERIFY(store(meter(4, QStringLiteral("Dead"), 2, true)));
    QVERIFY(store(meter(10, QStringLiteral("Tie"), 1)));
    QVERIFY(store(meter(9, QStringLiteral("Tie"), 1)));
    QVERIFY(store(site(101, QStringLiteral("South"), 1)));
    QVERIFY(store(site(102, QStringLiteral("South"), 2, true)));
    const MeterStation complete = station(500, QStringLiteral("S1"), 5);
    QVERIFY(storeParts(complete));
    QVERIFY(store(complete));
    QVERIFY(store(ct(301, QStringLiteral("CT-A"), 0, 3, false, {2, 0, 1})));
    QVERIFY(store(ct(303, QStringLiteral("CT-C"), 1, 3)));
    QVERIFY(store(static_cast<const I_DbRecord&>(ct(310, QStringLiteral("bare"), 0, 1))));
    MeterStation broken = station(501, QStringLiteral("S2"), 2);
    broken.vt[2] = vt(999, QStringLiteral("gone"), 1);
    QVERIFY(store(broken));
    broken = station(505, QStringLiteral("S6"), 2);
    broken.ct[0] = ct(310, QStringLiteral("bare"), 0, 1);
    QVERIFY(store(broken));
    QVERIFY(store(station(506, QStringLiteral("S7"), 2)));
    QVERIFY(store(station(507, QStringLiteral("S7"), 3, true)));
    QVERIFY(store(station(508, QStringLiteral("S8"), 2)));
    // CT A's latest correction is a deletion.
    broken = station(509, QStringLiteral("S9"), 2);
    broken.ct[0] = ct(320, QStringLiteral("CT-X"), 0, 1);
    QVERIFY(store(broken.ct[0]));
    QVERIFY(store(ct(321, QStringLiteral("CT-X"), 0, 2, true)));
    QVERIFY(store(broken));

    const auto sameAsOneByOne = [](const auto& many, const QStringList& ids, auto one) {
        for (const QString& id : ids) {
            using Record = std::decay_t<decltype(one(id))>;
            if (!(many.value(id, Record()) == one(id)))
                return false;
        }
        return true;
    };
    const QStringList meterIds = {"M-1", "Dead", "Tie", "M200", "nobody"};
    QVERIFY(sameAsOneByOne(db->getMeters(QSet<QString>(meterIds.begin(), meterIds.end())), meterIds,
                           [&](const QString& id) { return db->getMeter(id); }));
    const QStringList siteIds = {"North", "South"};
    QVERIFY(sameAsOneByOne(db->getSites(QSet<QString>(siteIds.begin(), siteIds.end())), siteIds,
                           [&](const QString& id) { return db->getSite(id); }));
    const QStringList ctIds = {"CT-A", "CT-C", "bare"};
    QVERIFY(sameAsOneByOne(db->getCts(QSet<QString>(ctIds.begin(), ctIds.end())), ctIds,
                           [&](const QString& id) { return db->getCt(id); }));
    const QStringList vtIds = {"VT-A", "gone"};
    QVERIFY(sameAsOneByOne(db->getVts(QSet<QString>(vtIds.begin(), vtIds.end())), vtIds,
                           [&](const QString& id) { return db->getVt(id); }));
    const QStringList stationIds = {"S1", "S2", "S6", "S7", "S8", "S9"};
    const QHash<QString, MeterStation> stations =
        db->getMeterStations(QSet<QString>(stationIds.begin(), stationIds.end()));
    QVERIFY(sameAsOneByOne(stations, stationIds, [&](const QString& id) { return db->getMeterStation(id); }));
    // The fixture reaches each case: a whole station with a corrected CT, none for the rest but S8.
    QCOMPARE(stations.keys().size(), 2);
    QCOMPARE(stations.value(QStringLiteral("S1")).ct[0].recordKey, qint64(301));
    QCOMPARE(stations.value(QStringLiteral("S1")).ct[0].ctRatios.first().ctRatioIndex, 0);
    // Only the ids asked for.
    QCOMPARE(db->getMeters({QStringLiteral("M-1")}).keys(), QStringList{QStringLiteral("M-1")});
}

void tst_DbEquipmentReader::chargerByKey_data()
{
    QTest::addColumn<qint64>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("withSite");
    QTest::newRow("no site") << qint64(600) << true << false;
    QTest::newRow("with site") << qint64(601) << true << true;
    QTest::newRow("site key names no row") << qint64(602) << false << false;
    QTest::newRow("no port row") << qint64(603) << false << false;
}

void tst_DbEquipmentReader::chargerByKey()
{
    QFETCH(qint64, key);
    QFETCH(bool, found);
    QFETCH(bool, withSite);
    QVERIFY(store(site(100, QStringLiteral("North"), 1)));
    const EvseCharger noSite = charger(600, Site(), 2);
    QVERIFY(store(noSite));
    const EvseCharger atSite = charger(601, site(100, QStringLiteral("North"), 1), 2);
    QVERIFY(store(atSite));
    QVERIFY(store(charger(602, site(996, QStringLiteral("gone"), 1), 2)));
    QVERIFY(store(charger(603, Site(), 0)));

    const EvseCharger read = db->getEvseCharger(key, false);
    if (!found) {
        QCOMPARE(read, EvseCharger());
        return;
    }
    const EvseCharger& expected = withSite ? atSite : noSite;
    QCOMPARE(read, expected);
    QCOMPARE(read.site, expected.site);
    QCOMPARE(read.ports.first().portIndex, 1);
}

void tst_DbEquipmentReader::meterRevisions()
{
    QVERIFY(store(meter(1, QStringLiteral("M"), 1)));
    QVERIFY(store(meter(2, QStringLiteral("M"), 2)));
    QVERIFY(store(meter(3, QStringLiteral("M"), 3, true)));
    QVERIFY(store(meter(4, QStringLiteral("O'M"), 1)));
    QVERIFY(store(meter(5, QStringLiteral("O'M"), 1)));
    QVERIFY(store(meter(6, QStringLiteral("m"), 1)));

    const QVector<Meter> revisions = db->getAllRevisionsOfMeter(QStringLiteral("M"));
    QCOMPARE(revisions, (QVector<Meter>{meter(3, QStringLiteral("M"), 3, true), meter(2, QStringLiteral("M"), 2),
                                        meter(1, QStringLiteral("M"), 1)}));
    // Rows of the same time: the greater key counts as the newer one.
    QCOMPARE(db->getAllRevisionsOfMeter(QStringLiteral("O'M")),
             (QVector<Meter>{meter(5, QStringLiteral("O'M"), 1), meter(4, QStringLiteral("O'M"), 1)}));
    QCOMPARE(db->getAllRevisionsOfMeter(QStringLiteral("none")), QVector<Meter>());
}

void tst_DbEquipmentReader::stationRevisionsShowTheirOwnParts()
{
    const MeterStation first = station(500, QStringLiteral("S1"), 2);
    QVERIFY(storeParts(first));
    QVERIFY(store(first));
    MeterStation second = station(510, QStringLiteral("S1"), 3);
    second.ct[0] = ct(301, QStringLiteral("CT-A"), 1, 3);
    second.modificationNum = 1;
    QVERIFY(store(second.ct[0]));
    QVERIFY(store(second));

    QCOMPARE(db->getAllRevisionsOfMeterStation(QStringLiteral("S1")), (QVector<MeterStation>{second, first}));
    // A hard delete of a CT that one revision names breaks the whole history.
    QCOMPARE(db->deleteCt(300).errorCode, 0);
    QCOMPARE(db->getAllRevisionsOfMeterStation(QStringLiteral("S1")), QVector<MeterStation>());
}

void tst_DbEquipmentReader::chargerRevisionsAreAllOrNothing()
{
    QVERIFY(store(site(100, QStringLiteral("North"), 1)));
    const EvseCharger first = charger(600, site(100, QStringLiteral("North"), 1), 2);
    QVERIFY(store(first));
    const EvseCharger deletion = stamped(charger(601, Site(), 1), 601, 2, true);
    QVERIFY(store(deletion));
    QCOMPARE(db->getAllRevisionsOfEvseCharger(QStringLiteral("C1")), (QVector<EvseCharger>{deletion, first}));
    QVERIFY(store(stamped(charger(602, Site(), 0), 602, 3)));
    QCOMPARE(db->getAllRevisionsOfEvseCharger(QStringLiteral("C1")), QVector<EvseCharger>());
}

void tst_DbEquipmentReader::meterInfoByCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("expectedKey");
    QTest::addColumn<QString>("expectedSerial");
    QTest::newRow("stored under the trimmed code") << "  XYZ123 \t" << qint64(1) << "XYZ123";
    QTest::newRow("stored under the code less three characters") << "ABC777" << qint64(2) << "777";
    QTest::newRow("one character") << "Q" << qint64(0) << "Q";
    // A scanner's line end or padding never becomes part of a new serial.
    QTest::newRow("decoded, trimmed") << " 6YA555\r\n" << qint64(0) << "6YA555";
    QTest::newRow("unknown code keeps the decoder's meter") << "zz99999" << qint64(0) << Meter().meterSerial;
}

void tst_DbEquipmentReader::meterInfoByCode()
{
    QFETCH(QString, code);
    QFETCH(qint64, expectedKey);
    QFETCH(QString, expectedSerial);
    QVERIFY(store(meter(1, QStringLiteral("XYZ123"), 1)));
    QVERIFY(store(meter(2, QStringLiteral("777"), 1)));
    const Meter read = db->getMeterInfoByCode(code);
    QCOMPARE(read.recordKey, expectedKey);
    QCOMPARE(read.meterSerial, expectedSerial);
}

void tst_DbEquipmentReader::failedQueriesAreLoggedAndReadAsMissing()
{
    QVERIFY(store(ct(10, QStringLiteral("A"), 0, 1)));
    QCOMPARE(db->querySqlite3(QStringLiteral("DROP TABLE CtRatio")).errorCode, 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "^Ct DatabaseHandle::getCt\\(qint64, bool\\) 1001: no such table: CtRatio$")));
    QCOMPARE(db->getCt(10, false), Ct());

    DatabaseHandle missing(dir->filePath(QStringLiteral("none.db")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "^Meter DatabaseHandle::getMeter\\(const QString&\\) 101: Database does not exist: .*none\\.db$")));
    QCOMPARE(missing.getMeter(QStringLiteral("A")), Meter());
}

ORVANE_TEST_GUILESS_MAIN(tst_DbEquipmentReader)
#include "tst_DbEquipmentReader.moc"
