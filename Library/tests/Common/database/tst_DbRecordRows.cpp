/*
 * Sends records through the real database: each is stamped, inserted with the generated query,
 * selected by its key and built again from the row. The tests then look for a non-zero recordKey,
 * which shows that the row was stored and found, or compare fields with what was set. Every test
 * function and data row starts from its own copy of the seed.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/ItemTag.h"
#include "Common/structs/db/LocationCodeLibrary.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/SynthWaveform.h"
#include "Common/structs/db/Tag.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/User.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/db/results/CtTestResult.h"
#include "Common/structs/db/results/EvseTestResult.h"

#include "helpers/DbTestFiles.h"

#include <QTemporaryDir>
#include <QTest>

// The row of every stored record fits its table of the seed, and a record
// read back from its row equals what was saved: nothing the pages show is
// lost on the way through the database.
class tst_DbRecordRows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyRecordRowFitsItsTable();
    void testSetupKeepsTransformerTargetsAndThe800VFlag_data();
    void testSetupKeepsTransformerTargetsAndThe800VFlag();
    void resultsKeepWhatTheResultPagesShow();

private:
    template<typename R>
    R roundTrip(R record);

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbRecordRows::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// Takes the record by value, so the caller's object keeps its own key, user and time. Returns a
// default R unless exactly one row is found, and the tests read recordKey 0 as that failure.
template<typename R>
R tst_DbRecordRows::roundTrip(R record)
{
    record.recordKey = DatabaseHandle::generateUniqueKey();
    record.insertedBy = DatabaseHandle::getInsertedByUsername();
    // A fixed UTC time with milliseconds, so the stamp does not depend on the clock or the time
    // zone of the machine.
    record.insertedDateTime = QDateTime(QDate(2024, 5, 1), QTime(12, 30, 15, 250), Qt::UTC);
    // A failed insert is only logged here. The select below then finds no row, and the caller's
    // check of recordKey fails the test, with the warning giving the cause.
    const ErrorCodeString saved = db->querySqlite3(DatabaseHandle::genInsertRecordQuery(record));
    if (saved.errorCode != 0)
        qWarning() << record.getTableName() << saved.toString();
    KeyValueArray rows;
    // A table name cannot be bound as a parameter, so it is quoted into the text, while the key is
    // bound to the question mark.
    db->querySqlite3(QStringLiteral("SELECT * FROM ") + SqlQuery::quotedName(record.getTableName())
                         + QStringLiteral(" WHERE recordKey = ?"),
                     {record.recordKey}, &rows);
    return rows.size() == 1 ? R(rows.first()) : R();
}

// Mostly default records, because the point is the columns: an insert naming a column its table
// lacks fails and gives recordKey 0.
void tst_DbRecordRows::everyRecordRowFitsItsTable()
{
    Site site;
    site.siteName = QStringLiteral("North");
    site.siteLatitude = 45.125;
    QVERIFY(roundTrip(site).recordKey != 0);
    QVERIFY(roundTrip(User()).recordKey != 0);
    QVERIFY(roundTrip(LocationCodeLibrary()).recordKey != 0);
    QVERIFY(roundTrip(CompanyVehicleLibrary()).recordKey != 0);
    QVERIFY(roundTrip(Sequence()).recordKey != 0);
    QVERIFY(roundTrip(TestSetup()).recordKey != 0);
    QVERIFY(roundTrip(WfgSetup()).recordKey != 0);
    QVERIFY(roundTrip(WfgTarget()).recordKey != 0);
    QVERIFY(roundTrip(Tag()).recordKey != 0);
    QVERIFY(roundTrip(ItemTag()).recordKey != 0);
    SynthWaveform waveform;
    waveform.waveformName = QStringLiteral("square");
    waveform.waveformDataType = SynthWaveform::Harmonic;
    QVERIFY(roundTrip(waveform).recordKey != 0);
}

void tst_DbRecordRows::testSetupKeepsTransformerTargetsAndThe800VFlag_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("CT ratio and burden") << int(TestSetup::CtRatioAndBurden);
    QTest::newRow("VT ratio and burden") << int(TestSetup::VtRatioAndBurden);
    QTest::newRow("EVSE simulation") << int(TestSetup::EvseSimulation);
}

// The transformer and EVSE fields are set for each type alike, so a row that kept only the fields
// of its own type would fail the whole-record comparison.
void tst_DbRecordRows::testSetupKeepsTransformerTargetsAndThe800VFlag()
{
    QFETCH(int, type);
    TestSetup setup;
    setup.sequenceKey = 77;
    setup.testType = TestSetup::TestType(type);
    setup.xfrmTargetBurden = QStringLiteral("B0.5");
    setup.xfrmTargetSec = 4.25;
    setup.evseSimIs800Vdc = true;
    setup.evseSimTargetCurrent = -50;
    const TestSetup back = roundTrip(setup);
    QVERIFY(back.recordKey != 0);
    QCOMPARE(back, [&] {
        // roundTrip stamped its own copy, so key, user and time are taken from the record read;
        // the other fields must equal those of setup.
        TestSetup expected = setup;
        expected.recordKey = back.recordKey;
        expected.insertedBy = back.insertedBy;
        expected.insertedDateTime = back.insertedDateTime;
        return expected;
    }());
    // Names the field that matters to the type, apart from the comparison above: the 800 V flag
    // for an EVSE test, otherwise the secondary target.
    if (TestSetup::isEvseTest(setup.testType))
        QVERIFY(back.evseSimIs800Vdc);
    else
        QCOMPARE(back.xfrmTargetSec, 4.25);
}

void tst_DbRecordRows::resultsKeepWhatTheResultPagesShow()
{
    CtTestResult demagnetization;
    demagnetization.ctSequenceResultKey = 12;
    demagnetization.testType = TestSetup::CtDemagnetization;
    // Values that careless number text would spoil: 0.1 + 0.2 is the double 0.30000000000000004,
    // which fifteen digits turn into 0.3, and 1e-9 becomes 0 with six decimals.
    demagnetization.measuredCurrent = {5.0, 0.1 + 0.2, 1e-9};
    const CtTestResult ctBack = roundTrip(demagnetization);
    QCOMPARE(ctBack.measuredCurrent, demagnetization.measuredCurrent);

    EvseTestResult session;
    session.evseSequenceResultKey = 13;
    session.testType = TestSetup::EvseSimulation;
    session.simIs800Vdc = true;
    // The evse and live maxima differ, so mixed-up columns show: evseMaxVoltage would read 799.5
    // instead of 812.25.
    session.evseMaxCurrent = 125.5;
    session.evseMaxVoltage = 812.25;
    session.liveMaxCurrent = 120.125;
    session.liveMaxVoltage = 799.5;
    session.powerFactor = 0.987654321012345;
    session.protocolUsed = QStringLiteral("DIN 70121");
    session.testStatus = QStringLiteral("Stopped by vehicle");
    const EvseTestResult evseBack = roundTrip(session);
    QCOMPARE(evseBack.simIs800Vdc, true);
    QCOMPARE(evseBack.evseMaxVoltage, session.evseMaxVoltage);
    QCOMPARE(evseBack.liveMaxCurrent, session.liveMaxCurrent);
    QCOMPARE(evseBack.powerFactor, session.powerFactor);
    QCOMPARE(evseBack.protocolUsed, session.protocolUsed);
    QCOMPARE(evseBack.testStatus, session.testStatus);
}

ORVANE_TEST_GUILESS_MAIN(tst_DbRecordRows)
#include "tst_DbRecordRows.moc"
