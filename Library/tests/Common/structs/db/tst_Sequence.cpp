/*
 * Checks a sequence record's defaults, device names, JSON and row forms, validation and queries
 * about its setups. Two helpers build the records: one makes a setup of a given type and index,
 * the other wraps setups in a named sequence with a device and a service. The validation cases are
 * table driven, with isValid_data supplying a record and its expected message and isValid
 * comparing them. Setups travel in JSON but not in rows, so the round-trip test puts them back by
 * hand before it compares. No state is shared between the test methods.
 */
#include "Common/structs/db/Sequence.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include "DbRecordChecks.h"

#include <QTest>

#include <cmath>

namespace {
using DbRecordChecks::changed;
using S = Sequence;
using T = TestSetup;

// Prefix of the messages a sequence raises about itself. Errors passed up from a setup start with
// the TestSetup prefix instead, so those rows spell out their whole message.
const QString P = QStringLiteral("Invalid Sequence entry - ");

// Sets testType before asking isMeterTest, because the answer has to reflect the requested type.
// Meter tests also get a tag and a waveform setup name; rows that expect a valid meter sequence
// rely on both, while CT, VT and charger setups go without.
T setupOf(T::TestType type, qint32 index = 0)
{
    T setup;
    setup.testType = type;
    setup.testIndex = index;
    if (setup.isMeterTest()) {
        setup.mtTag = QStringLiteral("FL ACC");
        setup.wfgSetupName = QStringLiteral("FL");
    }
    return setup;
}

// Leaves tolerance, iterations and recordKey at their defaults (-1 and 1 for the first two). A row
// can therefore change one field through changed() and know that the rest of the record is still
// acceptable.
S sequence(S::SEQUENCE_DEVICE_TYPE type, const QString& service, const QVector<T>& setups)
{
    S result;
    result.sequenceName = QStringLiteral("Seq");
    result.deviceType = type;
    result.service = service;
    result.setups = setups;
    return result;
}


QVector<qint32> indexes(const S& value)
{
    QVector<qint32> result;
    for (const T& setup : value.setups)
        result.append(setup.testIndex);
    return result;
}
}

// Qt Test runs the private slots as tests in declaration order and pairs isValid with isValid_data
// by the name suffix, so the two must be renamed together.
class tst_Sequence : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void deviceTypeNames();
    void setupsSortedByIndexFromJson();
    void forms();
    void rowWithoutColumns();
    void isValid_data();
    void isValid();
    void keyChecks();
    void queries();
};

void tst_Sequence::defaults()
{
    const S value;
    QCOMPARE(value.deviceType, S::FEXO19);
    QCOMPARE(value.service, QStringLiteral("Universal"));
    QCOMPARE(value.tolerance, -1.0);
    QCOMPARE(value.iterations, 1);
    QVERIFY(value.setups.isEmpty());
    // A default record breaks several rules at once, so these lines also fix the order of the
    // checks: the key first when requested, then the name, then the presence of a setup.
    QCOMPARE(value.isValid(false).errorString, P + "sequenceName should not be empty!");
    QCOMPARE(value.isValid(true).errorString, P + "RecordKey should not be empty!");
    S named = value;
    named.sequenceName = QStringLiteral("x");
    QCOMPARE(named.isValid(false).errorString, P + "There should be at least 1 test setup!");
    QCOMPARE(value.toJsonObj().value("deviceType").toString(), QStringLiteral("FEXO. 19"));
    QCOMPARE(value.toJsonObj().value("setups").toArray(), QJsonArray());
}

