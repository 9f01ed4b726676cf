/*
 * Checks the rules a TestSetup must meet, first by itself and then against the service it is to
 * run on, along with the default tag and description built from it. Three builders give meter,
 * charger simulation and transformer setups that pass as far as possible, so a row can break one
 * rule and expect that rule's message. An empty expected message stands for a setup that is
 * accepted. Where several checks could fail, the order in which they run decides which message
 * appears.
 */
#include "Common/structs/db/TestSetup.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/staticStructs/Service.h"

#include <QRegularExpression>
#include "DbRecordChecks.h"

#include <QTest>

#include <cmath>

namespace {
using DbRecordChecks::changed;
using T = TestSetup;

// Not each message has this prefix. The index and iteration messages go without, and a message
// from the nested waveform setup arrives with its own wording.
const QString RulesPrefix = QStringLiteral("Invalid TestSetup entry - ");
// Comparisons such as less than or greater than are false for NaN, so a rule that just tests for a
// value being too small would let it through. The NaN rows pin that such a value is refused, and
// with which message.
const double notANumber = std::nan("");

// A tag and a known load name are filled in and the rest stays at defaults, which is enough for an
// accuracy test to pass.
T meter(T::TestType type, const QString& load = QStringLiteral("FL"))
{
    T setup;
    setup.testType = type;
    setup.mtTag = QStringLiteral("tag");
    setup.wfgSetupName = load;
    return setup;
}

// The sign of the current chooses the unit: positive values are amps, negative ones percent of
// load, so -70 means 70%.
T simulation(const QString& name, double current)
{
    T setup;
    setup.testType = T::EvseSimulation;
    setup.evseSimTestName = name;
    setup.evseSimTargetCurrent = current;
    return setup;
}

// Also used with types that ignore both values, to show that odd ones do no harm there.
T transformer(T::TestType type, const QString& burden, double secondary)
{
    T setup;
    setup.testType = type;
    setup.xfrmTargetBurden = burden;
    setup.xfrmTargetSec = secondary;
    return setup;
}

}

class tst_TestSetupRules : public QObject
{
    Q_OBJECT

private slots:
    void isValid_data();
    void isValid();
    void keyChecks();
    void basedOnService_data();
    void basedOnService();
    void defaultTag_data();
    void defaultTag();
    void description_data();
    void description();
};

