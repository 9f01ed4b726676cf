/*
 * Checks the rules for saving an edited test sequence: which rows are written, which of them get
 * new keys, and when a save is refused. The tests work on plain Sequence values and need no
 * database. A stored sequence with key 41 and two setups serves as the starting point, and each
 * test changes one aspect of it before calling the functions under test.
 */
#include "Common/database/sequences/SequenceRevision.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// A sequence editor never changes a stored row: what it saves is a new
// revision, and a new name retires the old one in the same rows.
class tst_SequenceRevision : public QObject
{
    Q_OBJECT

private slots:
    void rowsToSave_data();
    void rowsToSave();
    void userDefinedLoadsGetKeysOnlyWhenAsked();
    void refusal_data();
    void refusal();
};

namespace {
// The setups have keys 411 and 412 in list order, so 411 + i is the old key of setup i. Tests that
// detect new keys depend on this numbering.
Sequence storedSequence()
{
    Sequence sequence;
    sequence.recordKey = 41;
    sequence.sequenceName = QStringLiteral("SITE");
    sequence.service = QStringLiteral("3-Wire, Delta");
    sequence.tolerance = 0.5;
    TestSetup accuracy = SequenceRevision::accuracyTest(QStringLiteral("FL"), 5, 3.0);
    accuracy.recordKey = 411;
    accuracy.sequenceKey = 41;
    TestSetup drive;
    drive.testType = TestSetup::MeterDrive;
    drive.recordKey = 412;
    drive.sequenceKey = 41;
    SequenceRevision::setSetups(sequence, {accuracy, drive});
    return sequence;
}
}

void tst_SequenceRevision::rowsToSave_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("retires");
    QTest::addColumn<bool>("newKeys");

    // The columns are the inputs, then whether an extra row retires the old name, then whether
    // sequence and setups must have new keys. Only an unchanged stored sequence keeps its keys.
    QTest::newRow("new sequence") << false << "SITE" << 0.5 << false << true;
    QTest::newRow("stored, unchanged") << true << "SITE" << 0.5 << false << false;
    QTest::newRow("stored, changed") << true << "SITE" << 0.2 << false << true;
    QTest::newRow("stored, renamed") << true << "SITE 2" << 0.5 << true << true;
}

void tst_SequenceRevision::rowsToSave()
{
    QFETCH(bool, stored);
    QFETCH(QString, name);
    QFETCH(double, tolerance);
    QFETCH(bool, retires);
    QFETCH(bool, newKeys);

    const Sequence before = stored ? storedSequence() : Sequence();
    Sequence edited = storedSequence();
    // A new sequence takes the key of a default Sequence here, while its setups keep 411 and 412.
    // Those must still be replaced.
    edited.recordKey = before.recordKey;
    edited.tolerance = tolerance;
    edited.sequenceName = name;
    QCOMPARE(SequenceRevision::renames(before, edited), retires);

    const QVector<Sequence> rows = SequenceRevision::rowsToSave(before, edited, QStringLiteral("ann"), true);
    // On a rename the row that retires the old name comes first and the new revision last.
    // Otherwise there is just the revision, so last() finds it in both cases.
    QCOMPARE(rows.size(), retires ? 2 : 1);
    if (retires) {
        // The retiring row repeats the old name without setups. Its key differs from the stored
        // row and from the new revision, so it is added beside them and overwrites neither.
        const Sequence& marker = rows.first();
        QVERIFY(marker.dirty);
        QVERIFY(marker.setups.isEmpty());
        QCOMPARE(marker.sequenceName, before.sequenceName);
        QVERIFY(marker.recordKey != before.recordKey);
        QVERIFY(marker.recordKey != rows.last().recordKey);
        QCOMPARE(marker.insertedBy, QStringLiteral("ann"));
    }
    const Sequence& saved = rows.last();
    QCOMPARE(saved.sequenceName, name);
    QCOMPARE(saved.recordKey != 41, newKeys);
    // The edited sequence is updated in place. In the changed case it went in with key 41 and must
    // come out with the key of the saved row, so that a further edit starts from what was stored.
    QCOMPARE(saved.recordKey, edited.recordKey);
    for (int i = 0; i < saved.setups.size(); ++i) {
        QCOMPARE(saved.setups[i].testIndex, i);
        QCOMPARE(saved.setups[i].sequenceKey, saved.recordKey);
        QCOMPARE(saved.setups[i].recordKey != 411 + i, newKeys);
    }
}

void tst_SequenceRevision::userDefinedLoadsGetKeysOnlyWhenAsked()
{
    Sequence sequence = storedSequence();
    sequence.setups[0].wfgSetupName = QStringLiteral("ADV");
    sequence.setups[0].wfgSetup.recordKey = 7;
    // Copied before any keys are given, so both calls start from load key 7 and differ only in the
    // last argument.
    Sequence withoutLoads = sequence;

    SequenceRevision::giveNewKeys(sequence, QStringLiteral("ann"), true);
    SequenceRevision::giveNewKeys(withoutLoads, QStringLiteral("ann"), false);

    QVERIFY(sequence.setups[0].wfgSetup.recordKey != 7);
    QCOMPARE(sequence.setups[0].wfgSetup.insertedBy, QStringLiteral("ann"));
    QCOMPARE(withoutLoads.setups[0].wfgSetup.recordKey, qint64(7));
}

void tst_SequenceRevision::refusal_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("nameFound");
    QTest::addColumn<bool>("incompatibleRow");
    QTest::addColumn<QString>("refused");

    const QString taken = QStringLiteral("Sequence name is not unique!");
    const QString incompatible = QStringLiteral("One or more tests are incompatible with selected service!");
    QTest::newRow("new, free name") << false << "OTHER" << false << false << QString();
    QTest::newRow("new, taken name") << false << "SITE" << true << false << taken;
    // Looking up an unchanged name finds the stored sequence's own rows, which must not count as a
    // clash.
    QTest::newRow("stored keeps its own name") << true << "SITE" << true << false << QString();
    QTest::newRow("stored renamed onto another") << true << "OTHER" << true << false << taken;
    // With both problems present the name is reported first. The next row passes the name check
    // because it keeps its own name, and so reaches the second message.
    QTest::newRow("taken name before a bad row") << false << "SITE" << true << true << taken;
    QTest::newRow("bad row") << true << "SITE" << true << true << incompatible;
}

void tst_SequenceRevision::refusal()
{
    QFETCH(bool, stored);
    QFETCH(QString, name);
    QFETCH(bool, nameFound);
    QFETCH(bool, incompatibleRow);
    QFETCH(QString, refused);

    // A default Sequence stands for a lookup that found nothing. Key 99 marks a hit, and it
    // differs from the stored key 41 even where the name is the sequence's own.
    Sequence found;
    if (nameFound)
        found.recordKey = 99;
    QCOMPARE(SequenceRevision::refusal(stored ? storedSequence() : Sequence(), name, found, incompatibleRow), refused);
}

ORVANE_TEST_GUILESS_MAIN(tst_SequenceRevision)
#include "tst_SequenceRevision.moc"
