/*
 * Checks GeneratorSetupRules on a small bench: which setups are refused, how names and multiples
 * become amps, when a current mode is inverted, and how power becomes pulse time. RulesRig owns
 * the state the rules read, and tests change it after construction, so the rules must see it live.
 * Many expected numbers follow from its one meter, with test amps of 30 and class 20. Table tests
 * that need a rig build a new one for each row, so no row depends on another.
 */
#include "workers/GeneratorSetupRules.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
// A form 9S bench with one meter of class 20, 30 A test amps.
struct RulesRig
{
    // The class limits what verifyWfgSetup() allows, and the test amps scale negative currents in
    // updateWfgSetup(). No socket states are set, which firstEmptySocket() relies on.
    RulesRig()
    {
        status.meterForm = 9;
        Meter meter(9);
        meter.meterTA = 30;
        meter.meterClass = 20;
        meter.meterVoltage = 120;
        status.meterInfos = {meter};
        config.synthType = PazzikConfig::ThreePhaseUnit;
    }
    PazzikStatus status;
    PazzikConfig config;
    WfgCalibration cal;
    GeneratorSetupRules rules{status, config, cal, nullptr};
};

const Service& wye()
{
    return Service::service_4_Wire_Wye();
}
}

// The generator's setup rules of the meter test board, on the core's copies.
class tst_GeneratorSetupRules : public QObject
{
    Q_OBJECT

private slots:
    void verify_data();
    void verify();
    void advancedCurrents_data();
    void advancedCurrents();
    void advancedNamedByItsLoadPoint();
    void invertedCurrents_data();
    void invertedCurrents();
    void demandUnits_data();
    void demandUnits();
    void firstEmptySocket_data();
    void firstEmptySocket();
    void secondsPerPulse();
};

// First failure wins: the service's names, "CL", B and C elements on a
// single-phase unit, then the meter class once the generator is calibrated.
void tst_GeneratorSetupRules::verify_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("serviceListsCl");
    QTest::addColumn<int>("synthType");
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<double>("ia");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const int three = PazzikConfig::ThreePhaseUnit;
    const int single = PazzikConfig::SinglePhaseUnit;
    QTest::newRow("unknown name") << "XX" << true << three << false << 2.0 << int(ERR_BAD_DATA)
                                  << "Unknonwn wfgSetupName";
    // The same name fails in two ways: a service that does not list "CL" refuses it as unknown,
    // and one that lists it goes on to the next check, which refuses it for the device.
    QTest::newRow("CL not listed") << "CL" << false << three << false << 2.0 << int(ERR_BAD_DATA)
                                   << "Unknonwn wfgSetupName";
    QTest::newRow("CL listed") << "CL" << true << three << false << 2.0 << int(ERR_BAD_DATA)
                               << "Setup name CL is invalid for this device";
    QTest::newRow("ADV passes") << "ADV" << true << three << false << 2.0 << 0 << "";
    QTest::newRow("class 20 uncalibrated: 40 A") << "ADV" << true << three << false << 40.0 << 0 << "";
    // The class allows ten percent on top: 20 A x 1.1 = 22 A still passes, and 22.01 A is refused.
    // Without calibration the class is not applied, so 40 A passes in the row above.
    QTest::newRow("class 20: 22 A") << "ADV" << true << three << true << 22.0 << 0 << "";
    QTest::newRow("class 20: 22.01 A") << "ADV" << true << three << true << 22.01 << int(ERR_CURRENT_METER_CLASS)
                                       << "This meter class can not exceed the given amps";
    // Passes on a single-phase unit because verify() sets just Va and Ia, leaving the B and C
    // elements at zero.
    QTest::newRow("ADV on a single-phase unit") << "ADV" << true << single << false << 2.0 << 0 << "";
}

void tst_GeneratorSetupRules::verify()
{
    QFETCH(QString, name);
    QFETCH(bool, serviceListsCl);
    QFETCH(int, synthType);
    QFETCH(bool, calibrated);
    QFETCH(double, ia);
    QFETCH(int, code);
    QFETCH(QString, text);
    RulesRig rig;
    // The type travels through the table as an int, which QFETCH handles without registering the
    // enum.
    rig.config.synthType = PazzikConfig::PZ_SYNTHESIZER_TYPES(synthType);
    // Set after rules was constructed; it takes effect because rules reads cal at the time of the
    // call.
    rig.cal.calibrated = calibrated;
    // Every service of the table lists "CL"; the empty one lists nothing.
    const Service service = serviceListsCl ? wye() : Service();
    WfgSetup setup;
    setup.rmsVa = 120;
    setup.rmsIa = ia;
    const ErrorCodeString result = rig.rules.verifyWfgSetup(name, setup, service);
    QCOMPARE(result.errorString, text);
    QCOMPARE(result.errorCode, code);
}

