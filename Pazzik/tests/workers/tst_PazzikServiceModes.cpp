/*
 * Tests how service modes are entered, refused, restarted and finished, at two levels. Some tests
 * build a status and a configuration by hand and call ModuleSupplyModes or WfgCalibrationFit
 * directly, without a core. The others build a ServiceRig, check its ok flag, send a mode request
 * and look at the answer. They then push the core on with measurements, through ticks or feed,
 * before comparing the last broadcast status with the requests gathered in sent. Those
 * measurements come first because an accepted request has only been answered; the tests look for
 * its effects after the core has had results to work with.
 */
#include "helpers/PazzikCoreRig.h"
#include "helpers/TestRegistry.h"

#include "drivers/PazzikSettingsFiles.h"
#include "workers/GeneratorSetupRules.h"
#include "workers/ModuleSupplyModes.h"
#include "workers/WfgCalibrationFit.h"

#include <QTest>

#include <cmath>

using S = PazzikStatus;
using Chan = WfgCalibration::WfgChanCalibration;

namespace serviceModesTest {
// What the core asked of the bus worker and the generator engine, in order.
struct Requests
{
    QVector<currentModeFlags> disconnectModes;
    // Filled together with plcModes by one handler, so equal indexes belong to the same request.
    QVector<qint32> plcVolts;
    QVector<currentModeFlags> plcModes;
    QVector<WfgSetup> powerOns;
    int externalCalModes = 0;
    // Counts just the requests whose start flag is true; one that only changes settings leaves it
    // alone.
    int acquisitionsStarted = 0;
    // The bool is the save flag sent along with the calibration, which tells a trial calibration
    // from one to be stored.
    QVector<std::pair<WfgCalibration, bool>> calibrations;
};

// A core on the seeded bench whose configuration can run disconnect and
// PLC mode, its sockets reported as `sockets` by the modules.
class ServiceRig
{
public:
    // The connected lambdas capture this, so the object has to stay where it was constructed. The
    // constructor cannot report failure itself; a test must check ok before it relies on anything
    // else.
    explicit ServiceRig(const QVector<MeterConnStatus>& sockets = {MTR_INSERTED, MTR_INSERTED, MTR_INSERTED})
    {
        PazzikConfig config = SimPazzikSeed::configuration(rig.scenario);
        // Both capabilities are set before the configuration is saved, and the save comes before
        // the start, so the core is started with them already on disk.
        config.disconnectCapable = true;
        config.plcCapable = true;
        ok = PazzikSettingsFiles::saveConfig(config).errorCode == ERR_NONE;
        rig.seed();
        // The && skips the start when saving failed, and ok then stays false.
        ok = ok && rig.start([&](PazzikCore* core) {
            rig.announceUnit(core);
            // Using rig.receiver as the context object makes Qt run the handler in the receiver's
            // thread, so sent is written there and not in the thread of the emitting core. The
            // same holds for the connections below.
            QObject::connect(core, &PazzikCore::setMcDevicesDisconnectModeReq, &rig.receiver,
                             [this](quint8, const currentModeFlags& m, const eLambda&) { sent.disconnectModes << m; });
            QObject::connect(core, &PazzikCore::setMcDevicesPlcModeReq, &rig.receiver,
                             [this](quint8, qint32 v, const currentModeFlags& m, const eLambda&) {
                                 sent.plcVolts << v;
                                 sent.plcModes << m;
                             });
            QObject::connect(core, &PazzikCore::wfgPowerOnReq, &rig.receiver,
                             [this](const WfgSetup& s, const AmpXfrmState&, bool, bool, bool, bool, const eLambda&) {
                                 sent.powerOns << s;
                             });
            QObject::connect(core, &PazzikCore::metSetAndStartAcquireReq, &rig.receiver,
                             [this](const MetAcquire&, bool start, const eLambda&) {
                                 sent.acquisitionsStarted += start ? 1 : 0;
                             });
            QObject::connect(core, &PazzikCore::setMcDevicesExternalCalModeReq, &rig.receiver,
                             [this](const eLambda&) { ++sent.externalCalModes; });
            QObject::connect(core, &PazzikCore::wfgSetCalibrationReq, &rig.receiver,
                             [this](const WfgCalibration& cal, bool save, const eLambda&) {
                                 sent.calibrations << std::make_pair(cal, save);
                             });
        });
        rig.tick();
        // Module numbers start at 0, while the core's messages count sockets from 1: module 1 is
        // "socket 2". The vector's position decides which module reports which state.
        for (int i = 0; i < sockets.size(); ++i) {
            VrmStatus module(i);
            module.meterConnected = sockets.at(i);
            rig.report([module](PazzikCore* core) { core->newVrmStatus(module); });
        }
    }