void tst_TestSetupRules::isValid_data()
{
    QTest::addColumn<T>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown type") << T() << RulesPrefix + "Unsupported testType!";
    QTest::newRow("negative index") << changed(meter(T::MeterAccuracy), [](T& s) { s.testIndex = -1; })
                                    << "Index cannot be negative";
    QTest::newRow("no iterations") << changed(meter(T::MeterAccuracy), [](T& s) { s.testIterations = 0; })
                                   << "Iterations must be 1 or more";

    // Display readings need a tag but no load point, so an empty load name is accepted.
    QTest::newRow("readings need a tag") << meter(T::MeterReadings, QString()) << QString();
    QTest::newRow("readings without tag") << changed(meter(T::MeterReadings), [](T& s) { s.mtTag.clear(); })
                                          << RulesPrefix + "mtTag should not be empty!";
    // The lower-case load name and the three values set here would each be refused for an accuracy
    // test, yet readings skip those checks.
    QTest::newRow("readings ignore the rest") << changed(meter(T::MeterReadings, QStringLiteral("fl")), [](T& s) {
        s.mtWeight = -1;
        s.mtTolerance = 0;
        s.mtMeasureType = T::MeasureTypeUnknown;
    }) << QString();
    QTest::newRow("negative weight") << changed(meter(T::MeterAccuracy), [](T& s) { s.mtWeight = -0.1; })
                                     << RulesPrefix + "mtWeight should not be negative!";
    QTest::newRow("weight not a number") << changed(meter(T::MeterAccuracy), [](T& s) { s.mtWeight = notANumber; })
                                         << RulesPrefix + "mtWeight should not be negative!";
    // The tolerance is either exactly -1 or at least 0.01; the values between those two are
    // refused.
    const QString tolerance = RulesPrefix + "mtTolerance should be at least 0.01 or equal to -1!";
    for (double value : {-1.0, 0.01})
        QTest::addRow("tolerance %g", value) << changed(meter(T::MeterAccuracy), [=](T& s) { s.mtTolerance = value; })
                                             << QString();
    // 0.009 sits just under the limit, while 0 and -0.5 lie in the gap above -1. The value becomes
    // part of the row name to keep the rows apart.
    for (double value : {0.009, 0.0, -0.5, notANumber})
        QTest::addRow("tolerance %g", value) << changed(meter(T::MeterAccuracy), [=](T& s) { s.mtTolerance = value; })
                                             << tolerance;
    // "wh" is not matched because of its case and gives the unknown type, whose number -1 ends up
    // in the message.
    QTest::newRow("measure type read from wh")
        << changed(meter(T::MeterAccuracy), [](T& s) { s.mtMeasureType = T::toMeasureType(QStringLiteral("wh")); })
        << RulesPrefix + "Unsupported mtMeasureType!: -1";
    QTest::newRow("no load point") << meter(T::MeterAccuracy, QString()) << RulesPrefix + "wfgSetupName must not be blank";
    // Load names are matched with their case, and a wrong name gets a different message from an
    // empty one.
    QTest::newRow("load point in lower case") << meter(T::MeterAccuracy, QStringLiteral("fl"))
                                              << RulesPrefix + "wfgSetup is not a valid waveform setup name";
    // With "ADV" the nested waveform setup is checked as well. A sampled waveform without a name
    // fails there, and that message is passed on without the TestSetup prefix.
    QTest::newRow("advance setup checked")
        << changed(meter(T::MeterAccuracy, QStringLiteral("ADV")), [](T& s) {
               s.wfgSetup.waveformIa.waveformDataType = SynthWaveform::Wave;
           })
        << "Invalid SynthWaveform entry - waveformName should not be empty";
    QTest::newRow("no pulses") << changed(meter(T::MeterAccuracy), [](T& s) { s.mtTargetPulses = 0; })
                               << RulesPrefix + "mtTargetPulses should be at least 1!";
    QTest::newRow("short drive") << changed(meter(T::MeterDrive), [](T& s) { s.mtTargetSeconds = 0.5; })
                                 << RulesPrefix + "mtTargetSeconds should be at least 1!";
    QTest::newRow("register seconds NaN") << changed(meter(T::MeterTimedRegister), [](T& s) { s.mtTargetSeconds = notANumber; })
                                          << RulesPrefix + "mtTargetSeconds should be at least 1!";
    // Energy just has to be above 0, while pulses and seconds need at least 1.
    QTest::newRow("no energy") << changed(meter(T::MeterEnergyDelivery), [](T& s) { s.mtTargetEnergyDeliver = 0; })
                               << RulesPrefix + "mtTargerEnergyDeliver should be greater than 0!";
    QTest::newRow("energy NaN") << changed(meter(T::MeterEnergyDelivery), [](T& s) { s.mtTargetEnergyDeliver = notANumber; })
                                << RulesPrefix + "mtTargerEnergyDeliver should be greater than 0!";
    QTest::newRow("short interval") << changed(meter(T::MeterDemand), [](T& s) { s.mtTargetIntervalSeconds = 0; })
                                    << RulesPrefix + "mtTargetIntervalSeconds should be at least 1!";
    QTest::newRow("short subinterval") << changed(meter(T::MeterDemand), [](T& s) { s.mtTargetSubIntervalSeconds = 0; })
                                       << RulesPrefix + "mtTargetSubIntervalSeconds should be at least 1!";

    const QString burden = RulesPrefix + "Invalid XFRM target burden!";
    const QString secondary = RulesPrefix + "Invalid XFRM target secondary!";
    QTest::newRow("admittance defaults") << transformer(T::CtAdmittance, QString(), -1) << QString();
    // 20 is the highest secondary accepted for a CT and -4, in the next row, the lowest. The rows
    // with 20.5 and -4.5 fall just outside.
    QTest::newRow("external burden") << transformer(T::CtRatioAndBurden, QStringLiteral("EXT"), 20) << QString();
    QTest::newRow("CT burden class") << transformer(T::CtBurden, QStringLiteral("B-0.5"), -4) << QString();
    // Burden names belong to one kind of transformer. "ZZ" is refused for a CT, just as "B-0.5" is
    // refused for a VT further down.
    QTest::newRow("VT burden on CT") << transformer(T::CtRatio, QStringLiteral("ZZ"), 1) << burden;
    QTest::newRow("CT secondary 20.5") << transformer(T::CtDemagnetization, QString(), 20.5) << secondary;
    QTest::newRow("CT secondary -4.5") << transformer(T::CtRatio, QString(), -4.5) << secondary;
    QTest::newRow("CT secondary NaN") << transformer(T::CtRatio, QString(), notANumber) << secondary;
    // Verification tests check neither the burden name nor the secondary, so values that a ratio
    // test would refuse pass here.
    QTest::newRow("CT verification free") << transformer(T::CtVerification, QStringLiteral("x"), 99) << QString();
    // The VT range is wider: 132 and -1.1 are accepted, 132.5 and -1.2 are not.
    QTest::newRow("VT bounds") << transformer(T::VtRatioAndBurden, QStringLiteral("W"), 132) << QString();
    QTest::newRow("VT low bound") << transformer(T::VtRatioAndBurden, QString(), -1.1) << QString();
    QTest::newRow("VT 132.5") << transformer(T::VtRatioAndBurden, QString(), 132.5) << secondary;
    QTest::newRow("VT -1.2") << transformer(T::VtRatioAndBurden, QString(), -1.2) << secondary;
    QTest::newRow("CT class on VT") << transformer(T::VtRatioAndBurden, QStringLiteral("B-0.5"), 1) << burden;
    QTest::newRow("site scan") << transformer(T::SiteScanPlus, QStringLiteral("x"), 99) << QString();

    QTest::newRow("default simulation") << simulation(QStringLiteral("NL"), 0) << QString();
    // Tolerance, time and energy may not be negative for a simulation, whichever load name it has.
    QTest::newRow("negative tolerance") << changed(simulation(QStringLiteral("NL"), 0), [](T& s) { s.evseTolerance = -1; })
                                        << RulesPrefix + "Invalid tolerance!";
    QTest::newRow("negative seconds") << changed(simulation(QStringLiteral("NL"), 0), [](T& s) { s.evseSimTargetSeconds = -1; })
                                      << RulesPrefix + "evseSimTargetSeconds should not be less than 0!";
    QTest::newRow("observation negative energy")
        << changed(T(), [](T& s) {
               // An observation test shares the energy rule with simulations, although it has no
               // load name or current to check.
               s.testType = T::EvseManInTheMiddle;
               s.evseSimTargetEnergy = -1;
           })
        << RulesPrefix + "evseSimTargetEnergy should not be less than 0!";
    QTest::newRow("observation energy NaN")
        << changed(T(), [](T& s) {
               s.testType = T::EvseManInTheMiddle;
               s.evseSimTargetEnergy = notANumber;
           })
        << RulesPrefix + "evseSimTargetEnergy should not be less than 0!";
    // A negative tolerance is fine here, in line with equality, which ignores the tolerance for
    // this type.
    QTest::newRow("pub14 negative tolerance") << changed(T(), [](T& s) {
        s.testType = T::EvsePub14;
        s.evseTolerance = -1;
    }) << QString();
    // NL stands for a test with no current, so exactly 0 is required and NaN is refused too.
    QTest::newRow("NL with amps") << simulation(QStringLiteral("NL"), 1) << RulesPrefix + "A NL test must have 0 amps!";
    QTest::newRow("NL with NaN amps") << simulation(QStringLiteral("NL"), notANumber) << RulesPrefix + "A NL test must have 0 amps!";
    // Zero seconds pass the general rule, which refuses just negative times, but an NL test needs
    // a time above that.
    QTest::newRow("NL without time") << changed(simulation(QStringLiteral("NL"), 0), [](T& s) { s.evseSimTargetSeconds = 0; })
                                     << RulesPrefix + "A NL test cannot have 0 seconds!";
    // The current rules look for the exact name, so "nl" with 7 amps matches none of them and
    // passes.
    QTest::newRow("nl gets no rule") << simulation(QStringLiteral("nl"), 7) << QString();
    // SL takes amps, and both limits, 0.5 and 3, are allowed.
    QTest::newRow("SL 0.5") << simulation(QStringLiteral("SL"), 0.5) << QString();
    QTest::newRow("SL 3") << simulation(QStringLiteral("SL"), 3) << QString();
    QTest::newRow("SL 0.49") << simulation(QStringLiteral("SL"), 0.49) << RulesPrefix + "A SL test must be between 0.5 and 3 Amps!";
    QTest::newRow("SL 3.01") << simulation(QStringLiteral("SL"), 3.01) << RulesPrefix + "A SL test must be between 0.5 and 3 Amps!";
    // Values below zero would mean percent and get their own message before the range is looked
    // at. NaN ends up with the same message.
    QTest::newRow("SL -1") << simulation(QStringLiteral("SL"), -1) << RulesPrefix + "A SL test must use absolute amps!";
    QTest::newRow("SL NaN") << simulation(QStringLiteral("SL"), notANumber) << RulesPrefix + "A SL test must use absolute amps!";
    // LL takes percent, written as a negative number, so -5 and -60 are the two ends of 5% to 60%.
    QTest::newRow("LL -5") << simulation(QStringLiteral("LL"), -5) << QString();
    QTest::newRow("LL -60") << simulation(QStringLiteral("LL"), -60) << QString();
    // Zero is not seen as amps: it gets the percent range message, while 10 is told that it has
    // the wrong unit.
    QTest::newRow("LL 0") << simulation(QStringLiteral("LL"), 0) << RulesPrefix + "A LL test load must be from 5% to 60%!";
    QTest::newRow("LL 10 A") << simulation(QStringLiteral("LL"), 10) << RulesPrefix + "A LL test load should be in percent not in Amps!";
    // FL works like LL with a range of 70% to 100%. At 69% the load is too low, although -69 is
    // the larger number.
    QTest::newRow("FL -70") << simulation(QStringLiteral("FL"), -70) << QString();
    QTest::newRow("FL -100") << simulation(QStringLiteral("FL"), -100) << QString();
    QTest::newRow("FL -69") << simulation(QStringLiteral("FL"), -69) << RulesPrefix + "A FL test load must be from 70% to 100%!";
    QTest::newRow("FL 5 A") << simulation(QStringLiteral("FL"), 5) << RulesPrefix + "A FL test load should be in percent not in Amps!";
    // ADV takes either unit: down to -100 as percent, or 0.5 to 375 as amps. Zero is accepted as
    // well, so the lower amp limit applies just to values above zero.
    for (double value : {0.0, -100.0, 0.5, 375.0})
        QTest::addRow("ADV %g", value) << simulation(QStringLiteral("ADV"), value) << QString();
    QTest::newRow("ADV -100.5") << simulation(QStringLiteral("ADV"), -100.5) << RulesPrefix + "An ADV test load should not be above 100%!";
    QTest::newRow("ADV 0.3") << simulation(QStringLiteral("ADV"), 0.3) << RulesPrefix + "An ADV test load should not be below 0.5A!";
    QTest::newRow("ADV 375.1") << simulation(QStringLiteral("ADV"), 375.1) << RulesPrefix + "Current must be less than or equal to 375A!";
    // NaN is caught by the first ADV rule, which is why it reports a load above 100%.
    QTest::newRow("ADV NaN") << simulation(QStringLiteral("ADV"), notANumber) << RulesPrefix + "An ADV test load should not be above 100%!";
    // Without a name no current rule applies, so even 1000 passes.
    QTest::newRow("no name, no current rule") << simulation(QString(), 1000) << QString();
}