void tst_Sequence::deviceTypeNames()
{
    QCOMPARE(S::allSequenceDevices.size(), 6);
    // The order must match allSequenceDevices, since the loop pairs the two lists by position.
    const QStringList names = {"PazzikSeriesParallel", "PazzikThreePhase", "Yarlo", "FEXO. 19", "Fexo1", "Boralt3"};
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(toQString(S::allSequenceDevices.at(i)), names.at(i));
        // Starts from a different device than the first name stands for, so a conversion that
        // wrote nothing would be noticed at once.
        S::SEQUENCE_DEVICE_TYPE read = S::BORALT3;
        fromQString(names.at(i), read);
        QCOMPARE(read, S::allSequenceDevices.at(i));
    }
    QCOMPARE(toQString(S::SEQUENCE_DEVICE_TYPE(6)), QString());
    // Text that is not a known name, such as "Fexo19" without the dot and space, reads as
    // PAZZIK_SERIES_PARALLEL. A JSON number is not taken as an enumerator: 2 leaves the default
    // FEXO19 in place.
    QCOMPARE(S(QJsonObject{{"deviceType", "Fexo19"}}).deviceType, S::PAZZIK_SERIES_PARALLEL);
    QCOMPARE(S(QJsonObject{{"deviceType", 2}}).deviceType, S::FEXO19);
}

void tst_Sequence::setupsSortedByIndexFromJson()
{
    // Building and copying keep the order 2, 0, 1; reading from JSON sorts by testIndex into 0, 1,
    // 2. The read record then differs from its source, because comparison respects the order of
    // the setups.
    const S inMemory = sequence(S::FEXO19, "Universal", {setupOf(T::CtRatio, 2), setupOf(T::CtRatio, 0),
                                                         setupOf(T::CtRatio, 1)});
    QCOMPARE(indexes(inMemory), (QVector<qint32>{2, 0, 1}));
    const S copy = inMemory;
    QCOMPARE(indexes(copy), (QVector<qint32>{2, 0, 1}));
    const S read(inMemory.toJsonVal());
    QCOMPARE(indexes(read), (QVector<qint32>{0, 1, 2}));
    QVERIFY(read != inMemory);

    S reordered = inMemory;
    // Turns 2, 0, 1 into 1, 0, 2. The setups themselves are the same, so the inequality can come
    // from their order alone.
    std::swap(reordered.setups[0], reordered.setups[2]);
    QVERIFY(reordered != inMemory);
}

void tst_Sequence::forms()
{
    // The setups are given in index order because reading JSON sorts them; with any other order
    // the equality checks below would fail.
    S value = sequence(S::PAZZIK_THREE_PHASE, "4-Wire, Wye", {setupOf(T::MeterAccuracy, 0), setupOf(T::MeterDrive, 1)});
    value.recordKey = 99;
    // As a double this sum is 0.30000000000000004, so a form that wrote fewer digits would not
    // read back equal.
    value.tolerance = 0.1 + 0.2;
    value.iterations = 3;
    value.sequenceReason = QStringLiteral("Check 'all'; 100%_");
    value.testReason = QStringLiteral("\"Annual\"");
    value.preTestNotes = QStringLiteral("line 1\nline 2");
    QVERIFY(S(value.toJsonVal()) == value);
    // Goes through real JSON text as well, which exercises the escaping of the quotes and the line
    // break set above.
    QVERIFY(S(QJsonDocument::fromJson(QJsonDocument(value.toJsonObj()).toJson()).object()) == value);

    const KeyValues row = value.toKeyValues();
    // A row has no place for the setups. A sequence read from one comes back without them, and the
    // caller has to attach them before the records compare equal.
    QVERIFY(!row.contains("setups"));
    QCOMPARE(row.value("deviceType"), QStringLiteral("PazzikThreePhase"));
    QCOMPARE(row.value("tolerance"), QStringLiteral("0.30000000000000004"));
    S fromRow(row);
    QVERIFY(fromRow.setups.isEmpty());
    fromRow.setups = value.setups;
    QVERIFY(fromRow == value);

    // A fractional count is cut off, not rounded: 2.9 gives 2.
    QCOMPARE(S(QJsonObject{{"iterations", 2.9}}).iterations, 2);
}

void tst_Sequence::rowWithoutColumns()
{
    // Absent columns do not fall back to the defaults of a new record. Service is empty instead of
    // "Universal", tolerance 0 instead of -1, iterations 0 instead of 1, and the device is the one
    // that unknown names also give.
    const S value{KeyValues()};
    QVERIFY(value.service.isEmpty());
    QCOMPARE(value.deviceType, S::PAZZIK_SERIES_PARALLEL);
    QCOMPARE(value.tolerance, 0.0);
    QCOMPARE(value.iterations, 0);
}