    ErrorCodeString disconnect(double current, bool backVoltage)
    {
        // The arguments are captured by value, so the request does not depend on this function's
        // locals. The answer that reaches done is what ask returns.
        return rig.ask([=](PazzikCore* core, const eLambda& done) { core->gotoDisconnectMode(current, backVoltage, done); });
    }
    ErrorCodeString plc(double voltage, double current)
    {
        return rig.ask([=](PazzikCore* core, const eLambda& done) { core->gotoPlcMode(voltage, current, done); });
    }
    PazzikStatus ticks(int count)
    {
        // Each pass measures once and overwrites the status, so the caller gets the last one. With
        // a count of zero it would be a default PazzikStatus, not the core's present state.
        PazzikStatus status;
        for (int i = 0; i < count; ++i)
            status = rig.measure();
        return status;
    }

    // The core and its helpers; tests reach through it for requests that have no wrapper here,
    // such as gotoIdleMode.
    PazzikCoreRig rig;
    Requests sent;
    bool ok = false;
};

// Results of the generator calibration's measurement: every channel at rms,
// Ia at the phase given.
void feed(PazzikCoreRig& rig, double rms, double iaPhase)
{
    MetTdResults td;
    MetFdResults fd;
    // Six channels, indexed as in the calibration: 0 is Va and 3 is Ia. The vectors must be
    // resized before they are indexed.
    td.chanAvg.resize(6);
    fd.chanAvg.resize(6);
    for (int c = 0; c < 6; ++c)
        td.chanAvg[c].acRms = rms;
    fd.chanAvg[3].phase = iaPhase;
    // The lambda holds its own copy of td, because a queued call runs after this statement has
    // returned. Events posted to one object at the same priority are delivered in order, so the
    // core sees the rms values before the phases that follow.
    QMetaObject::invokeMethod(rig.core, [c = rig.core, td] { c->newTdMeasurement(td); }, Qt::QueuedConnection);
    // Read before the second result is posted; read afterwards, it could already include the
    // broadcast being waited for, and the wait would run into its timeout.
    const int before = rig.statuses.size();
    QMetaObject::invokeMethod(rig.core, [c = rig.core, fd] { c->newFdMeasurement(fd); }, Qt::QueuedConnection);
    // A timeout only prints a warning. The test goes on and fails at its own comparisons, with
    // this line in the log as the hint.
    if (!QTest::qWaitFor([&] { return rig.statuses.size() > before; }, 10000))
        qWarning() << "no broadcast after a result";
}
} // namespace serviceModesTest
using namespace serviceModesTest;

// Disconnect, PLC and the two calibration modes as the window asks for
// them, on a core whose bus and generator workers are left out: each
// request is answered at once, and what the core sent is recorded.
class tst_PazzikServiceModes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot whose name ends in _data first, to fill the table for the slot of the
    // same name. QFETCH finds a column by its name, so the strings in addColumn must match the
    // variable names.
    void disconnectCurrentModes_data();
    void disconnectCurrentModes();
    void disconnectEntry_data();
    void disconnectEntry();
    void disconnectRunsModulesThenGenerator();
    void plcVoltageFixedWhileRunning();
    void plcSinglePhaseDrivesIaOnly();
    void phaseCorrection_data();
    void phaseCorrection();
    void unmeasuredOutputFailsTheFit_data();
    void unmeasuredOutputFailsTheFit();
    void seriesParallelEmptyCalibration();
    void wfgCalibrationRefusesMeters();
    void wfgCalibrationMeasuresOnTheSeventyFifthResult_data();
    void wfgCalibrationMeasuresOnTheSeventyFifthResult();
    void externalCalibrationDespiteMetrologyError();
};

