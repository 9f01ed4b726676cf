/*
 * Checks how DatabaseHandle puts waveform setups, tests and whole sequences back together from
 * separate rows. init stores three named waveforms, and each test adds setup, test or sequence
 * rows that point to each other by key or to waveforms by name. Reading follows those links
 * downwards: the sequence leads to its tests, a test to its stored setup, and the setup to a
 * waveform per channel. When a link that must resolve does not, the expected result is an empty
 * default value with a warning, not a partly filled record.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"

#include "helpers/DbRevisionRows.h"
#include "helpers/DbTestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using DbRevisionRows::stamped;

namespace {
// Two non-zero entries in harm make the record differ from a default SynthWaveform, so a
// comparison notices when the stored waveform was not loaded.
SynthWaveform storedWaveform(qint64 key, const QString& name, SynthWaveform::ChannelType channel)
{
    SynthWaveform record;
    record.waveformName = name;
    record.waveformDataType = SynthWaveform::Harmonic;
    record.waveformChannelType = channel;
    record.harm[1] = Complex(100, 0);
    record.harm[5] = Complex(4.25, 90);
    return stamped(record, key, 1);
}

// A setup row with an amplitude on Va and Ia and the waveform names given.
WfgSetup setupRow(qint64 key, const QString& va, const QString& ia)
{
    WfgSetup setup;
    setup.rmsVa = 120;
    setup.waveformVa.waveformName = va;
    setup.rmsIa = 5;
    setup.waveformIa.waveformName = ia;
    // No amplitude: whatever name is stored, the channel gets the default waveform.
    setup.waveformIc.waveformName = QStringLiteral("ignored");
    return stamped(setup, key, 1);
}

// With the default name and key the test refers to no stored setup; a test that needs one passes
// "ADV" and the key of a WfgSetup row.
TestSetup test(qint64 key, qint64 sequenceKey, qint32 index, const QString& setupName = QStringLiteral("FL"),
               qint64 setupKey = 0)
{
    TestSetup setup;
    setup.sequenceKey = sequenceKey;
    setup.testIndex = index;
    setup.testType = TestSetup::MeterAccuracy;
    setup.wfgSetupName = setupName;
    setup.wfgSetup.recordKey = setupKey;
    return stamped(setup, key, 1);
}

// The minute orders revisions of the same name and device type, and dirty turns the row into a
// deletion.
Sequence sequence(qint64 key, const QString& name, Sequence::SEQUENCE_DEVICE_TYPE type, int minute, bool dirty = false)
{
    Sequence record;
    record.sequenceName = name;
    record.deviceType = type;
    return stamped(record, key, minute, dirty);
}
}

class tst_DbSequenceReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void waveformSetup_data();
    void waveformSetup();
    void testSetupsSortedWithTheirStoredSetups();
    void missingStoredSetupEmptiesTheTests();
    void sequenceByNameWithinItsDeviceType();

private:
    bool store(const I_DbRecord& record) { return DbRevisionRows::store(*db, record); }

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbSequenceReader::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
    QVERIFY(store(storedWaveform(1, QStringLiteral("MyI"), SynthWaveform::Current)));
    QVERIFY(store(storedWaveform(2, QStringLiteral("MyV"), SynthWaveform::Voltage)));
    SynthWaveform sine = storedWaveform(3, QStringLiteral("Sine"), SynthWaveform::Current);
    // Only the type changes, so a row named Sine does exist, yet looking it up by name must fail
    // as if it were absent.
    sine.waveformDataType = SynthWaveform::Sinusoidal;
    QVERIFY(store(sine));
}

void tst_DbSequenceReader::waveformSetup_data()
{
    QTest::addColumn<QString>("va");
    QTest::addColumn<QString>("ia");
    // Holds the end of the expected warning. An empty text means that the setup must load.
    QTest::addColumn<QString>("warning");
    const QString voltageAnsi = AnsiWaveforms::quad_v().name();
    const QString currentAnsi = AnsiWaveforms::quad_i().name();
    QTest::newRow("no names") << "" << "" << "";
    QTest::newRow("standard waveforms") << voltageAnsi << currentAnsi << "";
    QTest::newRow("stored waveforms") << "MyV" << "MyI" << "";
    // Both channels get the same name in the mismatch rows. Here VA accepts the voltage waveform,
    // so the warning has to name IA.
    QTest::newRow("standard voltage waveform on a current channel")
        << voltageAnsi << voltageAnsi << "Channel IA ANSI waveform is not for Current";
    QTest::newRow("stored current waveform on a voltage channel")
        << "MyI" << "MyI" << "Waveform data from DB for Channel VA is for Voltage";
    QTest::newRow("stored voltage waveform on a current channel")
        << "MyV" << "MyV" << "Waveform data from DB for Channel IA is for Current";
    QTest::newRow("unknown name") << "" << "nothing" << "Failed to find in data SynthWaveform named 'nothing'";
    QTest::newRow("stored sine") << "" << "Sine" << "Failed to find in data SynthWaveform named 'Sine'";
    // A lower-case standard name is not recognised as standard, so it is looked up among the
    // stored waveforms and is not found there either.
    QTest::newRow("standard names match with case") << "" << currentAnsi.toLower()
                                                    << "Failed to find in data SynthWaveform named '"
                                                           + currentAnsi.toLower() + "'";
}

void tst_DbSequenceReader::waveformSetup()
{
    QFETCH(QString, va);
    QFETCH(QString, ia);
    QFETCH(QString, warning);
    const WfgSetup row = setupRow(10, va, ia);
    QVERIFY(store(row));
    if (!warning.isEmpty()) {
        // The message is compared as a whole, including the function signature in front, and the
        // test fails if it is not printed.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("WfgSetup DatabaseHandle::getWaveformSetup(qint64) ") + warning));
        // One bad channel empties the whole setup, including the amplitudes and the channel that
        // was valid.
        QCOMPARE(db->getWaveformSetup(10), WfgSetup());
        return;
    }
    // Builds the expected waveform in three steps: no name gives the default, a standard name
    // gives the ANSI waveform, and any other name is read from the database.
    const auto resolved = [this](const QString& name) {
        if (name.isEmpty())
            return SynthWaveform();
        if (AnsiWaveforms::allAnsiWaveformNames.contains(name))
            return SynthWaveform::fromAnsi(AnsiWaveforms::getAnsiWaveform(name));
        return db->getSynthWaveform(name);
    };
    WfgSetup expected = row;
    expected.waveformVa = resolved(va);
    expected.waveformIa = resolved(ia);
    expected.waveformIc = SynthWaveform();
    QCOMPARE(db->getWaveformSetup(10), expected);
    QCOMPARE(db->getWaveformSetup(11), WfgSetup());
}

void tst_DbSequenceReader::testSetupsSortedWithTheirStoredSetups()
{
    QVERIFY(store(setupRow(10, QString(), QStringLiteral("MyI"))));
    const Sequence stored = sequence(100, QStringLiteral("Seq"), Sequence::FEXO1, 1);
    QVERIFY(store(stored));
    // The tests are stored with indexes 3, 1 and 2 so that neither key order nor insertion order
    // gives the expected result. The fourth belongs to sequence 101 and must stay out.
    QVERIFY(store(test(1, 100, 3)));
    QVERIFY(store(test(2, 100, 1, QStringLiteral("ADV"), 10)));
    QVERIFY(store(test(3, 100, 2)));
    QVERIFY(store(test(4, 101, 0)));

    const Sequence read = db->getSequence(100);
    QCOMPARE(read.recordKey, qint64(100));
    QCOMPARE(read.setups.size(), 3);
    QCOMPARE(read.setups[0].testIndex, 1);
    QCOMPARE(read.setups[1].testIndex, 2);
    QCOMPARE(read.setups[2].testIndex, 3);
    QCOMPARE(read.setups[0].wfgSetup, db->getWaveformSetup(10));
    QCOMPARE(read.setups[0].wfgSetup.waveformIa, db->getSynthWaveform(QStringLiteral("MyI")));
    // This test has the name "FL" and key 0, so its setup remains the default one.
    QCOMPARE(read.setups[1].wfgSetup, WfgSetup());
    QCOMPARE(db->getSequence(99), Sequence());
}

void tst_DbSequenceReader::missingStoredSetupEmptiesTheTests()
{
    QVERIFY(store(test(1, 100, 1)));
    // Only "ADV" names a stored setup, with case: "adv" with a dangling key loads nothing.
    QVERIFY(store(test(2, 100, 2, QStringLiteral("adv"))));
    // Set by SQL so that the row holds a key with no WfgSetup behind it while keeping the name
    // "adv".
    QCOMPARE(db->querySqlite3(QStringLiteral("UPDATE TestSetup SET wfgSetupKey = 999 WHERE recordKey = 2")).errorCode, 0);
    QCOMPARE(db->getTestSetupsBySequenceKey(100).size(), 2);

    QVERIFY(store(test(3, 100, 3, QStringLiteral("ADV"), 998)));
    QTest::ignoreMessage(QtWarningMsg, "QVector<TestSetup> DatabaseHandle::getTestSetupsBySequenceKey(qint64) Found bad MeterTestSetup");
    // The two tests that loaded a moment ago are dropped as well, so a caller gets either all
    // tests of a sequence or none.
    QCOMPARE(db->getTestSetupsBySequenceKey(100), QVector<TestSetup>());
}

void tst_DbSequenceReader::sequenceByNameWithinItsDeviceType()
{
    QVERIFY(store(sequence(1, QStringLiteral("Seq"), Sequence::FEXO1, 1)));
    const Sequence current = sequence(2, QStringLiteral("Seq"), Sequence::FEXO1, 2);
    QVERIFY(store(current));
    // A newer deletion under another device type hides nothing here.
    QVERIFY(store(sequence(3, QStringLiteral("Seq"), Sequence::BORALT3, 3, true)));
    QVERIFY(store(sequence(4, QStringLiteral("Other"), Sequence::BORALT3, 1)));
    QVERIFY(store(test(10, 2, 0)));

    const Sequence read = db->getSequence(QStringLiteral("Seq"), Sequence::FEXO1);
    // Key 2 is the later of the two Fexo1 revisions, at minute 2 against minute 1.
    QCOMPARE(read.recordKey, qint64(2));
    QCOMPARE(read.setups, db->getTestSetupsBySequenceKey(2));
    QCOMPARE(read.setups.size(), 1);
    // The only row of that name under this device type is the deletion.
    QCOMPARE(db->getSequence(QStringLiteral("Seq"), Sequence::BORALT3), Sequence());
    QCOMPARE(db->getSequence(QStringLiteral("Other"), Sequence::FEXO1), Sequence());
    // Names are matched with case.
    QCOMPARE(db->getSequence(QStringLiteral("seq"), Sequence::FEXO1), Sequence());
    QCOMPARE(db->getSequence(QStringLiteral("Other"), Sequence::BORALT3).recordKey, qint64(4));
}

ORVANE_TEST_GUILESS_MAIN(tst_DbSequenceReader)
#include "tst_DbSequenceReader.moc"
