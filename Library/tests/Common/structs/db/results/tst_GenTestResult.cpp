/*
 * Checks a wrapper that holds one result of four classes (meter, CT, VT or site scan) and chooses
 * the class by test type. Its accessors return references: if the test type uses the member, a
 * write reaches the held result, otherwise it lands in a stand-by member of the wrapper. The cases
 * therefore write through an accessor and read through the matching cast to see where the value
 * went. A type outside the four classes becomes a meter drive result with a warning, which has to
 * be announced before the wrapper is built.
 */
#include "Common/structs/db/results/GenTestResult.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/db/DbRecordChecks.h"

#include <QRegularExpression>
#include <QTest>

namespace {
// Covers a single warning, so it is called again right before each construction that should warn.
void expectUnknownTypeWarning()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown test type$"));
}

// The readings differ from zero so that a copy or a JSON round trip that dropped them would be
// noticed.
MeterTestResult readings()
{
    MeterTestResult result;
    result.testType = TestSetup::MeterReadings;
    result.testIndex = 4;
    result.kWhrForward = 12345.6;
    result.kW = 3.2;
    result.cKVar = 0.4;
    return result;
}
}

class tst_GenTestResult : public QObject
{
    Q_OBJECT

private slots:
    void kindsByType_data();
    void kindsByType();
    void defaultIsDrive();
    void outsideKinds();
    void readingsKeepTheirKind();
    void fromSetup();
    void standByMembers();
    void servedMembers();
    void predicates();
    void equality();
    void copyAndMove();
};

void tst_GenTestResult::kindsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("table");
    // Runs over the enum's numeric values. Whatever is neither a meter, CT nor VT test is expected
    // to be a site scan, so a new type placed in this range has to fit that rule.
    for (int type = 0; type <= 16; ++type) {
        const auto testType = TestSetup::TestType(type);
        const QString table = TestSetup::isMeterTest(testType) ? "MeterTestResult"
                              : TestSetup::isCtTest(testType)  ? "CtTestResult"
                              : TestSetup::isVtTest(testType)  ? "VtTestResult"
                                                               : "SiteScanTestResult";
        QTest::newRow(qPrintable(TestSetup::toTestTypeString(testType))) << type << table;
    }
}

// Built from a type, from JSON and copied, every kind keeps its class and type.
void tst_GenTestResult::kindsByType()
{
    QFETCH(int, type);
    QFETCH(QString, table);
    // The braces matter: with parentheses this would declare a function taking a parameter named
    // type.
    const GenTestResult wrapped{TestSetup::TestType(type)};
    QCOMPARE(int(wrapped.testType()), type);
    const QJsonObject json = wrapped.toJsonVal().toObject();
    QCOMPARE(json.value("testIteration").toInt(), 0);
    const GenTestResult read(json);
    QCOMPARE(int(read.testType()), type);
    QVERIFY(read == wrapped);
    const GenTestResult copy = read;
    QVERIFY(copy == wrapped);
    QCOMPARE(copy.toJsonVal(), wrapped.toJsonVal());
    // The predicate must be asked before each cast, since the wrapper holds one class at a time.
    // The casts to I_DbRecord give the branches a common type; the last branch converts by itself.
    const I_DbRecord& record = copy.isMeterTestResult() ? static_cast<const I_DbRecord&>(copy.castAsMeterTestResult())
                               : copy.isCtTestResult()  ? static_cast<const I_DbRecord&>(copy.castAsCtTestResult())
                               : copy.isVtTestResult()  ? static_cast<const I_DbRecord&>(copy.castAsVtTestResult())
                                                        : copy.castAsSiteScanTestResult();
    QCOMPARE(record.getTableName(), table);
}

void tst_GenTestResult::defaultIsDrive()
{
    GenTestResult wrapped;
    QCOMPARE(wrapped.testType(), TestSetup::MeterDrive);
    QVERIFY(wrapped == GenTestResult());
    wrapped.seconds() = 7;
    QCOMPARE(wrapped.castAsMeterTestResult().seconds, 7.0);
    // Unlike seconds, pulses is not used by a drive test. The write goes to a stand-by member and
    // the meter result keeps its -1, although its class has the field: the test type decides, not
    // just the class.
    wrapped.pulses() = 3;
    QCOMPARE(wrapped.castAsMeterTestResult().pulses, -1);
}