void tst_PazzikServiceModes::disconnectCurrentModes_data()
{
    QTest::addColumn<int>("synth");
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("backVoltage");
    // Expected flags for A, B and C in that order. In the rows A is 0 with back voltage and 1
    // without, and B is 1. A driven C repeats A on a three-phase unit and is A plus 4 on a
    // series-parallel one, so 0 gives 4 and 1 gives 5. An undriven C is 1.
    QTest::addColumn<QVector<int>>("modes");
    QTest::addColumn<bool>("drivesC");
    QTest::newRow("3-phase form 2 with back voltage") << 3 << 2 << true << QVector<int>{0, 1, 0} << true;
    QTest::newRow("3-phase form 1: Ia alone") << 3 << 1 << true << QVector<int>{0, 1, 1} << false;
    QTest::newRow("3-phase without back voltage") << 3 << 2 << false << QVector<int>{1, 1, 1} << true;
    QTest::newRow("series-parallel form 2 with back voltage: C inverted") << 2 << 2 << true << QVector<int>{0, 1, 4}
                                                                          << true;
    QTest::newRow("series-parallel form 2 without: C 5") << 2 << 2 << false << QVector<int>{1, 1, 5} << true;
    QTest::newRow("single phase form 2: no C") << 1 << 2 << true << QVector<int>{0, 1, 1} << false;
}

void tst_PazzikServiceModes::disconnectCurrentModes()
{
    QFETCH(int, synth);
    QFETCH(int, form);
    QFETCH(bool, backVoltage);
    QFETCH(QVector<int>, modes);
    QFETCH(bool, drivesC);
    PazzikStatus status;
    status.meterForm = quint8(form);
    status.disconnectModeCurrent = 5;
    status.disconnectModeBackVoltageEnabled = backVoltage;
    PazzikConfig config;
    // The table carries plain integers, so its 1, 2 and 3 depend on the numeric values of the
    // synthesizer enum. Renumbering the enum would silently change what the rows test.
    config.synthType = PazzikConfig::PZ_SYNTHESIZER_TYPES(synth);
    const PazzikFixedConfig fixed;
    const WfgCalibration cal;
    const GeneratorSetupRules rules(status, config, cal, nullptr);
    const ModuleSupplyModes supply(status, config, fixed, rules, {});
    const currentModeFlags iMode = supply.disconnectCurrentModes();
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    QCOMPARE((QVector<int>{iMode.modeA, iMode.modeB, iMode.modeC}), modes);
    const WfgSetup setup = supply.disconnectSetup();
    QCOMPARE(setup.rmsIa, 5.0);
    // Where C is driven, it carries the same 5 A as Ia but at 180 degrees, so the two currents
    // oppose each other. Where it is not, both its rms and its phase must be zero.
    QCOMPARE(setup.rmsIc, drivesC ? 5.0 : 0.0);
    QCOMPARE(setup.phaseIc, drivesC ? 180.0 : 0.0);
    QCOMPARE(setup.rmsVa, 0.0);
}

void tst_PazzikServiceModes::disconnectEntry_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<bool>("backVoltage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Only the combination of a nonzero current and no back voltage is refused. Zero current
    // without back voltage is a valid request, as the next row shows.
    QTest::newRow("current without back voltage") << 5.0 << false << 4
                                                  << "Backvoltage must be enabled to drive current";
    QTest::newRow("no current, voltage only") << 0.0 << false << 0 << "";
    QTest::newRow("current with back voltage") << 5.0 << true << 0 << "";
}

void tst_PazzikServiceModes::disconnectEntry()
{
    QFETCH(double, current);
    QFETCH(bool, backVoltage);
    QFETCH(int, code);
    QFETCH(QString, text);
    ServiceRig rig;
    QVERIFY(rig.ok);
    const ErrorCodeString answer = rig.disconnect(current, backVoltage);
    QCOMPARE(answer.errorString, text);
    QCOMPARE(answer.errorCode, code);
    const PazzikStatus status = rig.rig.measure();
    // A refused request must leave the core idle, not halfway into the mode.
    QCOMPARE(status.operatingMode, code == 0 ? S::PZ_MODE_DISCONNECT : S::PZ_MODE_IDLE);
}

