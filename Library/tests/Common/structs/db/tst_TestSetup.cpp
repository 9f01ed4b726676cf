/*
 * Checks how TestSetup converts to and from JSON and key/value rows, where the test type decides
 * which parameters are written, read and compared. Most cases start from a fresh setup with just
 * the type set, change a few fields, and send the setup through one of the forms and back. Other
 * cases cover the name tables, clearing of parameters and the grouping of types into meter,
 * transformer, site scan and charger tests.
 */
#include "Common/structs/db/TestSetup.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/staticStructs/Service.h"

#include <QJsonDocument>
#include <QTest>

namespace {
using T = TestSetup;

// Text that is not valid JSON gives an empty object without any error, so a slip in a literal
// shows up as a setup full of defaults.
QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

T ofType(T::TestType type)
{
    T setup;
    setup.testType = type;
    return setup;
}

QStringList keysOf(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// Unlike keysOf this does not sort, so comparing with a sorted list also relies on the row handing
// out its keys in order.
QStringList columnsOf(const KeyValues& row)
{
    return row.keys();
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// These eight keys are written for each kind tried here, including the unknown one, which has
// nothing else.
const QStringList baseAndCommon = {"recordKey", "insertedBy", "insertedDateTime", "dirty",
                                   "sequenceKey", "testIndex", "testIterations", "testType"};
const QStringList meterKeys = {"mtTag", "mtWeight", "mtTolerance", "mtMeasureType", "wfgSetupName"};
}

class tst_TestSetup : public QObject
{
    Q_OBJECT

private slots:
    void typeNames();
    void formsCarryTheKindsParameters_data();
    void formsCarryTheKindsParameters();
    void readingFollowsTheKind();
    void roundTrips_data();
    void roundTrips();
    void advanceLoadCarriesItsSetup();
    void rowTexts();
    void olderRowsKeepDefaults();
    void clearTestParameters();
    void equality();
    void classes();
};

void tst_TestSetup::typeNames()
{
    // The types run from 0 to 21, so a new one changes this count and perhaps the last entry, and
    // the value 22 used below as the first unnamed number.
    QCOMPARE(T::allTestTypes().size(), 22);
    QCOMPARE(T::allTestTypes().first(), T::MeterAccuracy);
    QCOMPARE(T::allTestTypes().last(), T::EvseDiode);
    for (T::TestType type : T::allTestTypes())
        QCOMPARE(T::toTestType(T::toTestTypeString(type)), type);
    QCOMPARE(T::toTestTypeString(T::TestTypeUnknown), QStringLiteral("Unknown"));
    QCOMPARE(T::toTestTypeString(T::TestType(22)), QStringLiteral("Unknown"));
    // "Unknown" is what an unknown type is written as, and it reads back as unknown, so the pair
    // stays stable.
    QCOMPARE(T::toTestType(QStringLiteral("Unknown")), T::TestTypeUnknown);
    QCOMPARE(T::toTestType(QStringLiteral("meteraccuracy")), T::TestTypeUnknown);
    QCOMPARE(T::toTestTypeString(T::EvsePub14), QStringLiteral("EvsePub14"));

    QCOMPARE(T::allMeasureTypes(), (QVector<T::MeasureType>{T::Wh, T::VARh, T::VAh}));
    QCOMPARE(T::toMeasureType(QStringLiteral("wh")), T::MeasureTypeUnknown);
    // Measure types have their own fallback text, which differs from the "Unknown" used for test
    // types.
    QCOMPARE(T::toMeasureTypeString(T::MeasureType(5)), QStringLiteral("MeasureTypeUnknown"));
    QCOMPARE(T::allValidWfgSetupNames().size(), 21);
    // Pins a position as well as the count, so reordering the names can fail here even if none is
    // added or removed.
    QCOMPARE(T::allValidWfgSetupNames().at(13), QStringLiteral("BFL"));
}

void tst_TestSetup::formsCarryTheKindsParameters_data()
{
    // Types are given as numbers, which lets the first row use -1 for the unknown type and ties
    // the other rows to the enum values.
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("jsonKeys");
    QTest::addColumn<QStringList>("rowColumns");
    QTest::newRow("unknown") << -1 << QStringList() << QStringList();
    QTest::newRow("accuracy") << 0 << (meterKeys + QStringList{"mtTargetPulses"})
                              << (meterKeys + QStringList{"mtTargetPulses"});
    QTest::newRow("timed run") << 2 << (meterKeys + QStringList{"mtTargetSeconds"})
                               << (meterKeys + QStringList{"mtTargetSeconds"});
    QTest::newRow("energy") << 4 << (meterKeys + QStringList{"mtTargetEnergyDeliver"})
                            << (meterKeys + QStringList{"mtTargetEnergyDeliver"});
    const QStringList demand = {"mtTargetIntervalSeconds", "mtTargetSubIntervalSeconds", "mtSyncToClock"};
    // The demand kind has the most meter parameters: 8 common keys, 5 meter keys and 3 of its own
    // make 16 in each form.
    QTest::newRow("demand") << 5 << (meterKeys + demand) << (meterKeys + demand);
    QTest::newRow("readings") << 6 << meterKeys << meterKeys;
    QTest::newRow("CT ratio") << 8 << QStringList() << QStringList();
    const QStringList transformer = {"xfrmTargetBurden", "xfrmTargetSec"};
    QTest::newRow("CT ratio and burden") << 10 << transformer << transformer;
    QTest::newRow("VT ratio and burden") << 13 << transformer << transformer;
    // evseSimTargetVoltage is not in this list, so a voltage set on a simulation is not carried by
    // either form.
    const QStringList simulation = {"evseTolerance", "evseSimTestName", "evseSimTargetCurrent", "evseSimTargetSeconds",
                                    "evseSimTargetEnergy", "evseSimIs800Vdc"};
    QTest::newRow("simulation") << 17 << simulation << simulation;
    const QStringList observation = {"evseTolerance", "evseSimTargetSeconds", "evseSimTargetEnergy"};
    QTest::newRow("observation") << 18 << observation << observation;
    QTest::newRow("diode") << 21 << QStringList() << QStringList();
}

void tst_TestSetup::formsCarryTheKindsParameters()
{
    QFETCH(int, type);
    QFETCH(QStringList, jsonKeys);
    QFETCH(QStringList, rowColumns);
    const T setup = ofType(T::TestType(type));
    // The full sorted lists are compared, so a key too many fails just like a missing one. No
    // wfgSetup key is expected, as these setups do not use the load name "ADV".
    QCOMPARE(keysOf(setup.toJsonObj()), sorted(baseAndCommon + jsonKeys));
    QCOMPARE(columnsOf(setup.toKeyValues()), sorted(baseAndCommon + rowColumns));
}

void tst_TestSetup::readingFollowsTheKind()
{
    // The pulses belong to the accuracy type and are read. The 30 seconds do not, so that field
    // keeps its default of 5.
    const T accuracy(parse(R"({"testType":"MeterAccuracy","mtTargetPulses":20,"mtTargetSeconds":30})"));
    QCOMPARE(accuracy.mtTargetPulses, 20);
    QCOMPARE(accuracy.mtTargetSeconds, 5.0);
    QVERIFY(accuracy.toJsonObj().contains("mtTargetPulses"));
    QVERIFY(!accuracy.toJsonObj().contains("mtTargetSeconds"));

    // A numeric type and a text in the wrong case both read as unknown, and then the tag is
    // skipped even though the JSON has one.
    for (const char* text : {R"({"testType":0,"mtTag":"x"})", R"({"testType":"meterAccuracy","mtTag":"x"})"}) {
        const T unknown(parse(text));
        QCOMPARE(unknown.testType, T::TestTypeUnknown);
        QVERIFY(unknown.mtTag.isEmpty());
        QCOMPARE(unknown.toJsonObj().value("testType").toString(), QStringLiteral("Unknown"));
        QVERIFY(!unknown.toJsonObj().contains("mtTag"));
    }

    // Record keys travel in JSON as text. The number 5 is not accepted and leaves the key at 0,
    // while "5" is read.
    QCOMPARE(T(parse(R"({"sequenceKey":5})")).sequenceKey, qint64(0));
    QCOMPARE(T(parse(R"({"sequenceKey":"5"})")).sequenceKey, qint64(5));
    // A fractional index is cut, not rounded: 2.9 becomes 2.
    QCOMPARE(T(parse(R"({"testIndex":2.9})")).testIndex, 2);
    // A row without this column gives 0 and not the default of a fresh setup. That matters because
    // validation wants at least 1 iteration.
    QCOMPARE(T(KeyValues{{"testType", "MeterDrive"}}).testIterations, 0);
}

void tst_TestSetup::roundTrips_data()
{
    QTest::addColumn<T>("setup");
    T accuracy = ofType(T::MeterAccuracy);
    accuracy.recordKey = 11;
    accuracy.sequenceKey = 10;
    accuracy.testIndex = 3;
    accuracy.testIterations = 2;
    // Quote, semicolon, percent sign and underscore must come back unchanged from each form.
    accuracy.mtTag = QStringLiteral("FL 'ACC'; 5%_");
    // The sum is 0.30000000000000004 as a double, which takes 17 significant digits to restore;
    // written with fewer it would come back as 0.3.
    accuracy.mtWeight = 0.1 + 0.2;
    accuracy.mtTolerance = 0.2;
    accuracy.mtMeasureType = T::VARh;
    accuracy.wfgSetupName = QStringLiteral("FL");
    accuracy.mtTargetPulses = 12;
    QTest::newRow("accuracy") << accuracy;
    T demand = ofType(T::MeterDemand);
    demand.mtTargetIntervalSeconds = 600;
    demand.mtTargetSubIntervalSeconds = 60.5;
    demand.mtSyncToClock = true;
    QTest::newRow("demand") << demand;
    T burden = ofType(T::CtRatioAndBurden);
    burden.xfrmTargetBurden = QStringLiteral("B-0.5");
    burden.xfrmTargetSec = 2.5;
    QTest::newRow("CT burden") << burden;
    T vt = ofType(T::VtRatioAndBurden);
    vt.xfrmTargetBurden = QStringLiteral("ZZ");
    vt.xfrmTargetSec = 120;
    QTest::newRow("VT burden") << vt;
    T simulation = ofType(T::EvseSimulation);
    simulation.evseSimTestName = QStringLiteral("FL");
    // A negative current is a load in percent, so this stands for 80% and its sign has to survive.
    simulation.evseSimTargetCurrent = -80;
    simulation.evseSimIs800Vdc = true;
    simulation.evseTolerance = 2;
    QTest::newRow("simulation at 800 V") << simulation;
    T observation = ofType(T::EvseManInTheMiddle);
    observation.evseTolerance = 3;
    observation.evseSimTargetSeconds = 30;
    observation.evseSimTargetEnergy = 7;
    QTest::newRow("observation") << observation;
}

// The targets of transformer tests and the 800 V flag survive the database too.
void tst_TestSetup::roundTrips()
{
    QFETCH(T, setup);
    QVERIFY(T(setup.toJsonVal()) == setup);
    QVERIFY(T(setup.toKeyValues()) == setup);
    // This pass goes through real JSON text, so it also covers how numbers and strings are printed
    // and parsed.
    QVERIFY(T(QJsonDocument::fromJson(QJsonDocument(setup.toJsonObj()).toJson()).object()) == setup);
}

void tst_TestSetup::advanceLoadCarriesItsSetup()
{
    // The full waveform setup goes along just when the load name is exactly "ADV". JSON nests the
    // whole setup, while a row holds its record key alone.
    T advance = ofType(T::MeterAccuracy);
    advance.wfgSetupName = QStringLiteral("ADV");
    advance.wfgSetup = WfgSetup(9, 120, 2.5, QStringLiteral("FL"), Service::service_4_Wire_Wye());
    advance.wfgSetup.recordKey = 77;
    QVERIFY(advance.toJsonObj().contains("wfgSetup"));
    QCOMPARE(advance.toKeyValues().value("wfgSetupKey"), QStringLiteral("77"));
    QVERIFY(!advance.toKeyValues().contains("wfgSetup"));
    QVERIFY(T(advance.toJsonVal()) == advance);

    // The row names the stored setup by key; the database layer loads it.
    const T fromRow(advance.toKeyValues());
    QCOMPARE(fromRow.wfgSetup.recordKey, qint64(77));
    QCOMPARE(fromRow.wfgSetup.rmsVa, 0.0);

    // A wfgSetup that is not an object is ignored and leaves a default setup.
    QJsonObject json = advance.toJsonObj();
    json.insert("wfgSetup", 3);
    QVERIFY(T(json).wfgSetup == WfgSetup());

    T lower = advance;
    lower.wfgSetupName = QStringLiteral("adv");
    QVERIFY(!lower.toJsonObj().contains("wfgSetup"));
    QVERIFY(!lower.toKeyValues().contains("wfgSetupKey"));
    // The load name decides on reading too: with "adv" a complete nested setup is put into the
    // JSON and still not read.
    json = lower.toJsonObj();
    json.insert("wfgSetup", advance.wfgSetup.toJsonObj());
    QVERIFY(T(json).wfgSetup == WfgSetup());
}

void tst_TestSetup::rowTexts()
{
    T demand = ofType(T::MeterDemand);
    KeyValues row = demand.toKeyValues();
    // A flag in a row is read as a number: 2 counts as set, while the word "true" does not.
    row.insert("mtSyncToClock", "2");
    QVERIFY(T(row).mtSyncToClock);
    row.insert("mtSyncToClock", "true");
    QVERIFY(!T(row).mtSyncToClock);
    QCOMPARE(demand.toKeyValues().value("mtMeasureType"), QStringLiteral("Wh"));
    QCOMPARE(demand.toKeyValues().value("testType"), QStringLiteral("MeterDemand"));

    // Observation rows hold no simulation name, which reads back empty.
    T observation = ofType(T::EvseManInTheMiddle);
    QVERIFY(T(observation.toKeyValues()).evseSimTestName.isEmpty());
    // The JSON form has no name key for this type either, but there the default "NL" stays in
    // place.
    QCOMPARE(T(observation.toJsonVal()).evseSimTestName, QStringLiteral("NL"));
}

// Rows written before the transformer targets and the 800 V flag had columns.
void tst_TestSetup::olderRowsKeepDefaults()
{
    T burden = ofType(T::CtRatioAndBurden);
    KeyValues row = burden.toKeyValues();
    row.remove("xfrmTargetBurden");
    row.remove("xfrmTargetSec");
    // Without the column the secondary falls back to -1, which lies inside the range validation
    // accepts for CT tests, so the old row stays usable.
    QCOMPARE(T(row).xfrmTargetSec, -1.0);
    QCOMPARE(T(row).isValid(false).errorCode, qint32(ERR_NONE));

    T simulation = ofType(T::EvseSimulation);
    simulation.evseSimIs800Vdc = true;
    row = simulation.toKeyValues();
    QCOMPARE(row.value("evseSimIs800Vdc"), QStringLiteral("1"));
    // The flag was set when the row was written, so reading false proves that the value comes from
    // the missing column's default.
    row.remove("evseSimIs800Vdc");
    QVERIFY(!T(row).evseSimIs800Vdc);
}

void tst_TestSetup::clearTestParameters()
{
    T accuracy = ofType(T::MeterAccuracy);
    accuracy.clearTestParameters();
    // Clearing is not the same as going back to defaults: a cleared setup differs from a fresh one
    // of the same type.
    QVERIFY(accuracy != ofType(T::MeterAccuracy));
    QCOMPARE(accuracy.mtTolerance, -1.0);

    T simulation = ofType(T::EvseSimulation);
    simulation.phase = 2;
    simulation.xfrmTargetSec = 3;
    simulation.evseSimTargetVoltage = 400;
    simulation.evseSimTargetCurrent = 12;
    simulation.clearTestParameters();
    QVERIFY(simulation.evseSimTestName.isEmpty());
    QCOMPARE(simulation.evseSimTargetCurrent, 0.0);
    // The type, the phase and a transformer target stay as they were, and so does the voltage,
    // although it has an evseSim name.
    QCOMPARE(simulation.phase, 2);
    QCOMPARE(simulation.xfrmTargetSec, 3.0);
    QCOMPARE(simulation.evseSimTargetVoltage, 400.0);
    QCOMPARE(simulation.testType, T::EvseSimulation);
}

void tst_TestSetup::equality()
{
    T a = ofType(T::CtRatio);
    T b = a;
    b.xfrmTargetSec = 5;
    // Equality looks at the parameters of the setup's own type. The secondary does not count for
    // CtRatio, but the same difference counts once both become CtRatioAndBurden.
    QVERIFY(a == b);
    a.testType = b.testType = T::CtRatioAndBurden;
    QVERIFY(a != b);

    T pub = ofType(T::EvsePub14);
    T pubOther = pub;
    pubOther.evseTolerance = 9;
    // The charger tolerance plays no part for this type, whereas the phase is compared.
    QVERIFY(pub == pubOther);
    pubOther.phase = 1;
    QVERIFY(pub != pubOther);

    // The phase travels in no form.
    T ratio = ofType(T::CtRatio);
    ratio.phase = 2;
    // Equality does see the phase, so a setup with one set does not equal its own copy read from
    // JSON.
    QCOMPARE(T(ratio.toJsonVal()).phase, 0);
    QVERIFY(T(ratio.toJsonVal()) != ratio);
}

void tst_TestSetup::classes()
{
    QVERIFY(T::isMeterTest(T::MeterReadings));
    // The unknown type is -1 and 22 lies past the last type, so these two lines guard both outer
    // ends of the type ranges.
    QVERIFY(!T::isMeterTest(T::TestTypeUnknown));
    QVERIFY(T::isCtTest(T::CtVerification));
    QVERIFY(T::isVtTest(T::VtRatioAndBurden));
    QVERIFY(T::isSiteScanTest(T::SiteScanPlus));
    QVERIFY(T::isEvseTest(T::EvseDiode));
    QVERIFY(!T::isEvseTest(T::TestType(22)));
    // The member form takes the type from the setup itself instead of from an argument.
    QVERIFY(ofType(T::CtAdmittance).isCtTest());
}

ORVANE_TEST_GUILESS_MAIN(tst_TestSetup)
#include "tst_TestSetup.moc"