void tst_GenTestResult::outsideKinds()
{
    expectUnknownTypeWarning();
    // The fallback changes the type but still reads the common members, so tag and testIndex are
    // not lost.
    const GenTestResult gfci(QJsonObject{{"testType", "EvseGfci"}, {"tag", "kept"}, {"testIndex", 2}});
    QCOMPARE(gfci.testType(), TestSetup::MeterDrive);
    QCOMPARE(gfci.castAsMeterTestResult().tag, QStringLiteral("kept"));
    QCOMPARE(gfci.castAsMeterTestResult().testIndex, 2);

    // A value that is not a JSON object has its own warning, but ends as a meter drive result as
    // well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not a jsonObj$"));
    QCOMPARE(GenTestResult(QJsonValue()).testType(), TestSetup::MeterDrive);

    expectUnknownTypeWarning();
    QCOMPARE(GenTestResult(QJsonObject{{"tag", "no type"}}).testType(), TestSetup::MeterDrive);

    expectUnknownTypeWarning();
    QCOMPARE(GenTestResult(TestSetup::EvseDiode).testType(), TestSetup::MeterDrive);
}

// The readings test is a meter result: wrapping, copying and reading its JSON
// keep its type and readings, and it equals itself.
void tst_GenTestResult::readingsKeepTheirKind()
{
    const GenTestResult wrapped(readings());
    QVERIFY(wrapped.isMeterTestResult());
    // Being held as a meter result does not imply metrology results; this type has none.
    QVERIFY(!wrapped.hasMetrologyResults());
    QVERIFY(wrapped == wrapped);
    const GenTestResult copy = wrapped;
    QCOMPARE(copy.testType(), TestSetup::MeterReadings);
    QCOMPARE(copy.castAsMeterTestResult().kWhrForward, 12345.6);
    QVERIFY(copy == wrapped);
    const GenTestResult read(wrapped.toJsonVal());
    QCOMPARE(read.castAsMeterTestResult().cKVar, 0.4);
    QVERIFY(read == wrapped);
    QVERIFY(GenTestResult(TestSetup::MeterReadings).isMeterTestResult());
}

void tst_GenTestResult::fromSetup()
{
    TestSetup setup;
    setup.testType = TestSetup::VtVerification;
    setup.phase = 2;
    setup.testIterations = 2;
    const GenTestResult vt(setup);
    QCOMPARE(vt.castAsVtTestResult().phase, quint8(2));
    QCOMPARE(vt.phase(), quint8(2));

    // The same setup is reused with a type the wrapper cannot hold. The fallback is still filled
    // from it: mtTag becomes the tag and testIterations of 2 becomes testIteration 2.
    setup.testType = TestSetup::EvseSimulation;
    setup.mtTag = QStringLiteral("from setup");
    expectUnknownTypeWarning();
    const GenTestResult outside(setup);
    QCOMPARE(outside.testType(), TestSetup::MeterDrive);
    QCOMPARE(outside.castAsMeterTestResult().tag, setup.mtTag);
    QCOMPARE(outside.castAsMeterTestResult().testIteration, 2);
}

// One stand-by member serves every accessor of its type.
void tst_GenTestResult::standByMembers()
{
    GenTestResult ct{TestSetup::CtAdmittance};
    // An admittance test uses neither weight nor tolerance. Both are doubles and share one
    // stand-by member, so the 2.5 written to one is read from the other, while millisiemens, which
    // is used, stays 0.
    ct.weight() = 2.5;
    QCOMPARE(ct.tolerance(), 2.5);
    QCOMPARE(ct.castAsCtTestResult().millisiemens, 0.0);
    ct.millisiemens() = 1.25;
    QCOMPARE(ct.castAsCtTestResult().millisiemens, 1.25);
    QVERIFY(&ct.metrologyResult() != nullptr);
    ct.metrologyResult().rmsIa = 4;
    QCOMPARE(ct.metrologyResult().rmsIa, 4.0);
    // Appending to an unused list also compiles and succeeds, yet the held result stays empty.
    ct.burdenAndRatioMeasurements().append(CtBurdenAndRatioMeasurement());
    QVERIFY(ct.castAsCtTestResult().burdenAndRatioMeasurements.isEmpty());

    // A copy starts with fresh stand-by members.
    const GenTestResult copy = ct;
    QCOMPARE(GenTestResult(copy).tolerance(), 0.0);
}