// Modules first, then the generator with the same setup, then the ADCs; a
// second request while it runs starts again at the modules. An empty
// socket is named; another mode running makes the unit busy.
void tst_PazzikServiceModes::disconnectRunsModulesThenGenerator()
{
    ServiceRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(rig.disconnect(5, true).errorCode, 0);
    PazzikStatus status = rig.ticks(4);
    QCOMPARE(rig.sent.disconnectModes.size(), 1);
    // These are the flags of the series-parallel row with back voltage in
    // disconnectCurrentModes_data; the request without it further down gives 1, 1, 5.
    QCOMPARE(rig.sent.disconnectModes.first(), currentModeFlags(0, 1, 4));
    QCOMPARE(rig.sent.powerOns.size(), 1);
    QCOMPARE(rig.sent.powerOns.first().rmsIc, 5.0);
    QCOMPARE(status.activeWfgSetupName, QStringLiteral("ADV"));
    QCOMPARE(status.activeWfgSetup, rig.sent.powerOns.first());

    // Accepted although the mode is running, and with other parameters: disconnect mode can be
    // changed without going idle first. The second entry in disconnectModes proves that the
    // modules were set again.
    QCOMPARE(rig.disconnect(0, false).errorCode, 0);
    rig.ticks(4);
    QCOMPARE(rig.sent.disconnectModes.size(), 2);
    QCOMPARE(rig.sent.disconnectModes.last(), currentModeFlags(1, 1, 5));
    QCOMPARE(rig.plc(120, 1).errorString, QStringLiteral("Device is busy"));

    // Idle first, so that the refusal below comes from the empty socket and not from a mode that
    // is still running.
    QCOMPARE(rig.rig.ask([](PazzikCore* core, const eLambda& done) { core->gotoIdleMode(done); }).errorCode, 0);
    // Nothing but the module number is set, so the module reports its default connection state,
    // which the core treats as an empty socket.
    VrmStatus emptied(1);
    rig.rig.report([emptied](PazzikCore* core) { core->newVrmStatus(emptied); });
    const ErrorCodeString refused = rig.disconnect(0, false);
    QCOMPARE(refused.errorCode, 2);
    QCOMPARE(refused.errorString, QStringLiteral("Enter meter into socket 2"));
}

void tst_PazzikServiceModes::plcVoltageFixedWhileRunning()
{
    ServiceRig rig;
    QVERIFY(rig.ok);
    QCOMPARE(rig.plc(239.9, 10).errorCode, 0);
    rig.ticks(4);
    // The voltage goes to the modules as a whole number and is cut off, not rounded: 239.9 is sent
    // as 239, where rounding would give 240.
    QCOMPARE(rig.sent.plcVolts, QVector<qint32>{239});
    QCOMPARE(rig.plc(120, 10).errorString, QStringLiteral("Cannot change voltage mid test"));

    // A fresh core, since the first one is now held at its own voltage and would refuse 120.
    ServiceRig running;
    QVERIFY(running.ok);
    QCOMPARE(running.plc(120, 10).errorCode, 0);
    running.ticks(4);
    const ErrorCodeString other = running.plc(240, 10);
    QCOMPARE(other.errorCode, 4);
    QCOMPARE(other.errorString, QStringLiteral("Cannot change voltage mid test"));
    // The same voltage with a new current is allowed. It runs the whole sequence again, so 120 is
    // sent to the modules a second time and the generator gets a second power-on, now with 2.5 A.
    QCOMPARE(running.plc(120, 2.5).errorCode, 0);
    const PazzikStatus status = running.ticks(4);
    QCOMPARE(running.sent.plcVolts, (QVector<qint32>{120, 120}));
    QCOMPARE(running.sent.powerOns.size(), 2);
    QCOMPARE(running.sent.powerOns.last().rmsIa, 2.5);
    QCOMPARE(status.plcModeCurrent, 2.5);
    QCOMPARE(status.operatingMode, S::PZ_MODE_PLC);
}

