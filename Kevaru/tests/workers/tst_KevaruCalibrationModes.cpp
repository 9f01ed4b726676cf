/*
 * Runs the generator, admittance and burden calibrations from the operator's request to the stored
 * file, and checks the verdicts that decide whether a calibration can be used. CalRun feeds a
 * simulated bench to the core until a prompt appears; the test answers it through the window's
 * signals and runs on until the unit is idle with a closing message. The simulation knows the true
 * gains and resistances, so a stored file is compared with those and not with fixed numbers. A
 * second kind of run blocks the file to see the failure reported.
 */
#include "helpers/SiteRun.h"
#include "helpers/TestRegistry.h"

#include "Linux/workers/MetCalibrationFile.h"
#include "Linux/workers/WfgCalibrationFile.h"
#include "workers/CalibrationModes.h"
#include "workers/MetrologyEngine.h"
#include "workers/WfgEngine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cmath>

namespace {
using S = KevaruStatus;
using CM = CalibrationModes;

// A bench without a service: no voltage, no current at the inputs.
SimKevaruScenario bench()
{
    SimKevaruScenario s;
    for (auto& v : s.voltages)
        v.rms = 0;
    for (auto& i : s.currents)
        i.rms = 0;
    // Three different gains, so a calibration that mixed up two phases would miss its target by
    // about 2 percent, far beyond the tolerance used later.
    s.amplifiers[0].countsPerAmpere = 9500;
    s.amplifiers[1].countsPerAmpere = 9700;
    s.amplifiers[2].countsPerAmpere = 9900;
    return s;
}

class CalRun : public SiteRun
{
public:
    explicit CalRun(const SimKevaruScenario& scenario) : SiteRun(scenario)
    {
        adoptGeneratorCalibration();
        announceProbes(scenario);
        run_(1);
    }
    // Stops at whatever prompt comes first, so callers check the message before they answer it;
    // false means none came in the given time.
    bool untilPrompt(double seconds)
    {
        return runUntil([&] { return status().userInputState != S::ZV_WAIT_NONE; }, seconds);
    }
    // Waits for the end of a calibration. Neither condition is enough alone: a question during the
    // run is a prompt outside idle, and idle without a prompt has no closing message yet.
    bool untilIdleWithPrompt(double seconds)
    {
        return runUntil(
            [&] {
                // One copy of the status, so that the mode and the prompt belong to the same
                // moment.
                const KevaruStatus s = status();
                return s.operatingMode == S::ZV_MODE_IDLE && s.userInputState != S::ZV_WAIT_NONE;
            },
            seconds);
    }
    QString message() { return status().userInputStateMsg; }
    // Makes a directory where the file should be, so that writing a file of that name fails. It
    // has to be done before the mode stores its result.
    void blockFile(const QString& systemPath) { QDir().mkpath(RootPath::resolve(systemPath)); }
};

MetCalibration metCalWithGain(int chan, double gain)
{
    MetCalibration cal = SimKevaruPhysics::unitCalibration();
    // A gain of exactly 1.0 is what the verdicts take for an uncalibrated channel.
    cal.chan[chan].engCoef[1] = gain;
    return cal;
}
}

// The calibration modes on the simulated unit: the generator's amplifiers,
// the admittance loop of 50 mS and the burden adapter are the references.
class tst_KevaruCalibrationModes : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void modesAreGuardedByTheVerdicts();
    void generatorCalibrationMeasuresTheAmplifiers();
    void unsavedGeneratorCalibrationIsAnError();
    void admittanceReferenceIsBounded_data();
    void admittanceReferenceIsBounded();
    void admittanceCalibrationScalesChannel9();
    void burdenCalibrationFindsTheAdaptersCodes();
    void unsavedBurdenCalibrationIsAnError();
    void burdenSearchDecides_data();
    void burdenSearchDecides();
};