// A row without a message expects a valid record. The others hold the full text, prefix included.
void tst_Sequence::isValid_data()
{
    QTest::addColumn<S>("value");
    QTest::addColumn<QString>("message");
    const QVector<T> ct = {setupOf(T::CtRatio)};
    const QVector<T> meter = {setupOf(T::MeterAccuracy)};
    QTest::newRow("field tester, universal") << sequence(S::FEXO19, "Universal", ct) << QString();
    QTest::newRow("unknown device") << sequence(S::SEQUENCE_DEVICE_TYPE(9), "Universal", ct) << P + "Unsupported deviceType!";
    QTest::newRow("empty service") << sequence(S::FEXO19, "", ct) << P + "service should not be empty!";
    // A name outside the known services gets the same message as an empty one, while a known
    // service that does not suit the device gets "Invalid service".
    QTest::newRow("not a service name") << sequence(S::FEXO19, "4 Wire Wye", ct) << P + "service should not be empty!";
    QTest::newRow("series-parallel on field tester") << sequence(S::FEXO19, "SP 4-Wire, Wye", ct) << P + "Invalid service";
    QTest::newRow("three-phase on SP board") << sequence(S::PAZZIK_SERIES_PARALLEL, "4-Wire, Wye", meter)
                                             << P + "Invalid service";
    QTest::newRow("universal on SP board") << sequence(S::PAZZIK_SERIES_PARALLEL, "Universal", meter) << QString();
    QTest::newRow("SP service on SP board") << sequence(S::PAZZIK_SERIES_PARALLEL, "SP 4-Wire, Wye", meter) << QString();
    const QVector<T> charger = {setupOf(T::EvseGfci)};
    // The match is case sensitive: "ac" is refused although AC is allowed.
    QTest::newRow("charger ac") << sequence(S::FEXO1, "ac", charger) << P + "service value should be AC,DC for Fexo1 device!";
    QTest::newRow("charger DC") << sequence(S::FEXO1, "DC", charger) << QString();
    // YARLO accepts an arbitrary service here and an empty one further down, so its rows are not
    // held to the service names.
    QTest::newRow("console, any service") << sequence(S::YARLO, "whatever", meter) << QString();
    QTest::newRow("no iterations") << changed(sequence(S::FEXO19, "Universal", ct), [](S& s) { s.iterations = 0; })
                                   << P + "iterations should be at least 1!";
    const QString tolerance = P + "tolerance should greater than 0 or equal to -1!";
    // Accepted tolerances are -1 and anything above 0. Zero, a negative fraction and NaN all fail;
    // NaN needs its own case because it compares false with every number.
    for (double value : {0.0, -0.5, std::nan("")})
        QTest::addRow("tolerance %g", value)
            << changed(sequence(S::FEXO19, "Universal", ct), [=](S& s) { s.tolerance = value; }) << tolerance;
    QTest::newRow("tolerance 0.5") << changed(sequence(S::FEXO19, "Universal", ct), [](S& s) { s.tolerance = 0.5; })
                                   << QString();
    QTest::newRow("console tolerance free") << changed(sequence(S::YARLO, "", ct), [](S& s) { s.tolerance = -7; })
                                            << QString();
    // A record flagged dirty passes without setups, whereas the default record was refused for
    // having none.
    QTest::newRow("deleted without tests") << changed(sequence(S::FEXO19, "Universal", {}), [](S& s) { s.dirty = true; })
                                           << QString();
    // A blank setup would also break the device's rule on test types, but its own check is
    // reported first.
    QTest::newRow("setup's own check first") << sequence(S::FEXO19, "Universal", {T()})
                                             << "Invalid TestSetup entry - Unsupported testType!";
    QTest::newRow("board runs meter tests only") << sequence(S::PAZZIK_THREE_PHASE, "4-Wire, Wye", ct)
                                                 << P + "Pazzik device test should only be a Meter test!";
    // Replaces the FL name given by setupOf, so that the setup is sound by itself and fails
    // against the 3-wire service.
    T elementB = setupOf(T::MeterAccuracy);
    elementB.wfgSetupName = QStringLiteral("BFL");
    QTest::newRow("board test against service") << sequence(S::PAZZIK_THREE_PHASE, "3-Wire, 1 Ph", {elementB})
                                                << "Invalid TestSetup entry - Waveform setup name is invalid: BFL against its service!";
    QTest::newRow("field tester meter test on universal") << sequence(S::FEXO19, "Universal", meter) << QString();
    QTest::newRow("field tester site scan") << sequence(S::FEXO19, "Universal", {setupOf(T::SiteScanSimple)}) << QString();
    QTest::newRow("field tester charger test") << sequence(S::FEXO19, "Universal", charger)
                                               << P + "Fexo. 19 device test should either be a Meter, CT, VT or Site Scan test!";
    QTest::newRow("charger tester meter test") << sequence(S::FEXO1, "AC", meter) << P + "Invalid test for Fexo1 device!";
    // This message carries neither the Sequence nor the TestSetup prefix, so it is written out
    // bare.
    QTest::newRow("charger NL on DC")
        << sequence(S::FEXO1, "DC", {setupOf(T::EvseSimulation)}) << "NL, SL & Diode are not allowed in DC mode";
    QTest::newRow("older console meter test") << sequence(S::BORALT3, "", meter)
                                              << P + "Boralt3 device test should only be a CT test!";
    QTest::newRow("older console CT test") << sequence(S::BORALT3, "", ct) << QString();
    QTest::newRow("console any test") << sequence(S::YARLO, "", charger) << QString();
}