void tst_PazzikServiceModes::plcSinglePhaseDrivesIaOnly()
{
    PazzikStatus status;
    status.activeService = QStringLiteral("2-Wire, 1 Ph");
    status.plcModeCurrent = 7;
    PazzikConfig config;
    config.synthType = PazzikConfig::SinglePhaseUnit;
    const PazzikFixedConfig fixed;
    const WfgCalibration cal;
    const GeneratorSetupRules rules(status, config, cal, nullptr);
    const ModuleSupplyModes supply(status, config, fixed, rules, {});
    const WfgSetup setup = supply.plcSetup();
    QCOMPARE(setup.rmsIa, 7.0);
    QCOMPARE(setup.rmsIb, 0.0);
    QCOMPARE(setup.rmsIc, 0.0);
    // One comparison covers the three voltages: rms values are not negative, so a sum of zero
    // means that each of them is zero.
    QCOMPARE(setup.rmsVa + setup.rmsVb + setup.rmsVc, 0.0);
    // The modes are worked out from the setup passed in, so it has to be the one plcSetup
    // produced. With Ib and Ic at zero, A is 0 and the other two are 1.
    QCOMPARE(supply.plcCurrentModes(setup), currentModeFlags(0, 1, 1));
}

void tst_PazzikServiceModes::phaseCorrection_data()
{
    QTest::addColumn<double>("measured");
    QTest::addColumn<double>("correction");
    // The correction is the measured phase wrapped to the range from -180 up to but not including
    // 180, then negated. So 359 wraps to -1 and gives 1, and -181 wraps to 179 and gives -179. At
    // the edge, 180 wraps to -180 and gives 180.
    QTest::newRow("2.5 degrees late") << 2.5 << -2.5;
    QTest::newRow("359 degrees: one early") << 359.0 << 1.0;
    QTest::newRow("-181 wraps to 179") << -181.0 << -179.0;
    QTest::newRow("180 is -180, corrected by +180") << 180.0 << 180.0;
}

void tst_PazzikServiceModes::phaseCorrection()
{
    QFETCH(double, measured);
    QFETCH(double, correction);
    // Compared within a tolerance, since wrapping an angle in floating point can leave a tiny
    // remainder.
    QVERIFY2(std::abs(WfgCalibrationFit::phaseCorrection(measured) - correction) < 1e-9,
             qPrintable(QString::number(WfgCalibrationFit::phaseCorrection(measured))));
}

void tst_PazzikServiceModes::unmeasuredOutputFailsTheFit_data()
{
    QTest::addColumn<double>("rms");
    QTest::addColumn<int>("code");
    // 16383 counts over 273.05 give a gain of 60. The failing rows would give unusable gains
    // instead: zero divides to infinity, 0.001 gives over 16 million, and a negative reading turns
    // the sign. NaN needs its own row because every ordered comparison with it is false, so a
    // plain "less than the limit" test would let it through.
    QTest::newRow("measured") << 273.05 << 0;
    QTest::newRow("zero") << 0.0 << 3;
    QTest::newRow("not a number") << std::nan("") << 3;
    QTest::newRow("noise only") << 0.001 << 3;
    QTest::newRow("negative") << -5.0 << 3;
}

// An output that was not there must not become a gain: the calibration is
// left as it was and an error names the channel.
void tst_PazzikServiceModes::unmeasuredOutputFailsTheFit()
{
    QFETCH(double, rms);
    QFETCH(int, code);
    WfgCalibration cal = WfgCalibrationFit::emptyCalibration(PazzikFixedConfig(), PazzikConfig::SeriesParallelUnit);
    const WfgCalibration before = cal;
    MetTdResults td;
    td.chanAvg.resize(6);
    // Va is good in every row, so a failure can only come from Ia. It also makes the comparison
    // with before meaningful: a fit that wrote each channel as it went would already have changed
    // Va when it reached Ia.
    td.chanAvg[0].acRms = 273.05;
    td.chanAvg[3].acRms = rms;
    MetFdResults fd;
    fd.chanAvg.resize(6);
    const ErrorCodeString fitted = WfgCalibrationFit::apply(cal, PazzikConfig::SeriesParallelUnit, 16383, td, fd);
    QCOMPARE(fitted.errorCode, code);
    if (code != 0) {
        // Only the end of the message is checked, because that is where the channel is named.
        QVERIFY(fitted.errorString.endsWith(QLatin1String("IA")));
        QCOMPARE(cal, before);
    } else {
        QCOMPARE(cal.chan[3].engUnits, 16383 / rms);
    }
}

