/*
 * Drives a GeneratorControl built directly on a local status, preferences, configuration and
 * calibration, so a row sets the inputs and reads the outcome without a running unit. One test
 * lets followProbes weigh the preference, the meter form and the plugged probes against the flag
 * in the status, and records the signals it emits. The other orders a power off first and then
 * hands in generator reports, because what takeReport answers depends on that earlier order. Both
 * repeat their last call, to show that a switch or a restore is announced once.
 */
#include "helpers/TestRegistry.h"

#include "workers/GeneratorControl.h"

#include <QTest>

// The generator and acquisition control with no engines and no core thread:
// when form 3S switches its currents to the probe inputs, and when the
// generator's report brings the unit's relays back.
class tst_GeneratorControl : public QObject
{
    Q_OBJECT

private slots:
    void followProbes_data();
    void followProbes();
    void relaysBackOnceOffAfterAWaitingPowerOff_data();
    void relaysBackOnceOffAfterAWaitingPowerOff();
};

void tst_GeneratorControl::followProbes_data()
{
    using S = KevaruStatus;
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("probesPlugged");
    QTest::addColumn<bool>("preferred");
    QTest::addColumn<int>("meterForm");
    QTest::addColumn<bool>("usingProbes");
    // The switch asked of the metrology engine and the acquisitions
    // restarted; -1: no switch.
    QTest::addColumn<int>("switchedTo");

    // Switching over takes three plugged probes, the preference and form 3S together in idle; the
    // next three rows each spoil one of them: the count, the preference, the form.
    QTest::newRow("3S with every probe: switch to probes") << int(S::ZV_MODE_IDLE) << 3 << true << 3 << false << 1;
    QTest::newRow("a probe missing: stay") << int(S::ZV_MODE_IDLE) << 2 << true << 3 << false << -1;
    QTest::newRow("not asked for: stay") << int(S::ZV_MODE_IDLE) << 3 << false << 3 << false << -1;
    QTest::newRow("another form: stay") << int(S::ZV_MODE_IDLE) << 3 << true << 9 << false << -1;
    // One missing probe is enough to go back while the flag is set, even though the preference
    // still asks for probes.
    QTest::newRow("a probe unplugged: back to the current inputs")
        << int(S::ZV_MODE_IDLE) << 2 << true << 3 << true << 0;
    // Differs from the row above only in the mode, so nothing but the mode can be what holds the
    // switch back.
    QTest::newRow("a running test is not cut short") << int(S::ZV_MODE_SEQUENCE) << 2 << true << 3 << true << -1;
}

void tst_GeneratorControl::followProbes()
{
    QFETCH(int, mode);
    QFETCH(int, probesPlugged);
    QFETCH(bool, preferred);
    QFETCH(int, meterForm);
    QFETCH(bool, usingProbes);
    QFETCH(int, switchedTo);

    KevaruStatus status;
    status.operatingMode = KevaruStatus::ZV_OPERATING_MODE(mode);
    // Giving the record a model is what makes a probe count as plugged here; with 2, the third
    // record stays as constructed.
    for (int p = 0; p < probesPlugged; ++p)
        status.probes[p].setModel(QStringLiteral("R57-1946"));
    status.stationInfo.meter.meterForm = meterForm;
    status.probesAsCurrentChans = usingProbes;
    KevaruPreferences1_0_1 prefs;
    prefs.probesAsCurrentChans = preferred;
    const KevaruConfig_2_0_0 config;
    const WfgCalibration_1_0_0 wfgCal;
    GeneratorControl control(status, prefs, config, wfgCal, nullptr);
    QVector<int> switches;
    int acquisitions = 0;
    connect(&control, &GeneratorControl::probesAsCurrentsRequested, this, [&](bool on) { switches << int(on); });
    connect(&control, &GeneratorControl::acquireRequested, this, [&] { ++acquisitions; });

    control.followProbes();
    // The first call has already changed the flag in the status, so this one must find nothing to
    // do; a repeated switch would show as a second entry and a second acquisition.
    control.followProbes();

    QCOMPARE(switches, switchedTo < 0 ? QVector<int>() : QVector<int>{switchedTo});
    QCOMPARE(acquisitions, switchedTo < 0 ? 0 : 1);
    QCOMPARE(status.probesAsCurrentChans, switchedTo < 0 ? usingProbes : switchedTo == 1);
}

void tst_GeneratorControl::relaysBackOnceOffAfterAWaitingPowerOff_data()
{
    QTest::addColumn<bool>("waitForWfg");
    QTest::addColumn<bool>("reportOff");
    QTest::addColumn<QVector<bool>>("restores");

    QTest::newRow("waiting power off, reported off: once") << true << true << QVector<bool>{true, false};
    QTest::newRow("waiting power off, still driving: not yet") << true << false << QVector<bool>{false, false};
    QTest::newRow("plain power off: never") << false << true << QVector<bool>{false, false};
}

void tst_GeneratorControl::relaysBackOnceOffAfterAWaitingPowerOff()
{
    QFETCH(bool, waitForWfg);
    QFETCH(bool, reportOff);
    QFETCH(QVector<bool>, restores);

    KevaruStatus status;
    const KevaruPreferences1_0_1 prefs;
    const KevaruConfig_2_0_0 config;
    const WfgCalibration_1_0_0 wfgCal;
    GeneratorControl control(status, prefs, config, wfgCal, nullptr);
    // One current of 2.5 is enough to tell this report from a default WfgSetup, which is the
    // report of a generator that is off.
    WfgSetup driving;
    driving.rmsIa = 2.5;
    control.powerOff(waitForWfg);
    QCOMPARE(control.restoringAfterWfg(), waitForWfg);
    const WfgSetup report = reportOff ? WfgSetup() : driving;
    QVector<bool> seen;
    seen << control.takeReport(report) << control.takeReport(report);
    QCOMPARE(seen, restores);
    // The last report is kept whether or not it brought the relays back.
    QCOMPARE(control.reported(), report);
}

ORVANE_TEST_GUILESS_MAIN(tst_GeneratorControl)
#include "tst_GeneratorControl.moc"