// A negative current is a multiple of the meter's test amps (30 A).
void tst_GeneratorSetupRules::advancedCurrents_data()
{
    QTest::addColumn<double>("ia");
    QTest::addColumn<double>("amps");
    // -0.5 x 30 A = 15 A, and -1 gives the full 30 A. A positive value such as 2.5 is already in
    // amps and stays as it is.
    QTest::newRow("-0.5: half") << -0.5 << 15.0;
    QTest::newRow("-1: test amps") << -1.0 << 30.0;
    QTest::newRow("2.5 A as given") << 2.5 << 2.5;
}

void tst_GeneratorSetupRules::advancedCurrents()
{
    QFETCH(double, ia);
    QFETCH(double, amps);
    RulesRig rig;
    QString name = QStringLiteral("ADV");
    WfgSetup setup;
    // 121 V differs from the meter's 120 V, and the name has to remain "ADV", unlike in
    // advancedNamedByItsLoadPoint().
    setup.rmsVa = 121;
    setup.rmsIa = ia;
    setup.phaseIb = 33; // off: its phase goes
    // Name and setup are both updated in place, so the checks below read the caller's own
    // variables.
    rig.rules.updateWfgSetup(name, setup, wye());
    QCOMPARE(setup.rmsIa, amps);
    QCOMPARE(setup.phaseIb, 0.0);
    QCOMPARE(name, QStringLiteral("ADV"));
}

void tst_GeneratorSetupRules::advancedNamedByItsLoadPoint()
{
    RulesRig rig;
    QString name = QStringLiteral("FL");
    WfgSetup fullLoad;
    // Fills the empty setup with the values of "FL" for this meter and service.
    rig.rules.updateWfgSetup(name, fullLoad, wye());
    // Guards the second half: had nothing been filled in, the match below would prove little.
    QVERIFY(fullLoad.rmsIa > 0);
    QString advanced = QStringLiteral("ADV");
    WfgSetup same = fullLoad;
    // The same values handed in as "ADV" are recognised as a load point, and the name is rewritten
    // to "FL".
    rig.rules.updateWfgSetup(advanced, same, wye());
    QCOMPARE(advanced, QStringLiteral("FL"));
}

void tst_GeneratorSetupRules::invertedCurrents_data()
{
    QTest::addColumn<QVector<double>>("rms");
    QTest::addColumn<QVector<double>>("phase");
    QTest::addColumn<int>("modeB");
    QTest::addColumn<int>("modeC");
    // A phase is inverted, shown as 4, when its current lies 120 degrees or more from the
    // reference.
    QTest::newRow("Ib at 180") << QVector<double>{1, 1, 1} << QVector<double>{0, 180, 0} << 4 << 0;
    // With Ia off the reference moves to Ib at 90 degrees. Ic at 210 is 210 - 90 = 120 away and is
    // inverted, and Ib is measured against itself and stays normal.
    QTest::newRow("Ia off: Ib the reference") << QVector<double>{0, 1, 1} << QVector<double>{0, 90, 210} << 0 << 4;
    QTest::newRow("120 degrees counts") << QVector<double>{1, 1, 0} << QVector<double>{0, 120, 77} << 4 << 0;
    QTest::newRow("all in phase") << QVector<double>{1, 1, 1} << QVector<double>{10, 10, 10} << 0 << 0;
}

void tst_GeneratorSetupRules::invertedCurrents()
{
    QFETCH(QVector<double>, rms);
    QFETCH(QVector<double>, phase);
    QFETCH(int, modeB);
    QFETCH(int, modeC);
    RulesRig rig;
    WfgSetup setup;
    for (int i = 0; i < 3; ++i) {
        // Channels 3 to 5 are the currents Ia, Ib and Ic.
        setup.chan(3 + i).rms = rms.at(i);
        setup.chan(3 + i).phase = phase.at(i);
    }
    // All three start as normal, so a 4 in the result must come from the call.
    currentModeFlags modes(currentNormal, currentNormal, currentNormal);
    rig.rules.invertCurrentModeBasedOnPhase(setup, modes);
    // Phase A stays normal in each row, being either the reference or off.
    QCOMPARE(int(modes.modeA), 0);
    QCOMPARE(int(modes.modeB), modeB);
    QCOMPARE(int(modes.modeC), modeC);
}