void tst_PazzikServiceModes::seriesParallelEmptyCalibration()
{
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    fixed.deviceModel = QStringLiteral("PZ-1");
    fixed.deviceSerial = QStringLiteral("S1");
    const WfgCalibration cal = WfgCalibrationFit::emptyCalibration(fixed, PazzikConfig::SeriesParallelUnit);
    QCOMPARE(cal.board, QStringLiteral("Ludran2"));
    QCOMPARE(cal.chan.size(), 6);
    const QVector<Chan::WfgChannelTypes> types{Chan::WfgVoltageChannel,  Chan::WfgEmptyChannel,
                                               Chan::WfgEmptyChannel,    Chan::WfgCurrentChannel,
                                               Chan::WfgParallelCurrentChannel, Chan::WfgParallelCurrentChannel};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(cal.chan[c].type, types[c]);
        // A gain of 1 and no phase correction leave values unchanged, so a setup made with this
        // calibration is in raw counts.
        QCOMPARE(cal.chan[c].engUnits, 1.0);
        QCOMPARE(cal.chan[c].phaseCorrection, 0.0);
    }
    // Both parallel channels point at index 3, the Ia channel, as their primary.
    QCOMPARE(cal.chan[4].priCurrentChan, 3);
    QCOMPARE(cal.chan[5].priCurrentChan, 3);
    // The flag takes precedence over the name: mainBoardFpgaName still says Ludran2, yet the board
    // becomes Ludran3.
    fixed.hasLudran3Board = true;
    QCOMPARE(WfgCalibrationFit::emptyCalibration(fixed, PazzikConfig::ThreePhaseUnit).board, QStringLiteral("Ludran3"));
}

void tst_PazzikServiceModes::wfgCalibrationRefusesMeters()
{
    // A single inserted meter between two bypass covers is enough for a refusal.
    ServiceRig rig({MTR_BYPASS, MTR_INSERTED, MTR_BYPASS});
    QVERIFY(rig.ok);
    const ErrorCodeString answer =
        rig.rig.ask([](PazzikCore* core, const eLambda& done) { core->gotoWfgCalMode(done); });
    QCOMPARE(answer.errorCode, 2);
    QCOMPARE(answer.errorString, QStringLiteral("Insert bypass covers only!"));
}

void tst_PazzikServiceModes::wfgCalibrationMeasuresOnTheSeventyFifthResult_data()
{
    QTest::addColumn<int>("measuredFrom");
    QTest::addColumn<bool>("succeeds");
    // Output appears on the 75th result alone, after 74 empty ones. A core that measured earlier
    // would find nothing, and one that measured later would see the zeros fed afterwards, so this
    // row passes only if exactly that result is used.
    QTest::newRow("output from the 75th result") << 75 << true;
    QTest::newRow("no output on the 75th: failed, nothing stored") << 76 << false;
}