void tst_KevaruCalibrationModes::verdicts_data()
{
    QTest::addColumn<int>("kind"); // 0 metrology, 1 generator
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("metrology calibrated") << 0 << 0 << 0 << "";
    // This change spoils channels 4 and 9 together; the answer names the general fault, so the
    // current channels are judged before the admittance channel.
    QTest::newRow("current channel uncalibrated before admittance")
        << 0 << 1 << 3 << "Metrology is not calibrated!";
    QTest::newRow("probe channel") << 0 << 2 << 3 << "Metrology probe channels are not calibrated!";
    // The admittance channel has a code of its own, so a caller can tell it from the faults that
    // share code 3.
    QTest::newRow("admittance channel") << 0 << 3 << 13000 << "Metrology admittance channel is not calibrated!";
    QTest::newRow("metrology model") << 0 << 4 << 3 << "Metrology calibration is invalid - cal.model is invalid";
    QTest::newRow("generator for this board") << 1 << 0 << 0 << "";
    // The model is wrong as well in this row, yet the text speaks of the missing calibration: that
    // is looked at first.
    QTest::newRow("generator uncalibrated, any model") << 1 << 1 << 3 << "Waveform generator is not calibrated!";
    QTest::newRow("generator of another board")
        << 1 << 2 << 3 << "Waveform generator calibration is invalid - cal.serial is invalid";
    QTest::newRow("generator on another board type")
        << 1 << 3 << 3 << "Waveform generator calibration is invalid - cal.board is invalid";
}

void tst_KevaruCalibrationModes::verdicts()
{
    QFETCH(int, kind);
    QFETCH(int, change);
    QFETCH(int, code);
    QFETCH(QString, text);
    ErrorCodeString verdict;
    if (kind == 0) {
        MetCalibration cal = SimKevaruPhysics::unitCalibration();
        if (change == 1) {
            cal.chan[4].engCoef[1] = 1.0;
            cal.chan[9].engCoef[1] = 1.0;
        }
        if (change == 2)
            cal.chan[7].engCoef[1] = 1.0;
        if (change == 3)
            cal.chan[9].engCoef[1] = 1.0;
        if (change == 4)
            cal.model = QStringLiteral("FEXO 19");
        verdict = CM::metVerdict(cal);
    } else {
        WfgCalibration cal = WfgCalibrationFile::read(WfgCalibrationFile::defaultResource);
        // The default file is given the serial of the board passed to the verdict below, so an
        // unchanged copy is accepted and each change is the only reason for a refusal.
        cal.serial = QStringLiteral("20001-01-2025");
        if (change == 1) {
            cal.calibrated = false;
            cal.model = QStringLiteral("other");
        }
        if (change == 2)
            cal.serial = QStringLiteral("20001-01-2024");
        if (change == 3)
            cal.board = QStringLiteral("FEXO19 Main Board");
        verdict = CM::wfgVerdict(cal, QStringLiteral("20001-01-2025"));
    }
    QCOMPARE(verdict.errorCode, code);
    QCOMPARE(verdict.errorString, text);
}