void tst_GeneratorSetupRules::demandUnits_data()
{
    QTest::addColumn<int>("measure");
    QTest::addColumn<QString>("unit");
    // Demand is a rate, so an energy measure maps to its power unit: Wh gives kW, not kWh. An
    // unknown measure gives an empty string instead of a guess.
    QTest::newRow("Wh") << int(TestSetup::Wh) << "kW (kilo Watt)";
    QTest::newRow("VARh") << int(TestSetup::VARh) << "kVAR (kilo Volt-Amps-Reactive)";
    QTest::newRow("VAh") << int(TestSetup::VAh) << "kVA (kilo Volt-Amps)";
    QTest::newRow("unknown") << int(TestSetup::MeasureTypeUnknown) << "";
}

void tst_GeneratorSetupRules::demandUnits()
{
    QFETCH(int, measure);
    QFETCH(QString, unit);
    QCOMPARE(GeneratorSetupRules::getUnitString(TestSetup::MeasureType(measure), TestSetup::MeterDemand), unit);
}

void tst_GeneratorSetupRules::firstEmptySocket_data()
{
    QTest::addColumn<QVector<int>>("sockets");
    QTest::addColumn<int>("first");
    // The result counts from 1: in {1, 0, 0} the first empty socket has index 1, so 2 is expected.
    // 0 means that no socket is empty, which includes a bench without sockets.
    QTest::newRow("second empty") << QVector<int>{1, 0, 0} << 2;
    QTest::newRow("bypass and meters") << QVector<int>{2, 1, 1} << 0;
    QTest::newRow("no sockets") << QVector<int>{} << 0;
}

void tst_GeneratorSetupRules::firstEmptySocket()
{
    QFETCH(QVector<int>, sockets);
    QFETCH(int, first);
    RulesRig rig;
    for (int socket : sockets)
        rig.status.socketMeterStatus.append(MeterConnStatus(socket));
    QCOMPARE(rig.rules.getNumFirstUnpopulatedSocket(), first);
}

// 9S at 120 V and 30 A in phase on all three elements: 10.8 kW, so a Kt of
// 1.8 Wh is 0.6 s a pulse; with no current the pulse never comes.
void tst_GeneratorSetupRules::secondsPerPulse()
{
    RulesRig rig;
    WfgSetup setup;
    setup.rmsVa = setup.rmsVb = setup.rmsVc = 120;
    setup.phaseVb = 240;
    setup.phaseVc = 120;
    setup.rmsIa = setup.rmsIb = setup.rmsIc = 30;
    // Equal angles for voltage and current in each phase make the power purely active: 3 x 120 V x
    // 30 A = 10800 W, with the reactive sum at zero.
    setup.phaseIb = 240;
    setup.phaseIc = 120;
    // Compared within a tolerance because the angles go through floating-point trigonometry, which
    // need not give exact values.
    QVERIFY(qAbs(rig.rules.calculateTotalPower(setup, TestSetup::Wh) - 10800.0) < 1e-6);
    QVERIFY(qAbs(rig.rules.calculateTotalPower(setup, TestSetup::VARh)) < 1e-6);
    // 1.8 Wh are 1.8 x 3600 = 6480 Ws, and 6480 / 10800 W = 0.6 s.
    QVERIFY(qAbs(rig.rules.calculateSecondsPerPulse(setup, TestSetup::Wh, 1.8) - 0.6) < 1e-9);
    setup.rmsIa = setup.rmsIb = setup.rmsIc = 0;
    // Zero power gives infinity rather than zero or an error, so a caller has to test for it
    // before using the time as a wait.
    QVERIFY(qIsInf(rig.rules.calculateSecondsPerPulse(setup, TestSetup::Wh, 1.8)));
}

ORVANE_TEST_GUILESS_MAIN(tst_GeneratorSetupRules)
#include "tst_GeneratorSetupRules.moc"