// Results at 15 a second: five seconds are 75 results after the power-on.
void tst_PazzikServiceModes::wfgCalibrationMeasuresOnTheSeventyFifthResult()
{
    QFETCH(int, measuredFrom);
    QFETCH(bool, succeeds);
    ServiceRig rig({MTR_BYPASS, MTR_BYPASS, MTR_BYPASS});
    QVERIFY(rig.ok);
    QCOMPARE(rig.rig.ask([](PazzikCore* core, const eLambda& done) { core->gotoWfgCalMode(done); }).errorCode, 0);
    // Unlike disconnect and external calibration, a running generator calibration is not restarted
    // by a second request.
    QCOMPARE(rig.rig.ask([](PazzikCore* core, const eLambda& done) { core->gotoWfgCalMode(done); }).errorString,
             QStringLiteral("Device is busy"));
    // The power-on process ends by starting the acquisition.
    for (int i = 0; i < 20 && rig.sent.acquisitionsStarted == 0; ++i)
        feed(rig.rig, 0, 0);
    PazzikStatus status = rig.rig.statuses.last();
    QCOMPARE(rig.sent.acquisitionsStarted, 1);
    QCOMPARE(status.activeWfgSetupName, QStringLiteral("ADV"));
    QCOMPARE(rig.sent.calibrations.size(), 1);
    // The calibration sent on entry is not to be saved, so an aborted or failed run leaves the
    // stored one in place.
    QCOMPARE(rig.sent.calibrations.first().second, false);
    // A quarter of a 16-bit DAC's range in counts.
    QCOMPARE(status.activeWfgSetup.rmsVa, 16383.0);
    for (int result = 1; result <= 75; ++result)
        feed(rig.rig, result >= measuredFrom ? 273.05 : 0.0, 359.0);
    // Gives the core results in which to switch back to idle. They carry no output, so they cannot
    // help a measurement that comes too late.
    for (int i = 0; i < 10; ++i)
        feed(rig.rig, 0, 0);
    status = rig.rig.statuses.last();
    QCOMPARE(status.operatingMode, S::PZ_MODE_IDLE);
    if (!succeeds) {
        QCOMPARE(status.userInputState, S::PZ_WAIT_ERROR_MSG);
        // All channels read zero here, and Va is the one reported.
        QCOMPARE(status.userInputStateMsg, QStringLiteral("WFG calibration failed! No output measured on VA"));
        // Still just the unsaved calibration from the entry: a failed fit must not send another.
        QCOMPARE(rig.sent.calibrations.size(), 1);
        return;
    }
    QCOMPARE(status.userInputStateMsg, QStringLiteral("WFG calibration finished successfully"));
    QCOMPARE(rig.sent.calibrations.size(), 2);
    const WfgCalibration stored = rig.sent.calibrations.last().first;
    QCOMPARE(rig.sent.calibrations.last().second, true);
    QVERIFY(stored.calibrated);
    QCOMPARE(stored.chan[0].engUnits, 16383 / 273.05);
    QCOMPARE(stored.chan[3].engUnits, 16383 / 273.05);
    // feed reports Ia at 359 degrees, which is one degree early, so the correction is +1. The
    // other channels got no phase from feed, and Va stays at 0.
    QCOMPARE(stored.chan[3].phaseCorrection, 1.0);
    QCOMPARE(stored.chan[0].phaseCorrection, 0.0);
    // Only Va and Ia are measured on a series-parallel unit.
    QCOMPARE(stored.chan[4].engUnits, 1.0);
    QCOMPARE(stored.chan[4].type, Chan::WfgParallelCurrentChannel);
}

// External calibration serves a metrology being calibrated: a pending
// metrology error does not block it, and a second request restarts it.
void tst_PazzikServiceModes::externalCalibrationDespiteMetrologyError()
{
    ServiceRig rig;
    QVERIFY(rig.ok);
    MetCalibration broken = PazzikCoreRig::calibration(rig.rig.now);
    // Guards the index on the next line; an empty channel list would otherwise be read out of
    // bounds.
    QVERIFY(!broken.chan.isEmpty());
    // One coefficient that is not a number is enough to make the core raise a metrology error.
    broken.chan[0].engCoef[0] = std::nan("");
    rig.rig.report([broken](PazzikCore* core) { core->newMetEngineCal(broken); });
    // Drive mode serves as the control: its refusal proves that the error is really pending,
    // without which the acceptance of external calibration below would show nothing.
    const ErrorCodeString drive = rig.rig.ask([](PazzikCore* core, const eLambda& done) {
        core->gotoDriveMode(QStringLiteral("FL"), WfgSetup(), QStringLiteral("Universal"), done);
    });
    QVERIFY2(drive.errorString.startsWith(QLatin1String("Please fix MET error")), qPrintable(drive.errorString));
    QCOMPARE(rig.rig.ask([](PazzikCore* core, const eLambda& done) { core->gotoExternalCalMode(done); }).errorCode, 0);
    PazzikStatus status = rig.ticks(3);
    QCOMPARE(status.operatingMode, S::PZ_MODE_EXT_CALIBRATION);
    QCOMPARE(rig.sent.externalCalModes, 1);
    // Entering the mode sets the meter form to 9, whatever meters the sockets hold.
    QCOMPARE(status.meterForm, quint8(9));
    QCOMPARE(rig.rig.ask([](PazzikCore* core, const eLambda& done) { core->gotoExternalCalMode(done); }).errorCode, 0);
    rig.ticks(3);
    QCOMPARE(rig.sent.externalCalModes, 2);
}

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file, not in a header; without it the class has no meta-object code and does not link.
ORVANE_TEST_GUILESS_MAIN(tst_PazzikServiceModes)
#include "tst_PazzikServiceModes.moc"