void tst_TestSetupRules::isValid()
{
    QFETCH(T, setup);
    QFETCH(QString, message);
    // The key check is off because the builders leave the keys empty, and a missing key would
    // otherwise hide the message a row is about.
    const ErrorCodeString result = setup.isValid(false);
    DbRecordChecks::compareResult(result, message);
}

void tst_TestSetupRules::keyChecks()
{
    T setup = meter(T::MeterAccuracy);
    // The record key is checked before the sequence key, so the second message appears once the
    // first key is set.
    QCOMPARE(setup.isValid(true).errorString, RulesPrefix + "RecordKey should not be empty!");
    setup.recordKey = 3;
    QCOMPARE(setup.isValid(false).errorCode, qint32(ERR_NONE));
    QCOMPARE(setup.isValid(true).errorString, QStringLiteral("TestSetup sequenceKey is empty!"));
    setup.sequenceKey = 2;
    QCOMPARE(setup.isValid(true).errorCode, qint32(ERR_NONE));

    // The advance setup is checked with the same key setting.
    setup.wfgSetupName = QStringLiteral("ADV");
    QCOMPARE(setup.isValid(false).errorCode, qint32(ERR_NONE));
    // The setup's own keys are fine by now, so the message comes from the nested waveform setup,
    // whose record key is still empty. Turning on the key check thus asks for both records to be
    // stored.
    QCOMPARE(setup.isValid(true).errorString, QStringLiteral("Invalid WfgSetup entry - RecordKey should not be empty!"));
}