void tst_Sequence::isValid()
{
    QFETCH(S, value);
    QFETCH(QString, message);
    // Record keys are not checked here because sequence() leaves them unset; keyChecks covers
    // them.
    const ErrorCodeString result = value.isValid(false);
    DbRecordChecks::compareResult(result, message);
}

void tst_Sequence::keyChecks()
{
    S value = sequence(S::FEXO19, "Universal", {setupOf(T::CtRatio)});
    value.recordKey = 5;
    value.setups[0].recordKey = 6;
    value.setups[0].sequenceKey = 4;
    QCOMPARE(value.isValid(true).errorString, P + "testSetup.sequenceKey should be equal to that of Sequence key!");
    // The sequenceKey is still 4 against a recordKey of 5, yet the message is about the setup's
    // own empty key. That shows the setup's check running before the comparison with the parent's
    // key.
    value.setups[0].recordKey = 0;
    QCOMPARE(value.isValid(true).errorString, QStringLiteral("Invalid TestSetup entry - RecordKey should not be empty!"));
    value.setups[0].recordKey = 6;
    value.setups[0].sequenceKey = 5;
    QCOMPARE(value.isValid(true).errorCode, qint32(ERR_NONE));
}

void tst_Sequence::queries()
{
    QVERIFY(!sequence(S::YARLO, "", {}).compatibleWithBypassMeters());
    QVERIFY(sequence(S::PAZZIK_THREE_PHASE, "", {}).compatibleWithBypassMeters());
    // For the series-parallel board the answer depends on the setups: MeterDrive alone is
    // compatible, and adding MeterAccuracy makes it incompatible. The three-phase board is
    // compatible even with no setups.
    QVERIFY(sequence(S::PAZZIK_SERIES_PARALLEL, "", {setupOf(T::MeterDrive)}).compatibleWithBypassMeters());
    QVERIFY(!sequence(S::PAZZIK_SERIES_PARALLEL, "", {setupOf(T::MeterDrive), setupOf(T::MeterAccuracy)})
                 .compatibleWithBypassMeters());

    // With no setups "only contains" is false, not true by default, so callers need no separate
    // test for an empty sequence.
    QVERIFY(!S().onlyContainsVtVerificationTests());
    QVERIFY(!S().hasVtVerificationTests());
    const S mixed = sequence(S::FEXO19, "", {setupOf(T::CtRatio), setupOf(T::VtVerification)});
    QVERIFY(mixed.hasVtVerificationTests());
    QVERIFY(!mixed.onlyContainsVtVerificationTests());
    QVERIFY(sequence(S::FEXO19, "", {setupOf(T::VtVerification)}).onlyContainsVtVerificationTests());
}

ORVANE_TEST_GUILESS_MAIN(tst_Sequence)
#include "tst_Sequence.moc"