void tst_KevaruCalibrationModes::modesAreGuardedByTheVerdicts()
{
    KevaruCoreRun run;
    run.start();
    // Only the admittance channel is uncalibrated. That must stop the burden calibration but not
    // the admittance calibration, which is the way to repair it, nor the generator calibration.
    run.onCore([&] { run.core->newMetEngineCal(metCalWithGain(9, 1.0)); });
    // Takes any window signal whose one argument is the callback and returns the answer given to
    // it, so the mode requests below share one line.
    const auto ask = [&](auto signal) { return run.ask([&](eLambda cb) { emit(run.window.get()->*signal)(cb); }); };
    QCOMPARE(ask(&u_MainWindow::gotoWfgCalibrationReq).errorCode, 0);
    QCOMPARE(run.status().operatingMode, S::ZV_MODE_WFG_CALIBRATION);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoIdleModeReq(cb); }).errorCode, 0);
    QCOMPARE(ask(&u_MainWindow::gotoAdmCalibrationReq).errorCode, 0);
    QCOMPARE(run.status().operatingMode, S::ZV_MODE_ADM_CALIBRATION);
    // Busy in another mode.
    ErrorCodeString busy = ask(&u_MainWindow::gotoWfgCalibrationReq);
    QCOMPARE(busy.errorCode, int(ERR_BUSY));
    QCOMPARE(busy.errorString, QStringLiteral("Device is busy"));
    // Back to idle first, as the busy check would otherwise answer before the verdict is asked.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoIdleModeReq(cb); }).errorCode, 0);
    const ErrorCodeString burden = ask(&u_MainWindow::gotoBurdenCalibrationReq);
    QCOMPARE(burden.errorCode, 3);
    // The verdict's code and text are both placed inside the message for the operator.
    QCOMPARE(burden.errorString, QStringLiteral("Please fix MET error and try again.\r\n\r\n13000: Metrology admittance "
                                                "channel is not calibrated!"));
    // A refused request leaves the mode alone.
    QCOMPARE(run.status().operatingMode, S::ZV_MODE_IDLE);
}

void tst_KevaruCalibrationModes::generatorCalibrationMeasuresTheAmplifiers()
{
    const SimKevaruScenario scenario = bench();
    CalRun site(scenario);
    KevaruCoreRun& run = site.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoWfgCalibrationReq(cb); }).errorCode, 0);
    QVERIFY(site.untilPrompt(2));
    QCOMPARE(site.message(), QStringLiteral("Are the current cables bypassed?"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(true, cb); }).errorCode, 0);
    QVERIFY(site.untilIdleWithPrompt(20));
    QCOMPARE(site.message(), QStringLiteral("WFG calibration finished successfully"));
    const WfgCalibration stored = WfgCalibrationFile::read(RootPath::resolve(WfgEngine::calibrationFile));
    QCOMPARE(stored.board, QStringLiteral("FEXO. 19 - CT Board"));
    QCOMPARE(stored.model, QStringLiteral("FEXO. 19"));
    QVERIFY(stored.calibrated);
    // Channels 3 to 5 are the generator's currents, so channel c belongs to amplifier c - 3. The
    // limit is 0.1 percent: for 9500 counts per ampere the stored value may be off by less than
    // 9.5.
    for (int c = 3; c < 6; ++c) {
        const double amplifier = scenario.amplifiers[size_t(c - 3)].countsPerAmpere;
        QVERIFY2(std::abs(stored.chan[c].engUnits / amplifier - 1) < 0.001,
                 qPrintable(QStringLiteral("%1: %2 for %3").arg(c).arg(stored.chan[c].engUnits).arg(amplifier)));
    }
    // The running core must have taken over the new calibration, not just written it.
    QCOMPARE(run.core->wfgCalibrationVerdict().errorCode, 0);
}

void tst_KevaruCalibrationModes::unsavedGeneratorCalibrationIsAnError()
{
    CalRun site(bench());
    KevaruCoreRun& run = site.run;
    // Blocked before the mode is requested; the run itself goes normally up to the moment of
    // saving.
    site.blockFile(WfgEngine::calibrationFile);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoWfgCalibrationReq(cb); }).errorCode, 0);
    QVERIFY(site.untilPrompt(2));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(true, cb); }).errorCode, 0);
    QVERIFY(site.untilIdleWithPrompt(20));
    const KevaruStatus s = site.status();
    QCOMPARE(s.userInputState, S::ZV_WAIT_ERROR_MSG);
    // Only the beginning is compared, as the text may go on with details.
    QVERIFY2(s.userInputStateMsg.startsWith(QStringLiteral("WFG calibration failed!")), qPrintable(s.userInputStateMsg));
}