void tst_TestSetupRules::basedOnService_data()
{
    QTest::addColumn<T>("setup");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("message");
    QTest::newRow("full load on wye") << meter(T::MeterAccuracy) << "4-Wire, Wye" << QString();
    // The service has to be written exactly as in the known names; leaving out the hyphen and the
    // comma makes it unknown.
    QTest::newRow("unknown service") << meter(T::MeterAccuracy) << "4 Wire Wye" << RulesPrefix + "Unsupported service";
    // A load name can be valid in general and still not fit a service. "BFL" is one of the 21
    // known names, but this service does not offer it.
    QTest::newRow("element B on 17-name service") << meter(T::MeterAccuracy, QStringLiteral("BFL")) << "3-Wire, 1 Ph"
                                                  << RulesPrefix + "Waveform setup name is invalid: BFL against its service!";
    QTest::newRow("advance on universal") << meter(T::MeterAccuracy, QStringLiteral("ADV")) << "Universal"
                                          << RulesPrefix + "Waveform setup name is invalid: ADV against its service!";
    // CL is allowed by the service itself, since the clock demand row below passes with it. It is
    // the energy test that refuses it.
    QTest::newRow("energy on CL") << meter(T::MeterEnergyDelivery, QStringLiteral("CL")) << "4-Wire, Wye"
                                  << RulesPrefix + "Energy delivery tests cannot use a CL as load type";
    QTest::newRow("interval demand on CL") << meter(T::MeterDemand, QStringLiteral("CL")) << "4-Wire, Wye"
                                           << RulesPrefix + "Demand tests with interval/subinterval parameters cannot use a CL as load type";
    // Once the demand test follows the clock, the rule about interval parameters no longer applies
    // and CL is accepted.
    QTest::newRow("clock demand on CL") << changed(meter(T::MeterDemand, QStringLiteral("CL")), [](T& s) {
        s.mtSyncToClock = true;
    }) << "4-Wire, Wye" << QString();
    QTest::newRow("register on CL") << meter(T::MeterTimedRegister, QStringLiteral("CL")) << "4-Wire, Wye"
                                    << RulesPrefix + "Timed register tests cannot use a CL as load type";
    // The name "ADV" is accepted for this service, so the check goes on to the voltages. The 120
    // in rmsVb needs a channel the service does not have, and the message comes without the
    // prefix.
    QTest::newRow("advance setup against service")
        << changed(meter(T::MeterAccuracy, QStringLiteral("ADV")), [](T& s) { s.wfgSetup.rmsVb = 120; })
        << "2-Wire, 1 Ph" << "Channel 1 is not available in this service";
    // Readings do not depend on the service, so neither an unknown load name nor an unknown
    // service matters. The CT row below shows the same with an empty service.
    QTest::newRow("readings anywhere") << meter(T::MeterReadings, QStringLiteral("zz")) << "nothing" << QString();
    QTest::newRow("CT anywhere") << transformer(T::CtRatio, QString(), 1) << "" << QString();
    // Charger tests are held against "AC" and "DC" instead of the meter services. LL may run on
    // DC, but NL and SL may not.
    QTest::newRow("LL on DC") << simulation(QStringLiteral("LL"), -10) << "DC" << QString();
    QTest::newRow("NL on DC") << simulation(QStringLiteral("NL"), 0) << "DC" << "NL, SL & Diode are not allowed in DC mode";
    QTest::newRow("SL on DC") << simulation(QStringLiteral("SL"), 1) << "DC" << "NL, SL & Diode are not allowed in DC mode";
    const T diode = changed(T(), [](T& s) { s.testType = T::EvseDiode; });
    QTest::newRow("diode on AC") << diode << "AC" << QString();
    QTest::newRow("diode on DC") << diode << "DC" << "NL, SL & Diode are not allowed in DC mode";
    // These names are matched with their case too, so "ac" is not a known service.
    QTest::newRow("charger test on ac") << diode << "ac" << RulesPrefix + "Unsupported service";
}

