#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbTestFiles.h"
#include "helpers/DbWriteFixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace DbWriteFixtures;

Q_DECLARE_METATYPE(QVector<Meter>)

// Equipment that a station refers to is stored once and then referred to;
// vectors from peers store only what is new.
class tst_DbEquipmentSaves : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newOnly_data();
    void newOnly();
    void newOnlyWording_data();
    void newOnlyWording();
    void stationStoresItsParts();
    void stationRefersToStoredParts();
    void stationSlotsWithoutSerial();

private:
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbEquipmentSaves::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
    QCOMPARE(db->saveMeter(meter(1, QStringLiteral("M1"))).errorCode, 0);
}

void tst_DbEquipmentSaves::newOnly_data()
{
    QTest::addColumn<QVector<Meter>>("meters");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("stored");
    Meter changed = meter(1, QStringLiteral("M1"));
    changed.meterNotes = QStringLiteral("changed");
    Meter invalid = meter(8, QStringLiteral("M8"));
    invalid.meterKh = 2.5;
    QTest::newRow("empty") << QVector<Meter>() << "1111: No new Meters to save" << "M1";
    QTest::newRow("stored unchanged") << QVector<Meter>{meter(1, QStringLiteral("M1"))}
                                      << "1111: No new Meters to save" << "M1";
    QTest::newRow("skips no serial, no key, stored")
        << QVector<Meter>{meter(1, QStringLiteral("M1")), meter(0, QStringLiteral("M0")), meter(5, QString()),
                          meter(6, QStringLiteral("M6"))}
        << "0: " << "M1,M6";
    QTest::newRow("changed under stored key") << QVector<Meter>{meter(7, QStringLiteral("M7")), changed}
                                              << "3: Meter SN M1 : Meter with the same recordKey exists" << "M1";
    QTest::newRow("invalid new") << QVector<Meter>{meter(7, QStringLiteral("M7")), invalid}
                                 << "3: Meter SN M8 : Invalid Meter entry - Kh divided by Kt value should be an integer"
                                 << "M1";
}

void tst_DbEquipmentSaves::newOnly()
{
    QFETCH(QVector<Meter>, meters);
    QFETCH(QString, result);
    QFETCH(QString, stored);
    if (result.startsWith(QLatin1String("3:")))
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("ErrorCodeString DatabaseHandle::saveMeters("
                                                                     "const QVector<Meter>&) ")
                                                      + result));
    QCOMPARE(db->saveMeters(meters).toString(), result);
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(meterSerial) FROM Meter")), stored);
}

void tst_DbEquipmentSaves::newOnlyWording_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("result");
    QTest::newRow("no CTs") << "ct" << false << "1111: No new Cts to save";
    QTest::newRow("changed CT") << "ct" << true << "3: CT Serial C1 : Ct with the same recordKey exists";
    QTest::newRow("no VTs") << "vt" << false << "1111: No new Vts to save";
    QTest::newRow("changed VT") << "vt" << true << "3: VT Serial V1 : Vt with the same recordKey exists";
}

void tst_DbEquipmentSaves::newOnlyWording()
{
    QFETCH(QString, kind);
    QFETCH(bool, changed);
    QFETCH(QString, result);
    if (changed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(result)));
    ErrorCodeString saved;
    if (kind == QLatin1String("ct")) {
        Ct record = ct(2, QStringLiteral("C1"));
        QCOMPARE(db->saveCt(record).errorCode, 0);
        if (changed)
            record.ctRatios[1].priNoml = 800;
        saved = db->saveCt(QVector<Ct>{record});
    } else {
        Vt record = vt(3, QStringLiteral("V1"));
        QCOMPARE(db->saveVt(record).errorCode, 0);
        if (changed)
            record.vtNotes = QStringLiteral("changed");
        saved = db->saveVt(QVector<Vt>{record});
    }
    QCOMPARE(saved.toString(), result);
}

void tst_DbEquipmentSaves::stationStoresItsParts()
{
    const MeterStation record = station(100, QStringLiteral("S1"));
    QCOMPARE(db->saveMeterStation(record).toString(), QStringLiteral("0: "));
    QCOMPARE(count(*db, QStringLiteral("MeterStation")), 1);
    QCOMPARE(count(*db, QStringLiteral("Site")), 1);
    QCOMPARE(count(*db, QStringLiteral("Meter")), 2);
    QCOMPARE(count(*db, QStringLiteral("Ct")), 3);
    QCOMPARE(count(*db, QStringLiteral("CtRatio")), 6);
    QCOMPARE(count(*db, QStringLiteral("Vt")), 1);
    QCOMPARE(count(*db, QStringLiteral("VtRatio")), 1);
    QCOMPARE(db->getMeterStation(100, false), record);

    // Again, alone and in a vector: nothing new.
    QCOMPARE(db->saveMeterStation(record).errorCode, 0);
    QCOMPARE(db->saveMeterStation(QVector<MeterStation>{record, record}).errorCode, 0);
    QCOMPARE(count(*db, QStringLiteral("MeterStation")), 1);
    QCOMPARE(count(*db, QStringLiteral("CtRatio")), 6);
}

void tst_DbEquipmentSaves::stationRefersToStoredParts()
{
    const MeterStation first = station(100, QStringLiteral("S1"));
    QCOMPARE(db->saveMeterStation(first).errorCode, 0);
    // A new revision of the station carrying other contents under the stored
    // part keys leaves the stored parts as they are.
    MeterStation second = first;
    second.recordKey = 200;
    second.stationNotes = QStringLiteral("revised");
    second.site.siteAddress = QStringLiteral("other");
    second.meter.meterNotes = QStringLiteral("other");
    second.ct[1].ctNotes = QStringLiteral("other");
    QCOMPARE(db->saveMeterStation(second).errorCode, 0);
    QCOMPARE(count(*db, QStringLiteral("MeterStation")), 2);
    QCOMPARE(count(*db, QStringLiteral("Site")), 1);
    QCOMPARE(count(*db, QStringLiteral("Ct")), 3);
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT count(*) FROM Meter WHERE meterNotes = 'other'")),
             QStringLiteral("0"));
}

void tst_DbEquipmentSaves::stationSlotsWithoutSerial()
{
    MeterStation record = station(100, QStringLiteral("S1"));
    record.ct[0].ctSerial.clear();
    record.ct[1].ctSerial.clear();
    record.vt[0].vtSerial.clear();
    QCOMPARE(db->querySqlite3(db->genInsertMeterStationRecordQuery(record)).errorCode, 0);
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(recordKey) FROM Ct")), QStringLiteral("103,105"));
    QCOMPARE(count(*db, QStringLiteral("Vt")), 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_DbEquipmentSaves)
#include "tst_DbEquipmentSaves.moc"