// Both ends belong to the range: 1 and 1000 run, and values just outside are turned down.
void tst_KevaruCalibrationModes::admittanceReferenceIsBounded_data()
{
    QTest::addColumn<double>("reference");
    QTest::addColumn<bool>("runs");
    QTest::newRow("0.99") << 0.99 << false;
    QTest::newRow("1") << 1.0 << true;
    QTest::newRow("1000") << 1000.0 << true;
    QTest::newRow("1000.5") << 1000.5 << false;
}

void tst_KevaruCalibrationModes::admittanceReferenceIsBounded()
{
    QFETCH(double, reference);
    QFETCH(bool, runs);
    KevaruCoreRun run;
    run.start();
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoAdmCalibrationReq(cb); }).errorCode, 0);
    // The mode moves on with each metrology result, so one must be fed before the question appears
    // and another before the reply takes effect.
    KevaruStatus s = run.feed(KevaruCoreRun::site(0, 0));
    QCOMPARE(s.userInputState, S::ZV_WAIT_FOR_DOUBLE_REPLY);
    QCOMPARE(s.userInputStateMsg, QStringLiteral("Enter the milli-siemens of the connected circuit "));
    // The reply is accepted with code 0 even when the value is out of range; the refusal shows
    // only in the next status.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->doubleInputPopupClosed(reference, cb); }).errorCode, 0);
    s = run.feed(KevaruCoreRun::site(0, 0));
    QCOMPARE(s.operatingMode, runs ? S::ZV_MODE_ADM_CALIBRATION : S::ZV_MODE_IDLE);
    if (!runs)
        QCOMPARE(s.userInputStateMsg,
                 QStringLiteral("Invalid input! Value must be between 1 and 1000! Admittance calibration canceled"));
}

void tst_KevaruCalibrationModes::admittanceCalibrationScalesChannel9()
{
    CalRun site(bench());
    KevaruCoreRun& run = site.run;
    const double gainBefore = SimKevaruPhysics::unitCalibration().chan[9].engCoef[1];
    // Gives the core the same calibration gainBefore was read from, so that the ratio below
    // compares the right two gains.
    run.onCore([&] { run.core->newMetEngineCal(SimKevaruPhysics::unitCalibration()); });
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoAdmCalibrationReq(cb); }).errorCode, 0);
    QVERIFY(site.untilPrompt(2));
    // The loop is 50 mS; the operator says 40: the gain grows by 50 / 40.
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->doubleInputPopupClosed(40, cb); }).errorCode, 0);
    QVERIFY(site.untilIdleWithPrompt(40));
    QCOMPARE(site.message(), QStringLiteral("Admittance calibration finished successfully"));
    const MetCalibration stored = MetCalibrationFile::read(RootPath::resolve(MetrologyEngine::calibrationFile), 10);
    const double scale = stored.chan[9].engCoef[1] / gainBefore;
    // A relative limit of 1 percent around 50 / 40 = 1.25, so a scale between 1.2375 and 1.2625
    // passes.
    QVERIFY2(std::abs(scale / 1.25 - 1) < 0.01, qPrintable(QString::number(scale)));
}