void tst_TestSetupRules::basedOnService()
{
    QFETCH(T, setup);
    QFETCH(QString, service);
    QFETCH(QString, message);
    // This check does not look at the record keys, which are empty in the rows above.
    const ErrorCodeString result = setup.isValidBasedOnService(service);
    DbRecordChecks::compareResult(result, message);
}

void tst_TestSetupRules::defaultTag_data()
{
    QTest::addColumn<T>("setup");
    QTest::addColumn<QString>("tag");
    // A meter tag is the load name, a space and a short code for the test, here "FL" and "ACC".
    QTest::newRow("full load accuracy") << meter(T::MeterAccuracy) << "FL ACC";
    // The space stays when the load name is empty, so the tag starts with a blank.
    QTest::newRow("no load point") << meter(T::MeterAccuracy, QString()) << " ACC";
    QTest::newRow("demand") << meter(T::MeterDemand, QStringLiteral("PFL")) << "PFL DMND";
    QTest::newRow("energy") << meter(T::MeterEnergyDelivery, QStringLiteral("LL")) << "LL EDEL";
    // Readings leave the load name out, although the builder sets "FL".
    QTest::newRow("readings") << meter(T::MeterReadings) << "MTRRDNG";
    QTest::newRow("ratio with burden") << transformer(T::CtRatioAndBurden, QString(), 1) << "RwB";
    QTest::newRow("VT verification") << transformer(T::VtVerification, QString(), 1) << "VTVRFY";
    QTest::newRow("site scan plus") << transformer(T::SiteScanPlus, QString(), 1) << "SSCANPLUS";
    // Types without a code give an empty tag, which a caller has to expect.
    QTest::newRow("VT ratio has none") << transformer(T::VtRatioAndBurden, QString(), 1) << "";
    QTest::newRow("charger test has none") << simulation(QStringLiteral("NL"), 0) << "";
}