void tst_GenTestResult::servedMembers()
{
    GenTestResult scan{TestSetup::SiteScanSimple};
    scan.metrologyResult().pF = 0.9;
    // The accessor and the field have different names here: the key ends up in
    // meterStationSequenceResultKey.
    scan.meterSiteSequenceResultKey() = 44;
    scan.chanResults().append(SiteScanChanResult());
    QCOMPARE(scan.castAsSiteScanTestResult().metrologyResult.pF, 0.9);
    QCOMPARE(scan.castAsSiteScanTestResult().meterStationSequenceResultKey, qint64(44));
    QCOMPARE(scan.castAsSiteScanTestResult().chanResults.size(), 1);

    GenTestResult vt{TestSetup::VtRatioAndBurden};
    vt.phase() = 1;
    // Not used by this test type, so the held result keeps its default of 1 even though the VT
    // class has the field.
    vt.accClassMultiplier() = 3;
    QCOMPARE(vt.castAsVtTestResult().phase, quint8(1));
    QCOMPARE(vt.castAsVtTestResult().accClassMultiplier, 1.0);

    GenTestResult demand{TestSetup::MeterDemand};
    demand.intervalMeasured() = 5;
    demand.recordKey() = 8;
    demand.testError() = QStringLiteral("x");
    QCOMPARE(demand.castAsMeterTestResult().intervalMeasured, 5.0);
    QCOMPARE(demand.castAsMeterTestResult().recordKey, qint64(8));
    QCOMPARE(demand.castAsMeterTestResult().testError, QStringLiteral("x"));

    GenTestResult demag{TestSetup::CtDemagnetization};
    demag.measuredCurrent() = {1, 2};
    QCOMPARE(demag.castAsCtTestResult().measuredCurrent.size(), 2);
}

void tst_GenTestResult::predicates()
{
    const GenTestResult burden{TestSetup::CtBurden};
    QVERIFY(!burden.includeRatios());
    QVERIFY(burden.includeBurdens());
    QVERIFY(burden.isCtBurdenAndOrRatioTestResult());
    const GenTestResult both{TestSetup::CtRatioAndBurden};
    QVERIFY(both.includeRatios() && both.includeBurdens());
    const GenTestResult admittance{TestSetup::CtAdmittance};
    QVERIFY(!admittance.includeRatios() && !admittance.includeBurdens());
    for (int type = 0; type <= 16; ++type) {
        const GenTestResult wrapped{TestSetup::TestType(type)};
        // True for 0, 2 to 5, 15 and 16, false for 1 and 6 to 14. These are enum values, so
        // reordering the enum means revising this line.
        const bool expected = (type >= 0 && type <= 5 && type != 1) || type == 15 || type == 16;
        QCOMPARE(wrapped.hasMetrologyResults(), expected);
    }
}

void tst_GenTestResult::equality()
{
    GenTestResult a{TestSetup::VtVerification};
    GenTestResult b{TestSetup::VtVerification};
    QVERIFY(a == b);
    // The cast returns a reference to the held result, so this changes b itself.
    b.castAsVtTestResult().nameplateRatioPrimary = 7200;
    QVERIFY(a != b);
    QVERIFY(GenTestResult(TestSetup::CtVerification) == GenTestResult(TestSetup::CtVerification));
    QVERIFY(GenTestResult(TestSetup::CtVerification) != GenTestResult(TestSetup::VtVerification));
    // Same type, other class: never equal.
    CtTestResult wrongClass;
    // The wrapper keeps the class of the object it is given, even when testType belongs to
    // another. Comparing types alone would then lead to comparing a CT result with a meter result.
    wrongClass.testType = TestSetup::MeterDrive;
    QVERIFY(GenTestResult(wrongClass) != GenTestResult());
}

void tst_GenTestResult::copyAndMove()
{
    GenTestResult source(readings());
    GenTestResult target(std::move(source));
    QCOMPARE(target.castAsMeterTestResult().kW, 3.2);
    // After the move nothing is read from source until it is given a new value here, this time of
    // another class.
    source = GenTestResult(TestSetup::CtRatio);
    QVERIFY(source.isCtRatioTestResult());

    GenTestResult assigned;
    assigned = target;
    QVERIFY(assigned == target);
    // Self-assignment must leave the content intact, so the old result may not be given up before
    // it has been copied.
    assigned = assigned;
    QVERIFY(assigned == target);
    // The target held a meter result and now has to take over a CT result, class included.
    assigned = std::move(source);
    QVERIFY(assigned.isCtRatioTestResult());
}

ORVANE_TEST_GUILESS_MAIN(tst_GenTestResult)
#include "tst_GenTestResult.moc"