void tst_KevaruCalibrationModes::burdenCalibrationFindsTheAdaptersCodes()
{
    SimKevaruScenario scenario = bench();
    scenario.burdenAdapter = true;
    CalRun site(scenario);
    KevaruCoreRun& run = site.run;
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoBurdenCalibrationReq(cb); }).errorCode, 0);
    QVERIFY(site.untilPrompt(2));
    QCOMPARE(site.message(), QStringLiteral("Is the burden adapter connected?"));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(true, cb); }).errorCode, 0);
    // Codes ramp on the controller's timer, one every 5 ms of real time.
    QVERIFY(site.untilIdleWithPrompt(900));
    QCOMPARE(site.message(), QStringLiteral("Burden calibration finished successfully"));
    QFile file(RootPath::resolve(BurdenController::calibrationFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray codes = QJsonDocument::fromJson(file.readAll()).array();
    QCOMPARE(codes.size(), 11);
    // The first two entries are not searched for: they keep the default codes, and the comparison
    // with the adapter starts at entry 2.
    QCOMPARE(codes[0].toInt(), int(BurdenController::defaultRdacs[0]));
    QCOMPARE(codes[1].toInt(), int(BurdenController::defaultRdacs[1]));
    for (int k = 2; k < 11; ++k) {
        const double nominal = BurdenController::burdensList[k];
        // Tries all 256 codes on the simulated adapter to find the one nearest to the nominal. The
        // strict comparison keeps the lower code on a tie.
        int nearest = 0;
        for (int c = 1; c < 256; ++c) {
            if (std::abs(SimKevaruPhysics::adapterOhms(quint8(c)) - nominal)
                < std::abs(SimKevaruPhysics::adapterOhms(quint8(nearest)) - nominal))
                nearest = c;
        }
        QVERIFY2(codes[k].toInt() == nearest,
                 qPrintable(QStringLiteral("%1 ohm: code %2, nearest %3").arg(nominal).arg(codes[k].toInt()).arg(nearest)));
    }
}

void tst_KevaruCalibrationModes::unsavedBurdenCalibrationIsAnError()
{
    SimKevaruScenario scenario = bench();
    scenario.burdenAdapter = true;
    CalRun site(scenario);
    KevaruCoreRun& run = site.run;
    // The search runs in full before the save fails, hence the same long limit as in the
    // successful run.
    site.blockFile(BurdenController::calibrationFile);
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->gotoBurdenCalibrationReq(cb); }).errorCode, 0);
    QVERIFY(site.untilPrompt(2));
    QCOMPARE(run.ask([&](eLambda cb) { emit run.window->yesNoPopupClosed(true, cb); }).errorCode, 0);
    QVERIFY(site.untilIdleWithPrompt(900));
    const KevaruStatus s = site.status();
    QCOMPARE(s.userInputState, S::ZV_WAIT_ERROR_MSG);
    QVERIFY2(s.userInputStateMsg.startsWith(QStringLiteral("Internal error! Unable to save new burden cal!")),
             qPrintable(s.userInputStateMsg));
}

// Each row is one step of the search for a nominal of 0.1 ohm. A reading that is too high gives
// -1, one that is too low gives 1; the other values end the search, and which one depends on
// whether the present or the previous code came closer.
void tst_KevaruCalibrationModes::burdenSearchDecides_data()
{
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("now");
    QTest::addColumn<int>("decision");
    // NaN stands for no previous reading. Ordinary comparisons with it are false, so it cannot
    // pass for a reading on either side of the nominal.
    const double none = std::nan("");
    QTest::newRow("starting code is the nominal") << none << 0.1 << 0;
    QTest::newRow("first code high") << none << 0.12 << -1;
    QTest::newRow("first code low") << none << 0.08 << 1;
    QTest::newRow("both high") << 0.13 << 0.12 << -1;
    // The errors are 0.001 before and 0.002 now, so the previous code wins; in the next row they
    // are 0.002 and 0.001, and the present code stays.
    QTest::newRow("crossed, older closer") << 0.099 << 0.102 << 2;
    QTest::newRow("crossed, newer closer") << 0.098 << 0.101 << 0;
    QTest::newRow("crossed, equal errors keep the newer") << 0.098 << 0.102 << 0;
    QTest::newRow("previous on the nominal") << 0.1 << 0.102 << 3;
}

void tst_KevaruCalibrationModes::burdenSearchDecides()
{
    QFETCH(double, previous);
    QFETCH(double, now);
    QFETCH(int, decision);
    QCOMPARE(CM::burdenDecision(previous, now, 0.1), decision);
}

ORVANE_TEST_MAIN(tst_KevaruCalibrationModes)
#include "tst_KevaruCalibrationModes.moc"