void tst_TestSetupRules::defaultTag()
{
    QFETCH(T, setup);
    QFETCH(QString, tag);
    QCOMPARE(setup.getDefaultTag(), tag);
}

void tst_TestSetupRules::description_data()
{
    QTest::addColumn<T>("setup");
    QTest::addColumn<QString>("description");
    // A meter description puts together the words for the load, the measure type in brackets and
    // the words for the test. The bracket shows WH, VAR or VA.
    QTest::newRow("full load accuracy") << meter(T::MeterAccuracy) << "FULL LOAD (WH) METER ACCURACY TEST";
    QTest::newRow("customer demand VAR")
        << changed(meter(T::MeterDemand, QStringLiteral("CL")), [](T& s) { s.mtMeasureType = T::VARh; })
        << "CUSTOMER LOAD (VAR) METER DEMAND TEST";
    QTest::newRow("element C") << changed(meter(T::MeterTimeRun, QStringLiteral("CPFL")), [](T& s) { s.mtMeasureType = T::VAh; })
                               << "ELEM C 0.5 POWER FACTOR LL (VA) METER TIMED RUN TEST";
    // A measure type of 7 has no mark, so nothing stands between the two spaces and they meet as a
    // double space in the text.
    QTest::newRow("measure type without mark")
        << changed(meter(T::MeterDrive), [](T& s) { s.mtMeasureType = T::MeasureType(7); }) << "FULL LOAD  METER DRIVE";
    // Readings use neither load nor measure type, so an unknown load name does not empty the text
    // as it does for an accuracy test below.
    QTest::newRow("readings with unknown load") << meter(T::MeterReadings, QStringLiteral("zz")) << "METER DISPLAY READINGS";
    QTest::newRow("CT demag") << transformer(T::CtDemagnetization, QString(), 1) << "CT DEMAG TEST";
    QTest::newRow("site scan") << transformer(T::SiteScanSimple, QString(), 1) << "SITE SCAN SIMPLE";
    QTest::newRow("unknown load point") << meter(T::MeterAccuracy, QStringLiteral("XL")) << "";
    // The unknown measure type empties the whole description, unlike the unnamed value 7 above,
    // which just loses its mark.
    QTest::newRow("unknown measure type")
        << changed(meter(T::MeterAccuracy), [](T& s) { s.mtMeasureType = T::MeasureTypeUnknown; }) << "";
    QTest::newRow("VT ratio has none") << transformer(T::VtRatioAndBurden, QString(), 1) << "";
    QTest::newRow("unknown type has none") << T() << "";
}

void tst_TestSetupRules::description()
{
    QFETCH(T, setup);
    QFETCH(QString, description);
    // The text is compared exactly, so the double space in the row without a mark counts as well.
    QCOMPARE(setup.getDescription(), description);
}

ORVANE_TEST_GUILESS_MAIN(tst_TestSetupRules)
#include "tst_TestSetupRules.moc"
