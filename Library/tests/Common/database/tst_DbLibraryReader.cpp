/*
 * Stores library records in a fresh copy of the seed database under chosen keys and insertion
 * minutes, then reads them back through DatabaseHandle by key, by identifying value and by form.
 * The builders at the top make equal records from equal arguments, so a test can build its
 * expected value again instead of keeping the stored one. The outcomes rest on one rule: among the
 * revisions of an item the latest time wins, then the greater key, and a dirty winner means the
 * item is deleted. A reader with nothing to give returns a default record, seen here as recordKey
 * 0.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbRevisionRows.h"
#include "helpers/DbTestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using DbRevisionRows::stamped;

namespace {
// A CT library entry whose ratio rows carry the indexes given, in that stored order.
CtLibrary ctLibrary(qint64 key, const QString& model, int minute, bool dirty = false,
                    const QVector<qint32>& indexes = {0})
{
    CtLibrary record;
    record.ctModel = model;
    for (qint32 index : indexes) {
        CtLibraryRatio ratio;
        // Ties the ratio row to its library row; it must equal the key stamped on the record
        // below.
        ratio.ctLibraryKey = key;
        ratio.ctRatioIndex = index;
        record.ctRatios << ratio;
    }
    return stamped(record, key, minute, dirty);
}

MeterLibrary meterLibrary(qint64 key, const QString& model, qint32 form, int minute, bool dirty = false)
{
    MeterLibrary record;
    record.meterModel = model;
    record.meterForm = form;
    return stamped(record, key, minute, dirty);
}

LocationCodeLibrary locationCode(qint64 key, const QString& code, int minute)
{
    LocationCodeLibrary record;
    record.locationCode = code;
    return stamped(record, key, minute);
}

SynthWaveform waveform(qint64 key, const QString& name, SynthWaveform::WaveformType type, int minute)
{
    SynthWaveform record;
    record.waveformName = name;
    record.waveformDataType = type;
    record.waveformChannelType = SynthWaveform::Current;
    // Set whatever the type is, so the harmonic and the sine row of storedSineReadsAsNoWaveform
    // carry the same content here and the type can decide how they read.
    record.harm[3] = Complex(12.5, 180);
    return stamped(record, key, minute);
}
}

class tst_DbLibraryReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void byKey_data();
    void byKey();
    void byIdentifyingValue_data();
    void byIdentifyingValue();
    void childRowsInStoredOrder();
    void chargerLibraryNeedsItsPorts();
    void meterLibraryByForm();
    void storedSineReadsAsNoWaveform();
    void failedChildQueryGivesTheDefaultRecord();

private:
    // Chosen for a CtLibrary and writes its ratio rows too. The overload below takes a record
    // through its base and writes the library row alone.
    bool store(const CtLibrary& record)
    {
        return DbRevisionRows::storeWith(*db, record, record.ctRatios, &CtLibraryRatio::ctLibraryKey);
    }
    bool store(const I_DbRecord& record) { return DbRevisionRows::store(*db, record); }
    void storeCtLibraries();

    // Declared before db, so on destruction the handle goes first and its directory after it.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

// Runs before each test function and each of its data rows, so the fixed keys used below never
// meet rows of an earlier run.
void tst_DbLibraryReader::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// The rows shared by the CT tests. X has a newer revision (key 2 over 1), and the newest row of Y
// (key 4) is dirty, so Y counts as deleted.
void tst_DbLibraryReader::storeCtLibraries()
{
    QVERIFY(store(ctLibrary(1, QStringLiteral("X"), 1)));
    QVERIFY(store(ctLibrary(2, QStringLiteral("X"), 2)));
    QVERIFY(store(ctLibrary(3, QStringLiteral("Y"), 1)));
    QVERIFY(store(ctLibrary(4, QStringLiteral("Y"), 2, true)));
    // The cast picks the overload that leaves the ratio rows out, which makes Z a library without
    // children.
    QVERIFY(store(static_cast<const I_DbRecord&>(ctLibrary(5, QStringLiteral("Z"), 1))));
    // Both T rows have the same time and 7 goes in before 6, so a reader that took the last row
    // inserted would wrongly give 6.
    QVERIFY(store(ctLibrary(7, QStringLiteral("T"), 1)));
    QVERIFY(store(ctLibrary(6, QStringLiteral("T"), 1)));
    QVERIFY(store(ctLibrary(8, QStringLiteral("50%_'"), 1)));
}

// With latestCor false the very row asked for comes back, even a deletion row such as 4. With true
// the key only names the item: 1 leads to model X and so to key 2, while 3 leads to Y, whose
// newest row is dirty, hence 0.
void tst_DbLibraryReader::byKey_data()
{
    QTest::addColumn<qint64>("key");
    QTest::addColumn<bool>("latestCor");
    QTest::addColumn<qint64>("expectedKey");
    QTest::newRow("superseded row as stored") << qint64(1) << false << qint64(1);
    QTest::newRow("superseded row, current asked") << qint64(1) << true << qint64(2);
    QTest::newRow("newest row, current asked") << qint64(2) << true << qint64(2);
    QTest::newRow("deletion row as stored") << qint64(4) << false << qint64(4);
    QTest::newRow("item deleted, current asked") << qint64(3) << true << qint64(0);
    // The row with key 5 exists, but without ratio rows it reads as the default record.
    QTest::newRow("no ratio rows") << qint64(5) << false << qint64(0);
    QTest::newRow("same time: the greater key") << qint64(6) << true << qint64(7);
    QTest::newRow("no such key") << qint64(99) << false << qint64(0);
    QTest::newRow("no such key, current asked") << qint64(99) << true << qint64(0);
}

void tst_DbLibraryReader::byKey()
{
    QFETCH(qint64, key);
    QFETCH(bool, latestCor);
    QFETCH(qint64, expectedKey);
    storeCtLibraries();
    const CtLibrary read = db->getCtLibrary(key, latestCor);
    QCOMPARE(read.recordKey, expectedKey);
    // Model and dirty flag come from the record read, so this adds a check of the time and the
    // ratio row to that of the key. Rows stored at minute 2 are told by their time; others are
    // expected at minute 1.
    if (expectedKey != 0)
        QCOMPARE(read, ctLibrary(expectedKey, read.ctModel, read.insertedDateTime == DbRevisionRows::at(2) ? 2 : 1,
                                 read.dirty));
}

void tst_DbLibraryReader::byIdentifyingValue_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<qint64>("expectedKey");
    QTest::newRow("current revision") << "X" << qint64(2);
    QTest::newRow("letter case counts") << "x" << qint64(0);
    QTest::newRow("newest row deleted") << "Y" << qint64(0);
    QTest::newRow("same time: the greater key") << "T" << qint64(7);
    QTest::newRow("quote, percent and underscore are data") << "50%_'" << qint64(8);
    // As a LIKE pattern this would match the stored 50%_' and return key 8; the next row would
    // match it as well, each underscore standing for one character.
    QTest::newRow("percent matches only itself") << "50%" << qint64(0);
    QTest::newRow("underscore matches only itself") << "5__%_'" << qint64(0);
}

void tst_DbLibraryReader::byIdentifyingValue()
{
    QFETCH(QString, model);
    QFETCH(qint64, expectedKey);
    storeCtLibraries();
    QCOMPARE(db->getCtLibrary(model).recordKey, expectedKey);
}

void tst_DbLibraryReader::childRowsInStoredOrder()
{
    // The indexes are out of order on purpose: a reader that sorted by ctRatioIndex would return
    // 0, 1, 2 and fail.
    const CtLibrary stored = ctLibrary(1, QStringLiteral("X"), 1, false, {2, 0, 1});
    QVERIFY(store(stored));
    QCOMPARE(db->getCtLibrary(QStringLiteral("X")).ctRatios, stored.ctRatios);

    VtLibrary vt;
    vt.vtModel = QStringLiteral("V");
    vt.vtRatios = {VtLibraryRatio(), VtLibraryRatio()};
    vt.vtRatios[0].vtRatioIndex = 1;
    for (VtLibraryRatio& ratio : vt.vtRatios)
        ratio.vtLibraryKey = 9;
    vt = stamped(vt, 9, 1);
    QVERIFY(DbRevisionRows::storeWith(*db, vt, vt.vtRatios, &VtLibraryRatio::vtLibraryKey));
    QCOMPARE(db->getVtLibrary(9, false), vt);
    QCOMPARE(db->getVtLibrary(QStringLiteral("V")), vt);
}

void tst_DbLibraryReader::chargerLibraryNeedsItsPorts()
{
    EvseChargerLibrary library;
    library.chargerModel = QStringLiteral("Fast");
    library.ports = {EvseChargerLibraryPort()};
    library.ports[0].evseChargerLibraryKey = 3;
    library.ports[0].portName = QStringLiteral("left");
    const EvseChargerLibrary withPorts = stamped(library, 3, 1);
    QVERIFY(DbRevisionRows::storeWith(*db, withPorts, withPorts.ports, &EvseChargerLibraryPort::evseChargerLibraryKey));
    QCOMPARE(db->getEvseChargerLibrary(QStringLiteral("Fast")), withPorts);
    library.chargerModel = QStringLiteral("Bare");
    // The ports are still in the object, but this overload writes only the library row, so key 4
    // has no ports in the database and reads as the default by model and by key.
    QVERIFY(store(stamped(library, 4, 1)));
    QCOMPARE(db->getEvseChargerLibrary(QStringLiteral("Bare")), EvseChargerLibrary());
    QCOMPARE(db->getEvseChargerLibrary(4, false), EvseChargerLibrary());
}

void tst_DbLibraryReader::meterLibraryByForm()
{
    QVERIFY(store(meterLibrary(1, QStringLiteral("A"), 9, 1)));
    QVERIFY(store(meterLibrary(2, QStringLiteral("B"), 9, 2, true)));
    QVERIFY(store(meterLibrary(3, QStringLiteral("C"), 16, 1)));
    // The newest row of form 9 (of any model) is dirty, although model A is current.
    QCOMPARE(db->getMeterLibraryForm(QStringLiteral("9")).recordKey, qint64(0));
    // Revisions are grouped by model here, so the dirty row of model B does not hide model A.
    QCOMPARE(db->getMeterLibraryModel(QStringLiteral("A")).recordKey, qint64(1));
    QCOMPARE(db->getAllMeterLibraryByForm(), QStringList{"16"});

    // Minute 3 is later than the dirty row of minute 2, so form 9 is current again and returns to
    // the list.
    QVERIFY(store(meterLibrary(4, QStringLiteral("D"), 9, 3)));
    QCOMPARE(db->getMeterLibraryForm(QStringLiteral("9")), meterLibrary(4, QStringLiteral("D"), 9, 3));
    // Not text order, which would put 16 before 9.
    QCOMPARE(db->getAllMeterLibraryByForm(), (QStringList{"9", "16"}));
    // Row 4 is newer within form 9, yet key 1 stays current, because latestCor follows the model
    // and not the form.
    QCOMPARE(db->getMeterLibrary(1, true).recordKey, qint64(1));
    QCOMPARE(db->getMeterLibrary(2, false).recordKey, qint64(2));
}

void tst_DbLibraryReader::storedSineReadsAsNoWaveform()
{
    const SynthWaveform harmonic = waveform(1, QStringLiteral("H"), SynthWaveform::Harmonic, 1);
    QVERIFY(store(harmonic));
    QVERIFY(store(waveform(2, QStringLiteral("S"), SynthWaveform::Sinusoidal, 2)));
    QCOMPARE(db->getSynthWaveform(QStringLiteral("H")), harmonic);
    QCOMPARE(db->getSynthWaveform(1, true), harmonic);
    // The row was stored with channel type Current, yet the reader gives the default record. Its
    // name is still listed below.
    const SynthWaveform sine = db->getSynthWaveform(QStringLiteral("S"));
    QCOMPARE(sine.recordKey, qint64(0));
    QCOMPARE(sine.waveformChannelType, SynthWaveform::ChannelTypeUnknown);
    QCOMPARE(db->getAllSynthWaveformNames(), (QStringList{"H", "S"}));

    QVERIFY(store(locationCode(5, QStringLiteral("L1"), 1)));
    QCOMPARE(db->getLocationCodeLibrary(QStringLiteral("L1")), locationCode(5, QStringLiteral("L1"), 1));
    QCOMPARE(db->getLocationCodeLibrary(5, false), locationCode(5, QStringLiteral("L1"), 1));
}

// A library whose ratio rows cannot be queried must come back as a default record, not as a
// half-filled one. Key 2 still has its library row when the ratio table is dropped.
void tst_DbLibraryReader::failedChildQueryGivesTheDefaultRecord()
{
    storeCtLibraries();
    QCOMPARE(db->querySqlite3(QStringLiteral("DROP TABLE CtLibraryRatio")).errorCode, 0);
    // Must be announced before the call that logs it; the test also fails if the warning never
    // comes. The parentheses of the signature are escaped because the text is a regular
    // expression.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "^CtLibrary DatabaseHandle::getCtLibrary\\(qint64, bool\\) 1001: no such table: CtLibraryRatio$")));
    QCOMPARE(db->getCtLibrary(2, false), CtLibrary());
    QCOMPARE(db->querySqlite3(QStringLiteral("DROP TABLE CompanyVehicleLibrary")).errorCode, 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
        "^QStringList DatabaseHandle::getAllCompanyVehicleLibraryVins\\(\\) 1001: no such table")));
    QCOMPARE(db->getAllCompanyVehicleLibraryVins(), QStringList());
}

ORVANE_TEST_GUILESS_MAIN(tst_DbLibraryReader)
#include "tst_DbLibraryReader.moc"
