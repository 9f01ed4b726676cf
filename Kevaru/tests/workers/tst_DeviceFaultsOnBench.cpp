#include "helpers/FakeKevaruBench.h"
#include "helpers/FiledResults.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include "drivers/BurdenController.h"
#include "workers/CalibrationModes.h"
#include "workers/CtTestProcedures.h"
#include "workers/DeviceErrors.h"
#include "workers/KevaruProcedureTable.h"
#include "workers/MeterTestProcedures.h"
#include "workers/SiteScanProcedure.h"
#include "workers/VerificationProcedures.h"

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
using S = KevaruStatus;
using T = TestSetup;
using C = CalibrationModes;

// What goes wrong, as the unit hears of it.
enum class BenchFault {
    RecordsLost,  // the metrology engine lost records on the way from the converters
    CoreStalled,  // results stop: two watchdog ticks without one, then "ADCs are not responding!"
    FeedbackLost, // the generator reports its feedback missing (only while it drives)
    BoardError,   // the CT board stops taking orders (I2C), found at the next order
    ProbeLost,    // a probe leaves the unit
};
// What the unit makes of it, for the test that was running.
enum class FaultOutcome {
    Sound,   // the fault never touched its figures: filed with its verdict
    Invalid, // filed invalid with the reason
    Error,   // filed with the device error, and every test after it too
    Retry,   // a question to try again; declined, it is filed "Skipped"
};

const QString skippedError = ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")).toString();
const ErrorCodeString adcsSilent(ERR_INTERNAL, QStringLiteral("ADCs are not responding!"));
const ErrorCodeString feedbackMissing(ERR_WFG_FEEDBACK, QStringLiteral("Missing WFG Feedback"));
const ErrorCodeString boardSilent(ERR_I2C_IO, QStringLiteral("Failed to communicate with CT-board FPGA"));

// Results a second: a few, so that every stretch of a test is a few ticks.
constexpr double resultsPerSecond = 1;
// A count (an acquisition started) runs this many results.
constexpr int countResults = 12;
constexpr double wattsPerPhase = 36;

// The burden network's true resistance: the calibration table's code of
// each step two codes further on, straight lines in between.
double networkOhms(quint8 code)
{
    const QVector<quint8>& codes = BurdenController::defaultRdacs;
    const QVector<double>& ohms = BurdenController::burdensList;
    const double c = double(code) - 2;
    if (c <= codes.first())
        return 0;
    for (int i = 1; i < codes.size(); ++i) {
        if (c <= codes[i])
            return ohms[i - 1] + (ohms[i] - ohms[i - 1]) * (c - codes[i - 1]) / (codes[i] - codes[i - 1]);
    }
    return ohms.last();
}

// The code the unit's table gives a burden.
quint8 codeOf(double ohms)
{
    const QVector<quint8>& codes = BurdenController::defaultRdacs;
    const QVector<double>& table = BurdenController::burdensList;
    if (!(ohms > 0))
        return 0;
    for (int i = 0; i + 1 < table.size(); ++i) {
        if (ohms < table[i + 1])
            return quint8(codes[i] + std::lround((ohms - table[i]) / (table[i + 1] - table[i]) * (codes[i + 1] - codes[i])));
    }
    return codes.last();
}

// The field tester's bench without a unit, whose readings move with the
// results: a healthy site with 120 V, a 400:5 CT carrying 2.5 A on every
// phase and a probe on each primary, the generator's target delivered, a
// count that ends after countResults results, and a burden network that
// follows its code. The procedures and the unit's handling of device events
// are the unit's own classes; the bench dispatches a tick as the core does.
class FaultBench : public FakeKevaruBench
{
public:
    explicit FaultBench(bool customerLoad)
    {
        fds = resultsPerSecond;
        settings.defaultMultiplierLimit = 1;
        rdacs = BurdenController::defaultRdacs;
        voltageTicks = 10;
        currentTicks = customerLoad ? 10 : 0;
        status.stationInfo = gradedStation();
        metCal.chan.resize(10);
        wfgCal.chan.resize(6);
        for (int p = 0; p < 3; ++p) {
            ProbeCalStruct_1_1_1& probe = status.probes[p];
            probe.setModel(QStringLiteral("R57-1000"));
            probe.setSerial(QStringLiteral("P%1").arg(p));
            probe.calibrated = true;
        }
        KevaruProcedureTable::addTo(engine, meter, ct, verifications, scan);
        read();
    }

    // The bench's station, its CTs of a class to grade against, tested up to 0.2 ohm.
    static MeterStation gradedStation()
    {
        MeterStation s = benchStation();
        s.meter.meterClass = 20;
        for (Ct& ct : s.ct) {
            CtRatio& ratio = ct.ctRatios[0];
            ratio.maxTestBurden = 0.2;
            ratio.accClass = QStringLiteral("0.3");
            ratio.burdenClass = QStringLiteral("B-0.5");
            ratio.ratingFactor = 2;
        }
        return s;
    }

    // One tick as the core runs it: a new result (the readings move on) or
    // the watchdog's tick without one.
    void tick(bool newResult)
    {
        if (newResult) {
            ++results;
            read();
        }
        if (status.operatingMode == S::ZV_MODE_SEQUENCE)
            engine.tick(newResult);
        else
            calibrations.tick(newResult);
    }

    // The engines' reports, through the unit's handling of them.
    void lose()
    {
        notice();
        errors.samplesLost();
        calibrations.samplesLost();
    }
    void dropProbe(int port)
    {
        notice();
        status.probes[port] = ProbeCalStruct_1_1_1();
        probeGone[port] = true;
        errors.probeLost(port);
    }
    void report(const ErrorCodeString& error, bool fromGenerator)
    {
        notice();
        errors.react(error, fromGenerator);
    }
    int storedCalibrations() const { return storedMetCals.size() + storedWfgCals.size(); }

    // The first moment the unit hears of a fault: the run then under way
    // ("index.iteration.phase") and the calibrations stored by then.
    void notice()
    {
        if (noticed)
            return;
        noticed = true;
        const TestSetup& run = status.activeTestSetup;
        hit = inSequenceMode() ? QStringLiteral("%1.%2.%3").arg(run.testIndex).arg(run.testIterations).arg(run.phase)
                               : QString();
        storedWhenNoticed = storedCalibrations();
    }
    bool noticed = false;
    QString hit;
    int storedWhenNoticed = 0;

    void startAcquire(qint32 pulses, qint32 seconds, bool start) override
    {
        FakeTestBench::startAcquire(pulses, seconds, start);
        countFrom = start ? results : -1;
        read();
    }
    void startAdmittanceAcquire(qint32 phase, qint32 seconds) override
    {
        FakeKevaruBench::startAdmittanceAcquire(phase, seconds);
        countFrom = results;
        read();
    }

    // The CT board: from `boardDead` on every order fails and is reported,
    // as the unit's own board control reports it.
    void relaysToCustomer() override { order([this] { FakeKevaruBench::relaysToCustomer(); }); }
    void relaysToFullDrive() override { order([this] { FakeKevaruBench::relaysToFullDrive(); }); }
    void relaysToDrive() override { order([this] { FakeKevaruBench::relaysToDrive(); }); }
    void relaysToTransition(qint32 phase, bool burden) override
    {
        order([&] { FakeKevaruBench::relaysToTransition(phase, burden); });
    }
    void relaysToBurden(qint32 phase, bool burden) override
    {
        order([&] { FakeKevaruBench::relaysToBurden(phase, burden); });
    }
    void relaysPerPhase(const WfgTarget& target) override { order([&] { FakeKevaruBench::relaysPerPhase(target); }); }
    void setPhaseRelays(quint8 phase, quint8 state) override
    {
        order([&] { FakeKevaruBench::setPhaseRelays(phase, state); });
    }
    void setAdmittanceEnabled(bool enabled) override
    {
        order([&] { FakeKevaruBench::setAdmittanceEnabled(enabled); });
    }
    void setBurdenEnabled(bool enabled) override { order([&] { FakeKevaruBench::setBurdenEnabled(enabled); }); }
    void rampToBurden(double ohms) override
    {
        order([&] {
            FakeKevaruBench::rampToBurden(ohms);
            burdenCode = codeOf(ohms);
        });
    }
    void rampToRdac(quint8 code) override
    {
        order([&] {
            FakeKevaruBench::rampToRdac(code);
            burdenCode = code;
        });
    }
    void setRdac(quint8 code) override
    {
        order([&] {
            FakeKevaruBench::setRdac(code);
            burdenCode = code;
        });
    }

    bool boardDead = false;
    // A board error the unit reports once the step has returned.
    bool boardErrorDue = false;
    int orders = 0;
    qint64 results = 0;
    qint64 countFrom = -1;
    quint8 burdenCode = 0;
    bool probeGone[3] = {false, false, false};
    MeterTestProcedures meter{*this};
    CtTestProcedures ct{*this};
    VerificationProcedures verifications{*this};
    SiteScanProcedure scan{*this};
    CalibrationModes calibrations{*this};
    DeviceErrors errors{*this};

private:
    void order(const std::function<void()>& carriedOut)
    {
        ++orders;
        if (!boardDead)
            carriedOut();
        else if (notice(), errors.boardOrderFailed(boardSilent))
            boardErrorDue = true;
    }

    // The readings of the latest result.
    void read()
    {
        MetFdResults& fd = status.metResultsFd;
        MetTdResults& td = status.metResultsTd;
        fd.chanInst.resize(10);
        fd.chanAvg.resize(10);
        const bool driven = !wfgIsOff();
        const qint64 counted = countFrom < 0 ? 0 : std::min<qint64>(results - countFrom, countResults);
        const double seconds = counted / resultsPerSecond;
        fd.acquiring = countFrom >= 0 && results - countFrom < countResults;
        td.acquiring = fd.acquiring;
        for (int c = 0; c < 10; ++c) {
            MetFdChan& chan = fd.chanInst[c];
            const bool voltage = c < 3;
            const bool probe = c >= 6 && c < 9;
            const double secondary = currentTicks > 0 || driven ? 2.5 : 0.0;
            double rms = voltage ? 120.0 : c < 6 ? secondary : 0.0;
            if (probe)
                rms = probeGone[c - 6] ? 0.0 : secondary * 80;
            // Probe A reads the burden network's voltage in the burden calibration.
            if (c == 6 && status.operatingMode == S::ZV_MODE_BURDEN_CALIBRATION)
                rms = driven ? 1.0 * networkOhms(burdenCode) : 0.0;
            if (c == 3 && status.operatingMode == S::ZV_MODE_BURDEN_CALIBRATION)
                rms = driven ? 1.0 : 0.0;
            chan.acRms = rms;
            chan.rmsFund = rms;
            chan.phase = (c % 3) * 120.0;
            fd.chanAvg[c].acRms = rms;
            fd.chanAvg[c].phase = chan.phase;
        }
        for (int pair = 0; pair < 3; ++pair) {
            MetFdPowerSummary& sum = fd.powerSum[pair];
            sum.pulses = countFrom < 0 ? -1 : qint32(seconds * 2);
            sum.seconds = seconds;
            sum.vHarms.fill(Complex(), 64);
            sum.iHarms.fill(Complex(), 64);
            // The admittance tone: 1.2 V and 6 mA on harmonics 26 and 27 while driven.
            sum.vHarms[26] = Complex(driven ? 0.6 : 0.01, 0);
            sum.iHarms[26] = Complex(driven ? 0.003 : 0.0001, 0);
            fd.powerInst[pair].realEnergy = wattsPerPhase / 3600 / resultsPerSecond;
            MetTdPowerSummary& tdSum = td.powerSum[pair];
            tdSum.seconds = seconds;
            tdSum.numTds = qint64(seconds * 60);
            tdSum.pulses = sum.pulses;
            tdSum.realEnergy = wattsPerPhase * seconds / 3600;
            tdSum.vAcRms = 120;
            tdSum.iAcRms = 2.5;
            td.powerInst[pair].seconds = 1.0 / 60;
        }
    }
};

struct BenchProcedure
{
    T::TestType type;
    bool customerLoad;
    C::Mode calibration;
};

TestSetup benchSetupOf(T::TestType type)
{
    TestSetup setup;
    setup.testType = type;
    setup.wfgSetupName = QStringLiteral("FL");
    setup.wfgSetup.rmsIa = 2.5;
    setup.mtTargetSeconds = 2;
    setup.mtTargetPulses = 3;
    setup.mtTargetEnergyDeliver = wattsPerPhase * 3 * 2 / 3600;
    setup.mtTargetSubIntervalSeconds = 2;
    setup.mtTolerance = 0.5;
    setup.mtTag = QStringLiteral("tag");
    return setup;
}

// The operator at the bench: the questions of a healthy run are answered as
// the procedure needs; any other question is one a fault raised, and it is
// declined.
struct BenchOperator
{
    QStringList expected;
    QStringList asked;

    bool answer(FaultBench& bench)
    {
        OperatorPrompt& prompt = bench.prompt;
        const QString text = prompt.message();
        asked << text;
        const qint32 state = prompt.state();
        if (state == S::ZV_WAIT_ERROR_MSG)
            return false;
        if (state == S::ZV_WAIT_FOR_BOOL_REPLY)
            prompt.answerBool(expected.contains(text));
        else if (state == S::ZV_WAIT_FOR_DOUBLE_REPLY)
            prompt.answerDouble(bench.status.operatingMode == S::ZV_MODE_ADM_CALIBRATION ? 5.0 : 1.5);
        else if (state == S::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY)
            prompt.answerRatioVerification(1, 400, 5, false);
        else if (state == S::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY)
            prompt.answerRatioVerification(1, 14400, 120, false);
        else if (state == S::ZV_WAIT_FOR_MULTI_OPTION_REPLY)
            prompt.answerMultiOption(0);
        else if (state == S::ZV_WAIT_INFO_MSG)
            prompt.answerInfo();
        else
            prompt.answerContinue();
        return true;
    }
};

// A test run once: what it filed, the questions asked, the calibrations it
// stored and the prompt it ended on; and the ticks at which it first and
// last had the generator on and gave the CT board an order.
struct BenchRun
{
    QStringList filed;
    // The run under way when the unit heard of the fault, and the
    // calibrations stored by then and in the end.
    QString hit;
    int storedWhenNoticed = 0;
    bool promptLeftOpen = false;
    int lastStore = -1;
    QStringList asked;
    int ticks = 0;
    int firstDriven = -1;
    int lastDriven = -1;
    int firstOrder = -1;
    int lastOrder = -1;
    int storedCalibrations = 0;
    bool burdenCodesWritten = false;
    QString endPrompt;
};


// Runs a test or calibration on a fresh bench; with `at` >= 0 the fault
// happens before that tick (a generator fault once the generator drives, a
// board fault at the first order after it).
BenchRun runOnBench(const BenchProcedure& procedure, const BenchOperator& healthy, BenchFault fault, int at)
{
    ScratchRoot root;
    FaultBench bench(procedure.customerLoad);
    BenchOperator person = healthy;
    const bool calibration = procedure.type == T::TestTypeUnknown;
    if (calibration) {
        bench.voltageTicks = procedure.calibration == C::Mode::Admittance ? 0 : bench.voltageTicks;
        if (bench.calibrations.enter(procedure.calibration).errorCode != ERR_NONE)
            return BenchRun();
    } else {
        Sequence sequence;
        sequence.sequenceName = QStringLiteral("Check");
        sequence.setups << benchSetupOf(procedure.type);
        if (bench.engine.start(sequence).errorCode != ERR_NONE)
            return BenchRun();
    }
    const auto running = [&] { return bench.status.operatingMode != S::ZV_MODE_IDLE; };
    BenchRun run;
    bool injected = at < 0;
    int stale = 0;
    for (int tick = 0; tick < 5000 && (running() || bench.prompt.isOpen()); ++tick) {
        if (bench.prompt.isOpen() && !person.answer(bench))
            break;
        if (!injected && tick >= at) {
            switch (fault) {
            case BenchFault::RecordsLost:
                bench.lose();
                injected = true;
                break;
            case BenchFault::CoreStalled:
                bench.notice();
                stale = 3;
                injected = true;
                break;
            case BenchFault::FeedbackLost:
                if (!bench.wfgIsOff()) {
                    bench.report(feedbackMissing, true);
                    injected = true;
                }
                break;
            case BenchFault::BoardError:
                bench.boardDead = true;
                injected = true;
                break;
            case BenchFault::ProbeLost:
                bench.dropProbe(0);
                injected = true;
                break;
            }
        }
        if (stale > 0 && --stale == 0) {
            bench.report(adcsSilent, false);
            continue;
        }
        const bool driven = !bench.wfgIsOff();
        const int orders = bench.orders;
        const int stored = bench.storedCalibrations();
        const bool codesWritten = root.exists(BurdenController::calibrationFile);
        bench.tick(stale == 0);
        if (bench.storedCalibrations() != stored || root.exists(BurdenController::calibrationFile) != codesWritten)
            run.lastStore = tick;
        if (std::exchange(bench.boardErrorDue, false))
            bench.report(boardSilent, false);
        if (driven) {
            run.firstDriven = run.firstDriven < 0 ? tick : run.firstDriven;
            run.lastDriven = tick;
        }
        if (bench.orders != orders) {
            run.firstOrder = run.firstOrder < 0 ? tick : run.firstOrder;
            run.lastOrder = tick;
        }
        ++run.ticks;
    }
    run.filed = filedResults(bench.status.stationSequenceResults);
    run.asked = person.asked;
    run.storedCalibrations = bench.storedCalibrations();
    run.storedWhenNoticed = bench.storedWhenNoticed;
    run.hit = bench.hit;
    run.promptLeftOpen = bench.prompt.isOpen();
    run.burdenCodesWritten = root.exists(BurdenController::calibrationFile);
    run.endPrompt = bench.prompt.isOpen() || person.asked.isEmpty() ? bench.prompt.message() : person.asked.last();
    return run;
}

QString faultName(BenchFault fault)
{
    switch (fault) {
    case BenchFault::RecordsLost:
        return QStringLiteral("records lost");
    case BenchFault::CoreStalled:
        return QStringLiteral("core stalled");
    case BenchFault::FeedbackLost:
        return QStringLiteral("generator feedback lost");
    case BenchFault::BoardError:
        return QStringLiteral("CT board I2C error");
    case BenchFault::ProbeLost:
        return QStringLiteral("probe A lost");
    }
    return QString();
}

// Where in the healthy run a fault happens, as a share of its ticks.
const struct
{
    const char* name;
    double share;
} faultPositions[] = {{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}};

const QString wfgReply = QStringLiteral("Are the current cables bypassed?");
const QString burdenReply = QStringLiteral("Is the burden adapter connected?");
}

Q_DECLARE_METATYPE(BenchFault)
Q_DECLARE_METATYPE(FaultOutcome)

// Every test procedure and calibration of the field tester on a bench whose
// readings move with the results, with each device fault it can meet at the
// start, in the middle and at the end of a healthy run: the running test is
// filed with the fault's reason, asks to try again, or (where the fault
// never touched its figures) keeps its verdict; a device error files every
// later test with it; a calibration that met one stores nothing.
class tst_DeviceFaultsOnBench : public QObject
{
    Q_OBJECT

private slots:
    void healthyRunsGiveAVerdict_data();
    void healthyRunsGiveAVerdict();
    void faultNeverBecomesAVerdict_data();
    void faultNeverBecomesAVerdict();
};

namespace {
struct ProcedureRow
{
    const char* name;
    BenchProcedure procedure;
    QStringList replies;
};

const QVector<ProcedureRow>& benchProcedures()
{
    using M = C::Mode;
    const M none = M::External;
    static const QVector<ProcedureRow> rows{
        {"accuracy", {T::MeterAccuracy, false, none}, {}},
        {"time run", {T::MeterTimeRun, false, none}, {}},
        {"drive", {T::MeterDrive, false, none}, {}},
        {"timed register", {T::MeterTimedRegister, false, none}, {}},
        {"energy delivery", {T::MeterEnergyDelivery, false, none}, {}},
        {"demand", {T::MeterDemand, false, none}, {}},
        {"CT ratio", {T::CtRatio, true, none}, {}},
        {"CT burden", {T::CtBurden, true, none}, {}},
        {"CT ratio and burden", {T::CtRatioAndBurden, true, none}, {}},
        {"CT admittance", {T::CtAdmittance, true, none}, {}},
        {"CT demagnetisation", {T::CtDemagnetization, true, none}, {}},
        {"CT verification", {T::CtVerification, true, none}, {}},
        {"VT verification", {T::VtVerification, true, none}, {}},
        {"site scan", {T::SiteScanSimple, true, none}, {}},
        {"site scan plus", {T::SiteScanPlus, true, none}, {}},
        {"generator calibration", {T::TestTypeUnknown, false, M::Wfg}, {wfgReply}},
        {"admittance calibration", {T::TestTypeUnknown, false, M::Admittance}, {}},
        {"burden calibration", {T::TestTypeUnknown, false, M::Burden}, {burdenReply}},
    };
    return rows;
}

const ProcedureRow& procedureNamed(const QString& name)
{
    for (const ProcedureRow& row : benchProcedures()) {
        if (name == QLatin1String(row.name))
            return row;
    }
    return benchProcedures().first();
}
}

void tst_DeviceFaultsOnBench::healthyRunsGiveAVerdict_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("filed");
    const QStringList threePhases{"0.0.0 %1", "0.0.1 %1", "0.0.2 %1"};
    const auto phases = [&](const char* verdict) {
        QStringList all;
        for (const QString& phase : threePhases)
            all << phase.arg(QLatin1String(verdict));
        return all;
    };
    QTest::newRow("accuracy") << "accuracy" << QStringList{"0.0.0 fail"};
    QTest::newRow("time run") << "time run" << QStringList{"0.0.0 fail"};
    QTest::newRow("drive") << "drive" << QStringList{"0.0.0 pass"};
    QTest::newRow("timed register") << "timed register" << QStringList{"0.0.0 fail"};
    QTest::newRow("energy delivery") << "energy delivery" << QStringList{"0.0.0 fail"};
    QTest::newRow("demand") << "demand" << QStringList{"0.0.0 fail"};
    QTest::newRow("CT ratio") << "CT ratio" << phases("pass");
    QTest::newRow("CT burden") << "CT burden" << phases("pass");
    QTest::newRow("CT ratio and burden") << "CT ratio and burden" << phases("pass");
    QTest::newRow("CT admittance") << "CT admittance" << phases("pass");
    QTest::newRow("CT demagnetisation") << "CT demagnetisation" << phases("pass");
    QTest::newRow("CT verification") << "CT verification" << phases("pass");
    QTest::newRow("VT verification") << "VT verification" << phases("pass");
    QTest::newRow("site scan") << "site scan" << QStringList{"0.0.0 fail"};
    QTest::newRow("site scan plus") << "site scan plus" << QStringList{"0.0.0 fail"};
    QTest::newRow("generator calibration") << "generator calibration" << QStringList();
    QTest::newRow("admittance calibration") << "admittance calibration" << QStringList();
    QTest::newRow("burden calibration") << "burden calibration" << QStringList();
}

// The fixture itself: without a fault every procedure runs to its verdict
// and every calibration to its success, asking nothing but what its run asks.
void tst_DeviceFaultsOnBench::healthyRunsGiveAVerdict()
{
    QFETCH(QString, procedure);
    QFETCH(QStringList, filed);
    const ProcedureRow& row = procedureNamed(procedure);
    BenchOperator healthy{row.replies, {}};
    const BenchRun run = runOnBench(row.procedure, healthy, BenchFault::RecordsLost, -1);
    QCOMPARE(run.filed, filed);
    QVERIFY(!run.promptLeftOpen);
    if (row.procedure.type != T::TestTypeUnknown)
        return;
    QVERIFY2(run.endPrompt.endsWith(QLatin1String("finished successfully")),
             qPrintable(run.endPrompt + " / " + run.asked.join(" | ")));
    if (row.procedure.calibration == C::Mode::Burden)
        QVERIFY(run.burdenCodesWritten);
    else
        QCOMPARE(run.storedCalibrations, row.procedure.calibration == C::Mode::Wfg ? 2 : 1);
}

void tst_DeviceFaultsOnBench::faultNeverBecomesAVerdict_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<BenchFault>("fault");
    QTest::addColumn<double>("share");
    QTest::addColumn<FaultOutcome>("outcome");
    // The reason the running test is filed with, or the question it asks.
    QTest::addColumn<QString>("reason");

    const QString lost = SequenceEngine::samplesLostReason();
    const QString probeGone = DeviceErrors::probeLostReason();
    const QString adcs = adcsSilent.toString();
    const QString feedback = feedbackMissing.toString();
    const QString board = boardSilent.toString();
    const QString openLoop = QStringLiteral("Circuit may be open. Check the test switch, then hit Enter to restart.");
    const QString connectProbe = QStringLiteral("Connect a current probe to the unit");
    const QString calLost = QStringLiteral(" calibration failed!\r\n\r\n") + CalibrationModes::samplesLostText();
    const auto all = [&](const char* procedure, BenchFault fault, FaultOutcome outcome, const QString& reason) {
        for (const auto& at : faultPositions)
            QTest::addRow("%s, %s at the %s", procedure, qPrintable(faultName(fault)), at.name)
                << QString::fromLatin1(procedure) << fault << at.share << outcome << reason;
    };
    const auto one = [&](const char* procedure, BenchFault fault, int position, FaultOutcome outcome, const QString& reason) {
        const auto& at = faultPositions[position];
        QTest::addRow("%s, %s at the %s", procedure, qPrintable(faultName(fault)), at.name)
            << QString::fromLatin1(procedure) << fault << at.share << outcome << reason;
    };
    constexpr int start = 0, middle = 1, end = 2;

    // Meter tests on the generator: a count started anew starts sound.
    for (const char* meter : {"accuracy", "time run"}) {
        one(meter, BenchFault::RecordsLost, start, FaultOutcome::Sound, QString());
        one(meter, BenchFault::RecordsLost, middle, FaultOutcome::Invalid, lost);
        one(meter, BenchFault::RecordsLost, end, FaultOutcome::Invalid, lost);
    }
    for (const char* meter : {"drive", "timed register", "energy delivery", "demand"})
        all(meter, BenchFault::RecordsLost, FaultOutcome::Invalid, lost);
    for (const char* meter : {"accuracy", "time run", "drive", "timed register", "energy delivery", "demand"}) {
        all(meter, BenchFault::CoreStalled, FaultOutcome::Error, adcs);
        all(meter, BenchFault::FeedbackLost, FaultOutcome::Error, feedback);
        all(meter, BenchFault::BoardError, FaultOutcome::Error, board);
    }

    // CT tests on the customer's load: the ratio and burden test takes its
    // figures from its start, after the checks of the site.
    for (const char* ctTest : {"CT ratio", "CT burden", "CT ratio and burden"}) {
        one(ctTest, BenchFault::RecordsLost, start, FaultOutcome::Sound, QString());
        one(ctTest, BenchFault::RecordsLost, middle, FaultOutcome::Invalid, lost);
        one(ctTest, BenchFault::RecordsLost, end, FaultOutcome::Invalid, lost);
    }
    all("CT demagnetisation", BenchFault::RecordsLost, FaultOutcome::Invalid, lost);
    for (const char* ctTest : {"CT ratio", "CT burden", "CT ratio and burden", "CT demagnetisation"}) {
        all(ctTest, BenchFault::CoreStalled, FaultOutcome::Error, adcs);
        all(ctTest, BenchFault::BoardError, FaultOutcome::Error, board);
    }
    // A ratio test reads the probe: gone before it starts, it asks for one.
    for (const char* ratioTest : {"CT ratio", "CT ratio and burden"}) {
        one(ratioTest, BenchFault::ProbeLost, start, FaultOutcome::Retry, connectProbe);
        one(ratioTest, BenchFault::ProbeLost, middle, FaultOutcome::Invalid, probeGone);
        one(ratioTest, BenchFault::ProbeLost, end, FaultOutcome::Invalid, probeGone);
    }
    all("CT burden", BenchFault::ProbeLost, FaultOutcome::Sound, QString());
    all("CT admittance", BenchFault::RecordsLost, FaultOutcome::Invalid, lost);
    all("CT admittance", BenchFault::CoreStalled, FaultOutcome::Error, adcs);
    all("CT admittance", BenchFault::FeedbackLost, FaultOutcome::Retry, openLoop);
    all("CT admittance", BenchFault::BoardError, FaultOutcome::Error, board);

    // A nameplate read by the operator takes no figure from the converters.
    for (const char* verification : {"CT verification", "VT verification"}) {
        all(verification, BenchFault::RecordsLost, FaultOutcome::Sound, QString());
        all(verification, BenchFault::CoreStalled, FaultOutcome::Error, adcs);
    }

    // A site scan takes the latest result; on the customer's load it gives
    // the CT board no order.
    for (const char* scan : {"site scan", "site scan plus"}) {
        all(scan, BenchFault::RecordsLost, FaultOutcome::Invalid, lost);
        all(scan, BenchFault::CoreStalled, FaultOutcome::Error, adcs);
        all(scan, BenchFault::ProbeLost, FaultOutcome::Invalid, probeGone);
    }

    // Calibrations: lost records while measuring, a board or the generator
    // lost, the results stopped: an error, and nothing stored after it.
    for (const auto& cal : {std::pair<const char*, const char*>{"generator calibration", "WFG"},
                            {"admittance calibration", "Admittance"},
                            {"burden calibration", "Burden"}}) {
        one(cal.first, BenchFault::RecordsLost, middle, FaultOutcome::Error, QLatin1String(cal.second) + calLost);
        all(cal.first, BenchFault::CoreStalled, FaultOutcome::Error, QStringLiteral("ADCs are not responding!"));
        all(cal.first, BenchFault::FeedbackLost, FaultOutcome::Error, QStringLiteral("Missing WFG Feedback"));
        all(cal.first, BenchFault::BoardError, FaultOutcome::Error, boardSilent.errorString);
    }
    // Lost as the last figure is stored: the generator's and the burden's
    // calibrations have taken all theirs before; the admittance's stores
    // with its fifth.
    one("generator calibration", BenchFault::RecordsLost, end, FaultOutcome::Sound, QString());
    one("admittance calibration", BenchFault::RecordsLost, end, FaultOutcome::Error, QStringLiteral("Admittance") + calLost);
    one("burden calibration", BenchFault::RecordsLost, end, FaultOutcome::Sound, QString());
}

void tst_DeviceFaultsOnBench::faultNeverBecomesAVerdict()
{
    QFETCH(QString, procedure);
    QFETCH(BenchFault, fault);
    QFETCH(double, share);
    QFETCH(FaultOutcome, outcome);
    QFETCH(QString, reason);
    const ProcedureRow& row = procedureNamed(procedure);
    BenchOperator healthy{row.replies, {}};
    // A fault happens where the procedure can meet it: the generator's while
    // it drives, the board's between its first order and its last, any other
    // before the last result is filed or calibration stored.
    const BenchRun reference = runOnBench(row.procedure, healthy, fault, -1);
    int first = 1;
    int last = reference.lastStore >= 0 ? reference.lastStore : reference.ticks - 1;
    if (fault == BenchFault::FeedbackLost) {
        first = reference.firstDriven;
        last = reference.lastDriven;
    } else if (fault == BenchFault::BoardError) {
        first = reference.firstOrder;
        last = reference.lastOrder;
    }
    QVERIFY2(first >= 0, "the procedure never meets this fault");
    const int at = std::max(1, first + int(std::lround(share * (last - first))));
    const BenchRun run = runOnBench(row.procedure, healthy, fault, at);
    const QByteArray shown = (QStringLiteral("filed: ") + run.filed.join(QStringLiteral(" | ")) + QStringLiteral("; asked: ")
                              + run.asked.join(QStringLiteral(" | ")) + QStringLiteral("; hit ") + run.hit)
                                 .toUtf8();

    if (row.procedure.type == T::TestTypeUnknown && outcome == FaultOutcome::Sound) {
        QCOMPARE(run.endPrompt, reference.endPrompt);
        QCOMPARE(run.storedCalibrations, reference.storedCalibrations);
        QCOMPARE(run.burdenCodesWritten, reference.burdenCodesWritten);
        return;
    }
    if (row.procedure.type == T::TestTypeUnknown) {
        // A calibration ends with the error shown and stores nothing once
        // the unit has heard of the fault.
        QVERIFY2(run.endPrompt.startsWith(reason), qPrintable(run.endPrompt + " / " + shown));
        QCOMPARE(run.storedCalibrations, run.storedWhenNoticed);
        QVERIFY(!run.burdenCodesWritten);
        return;
    }

    // What was filed before the fault keeps its verdict; the run under way
    // when it came carries the reason (or keeps its verdict where the fault
    // never touched its figures), and after a device error every later run
    // carries the error.
    QVERIFY2(!run.hit.isEmpty(), shown.constData());
    const auto filedAs = [&](const QString& key) {
        for (const QString& f : run.filed) {
            if (f.startsWith(key + QLatin1Char(' ')))
                return f.mid(key.size() + 1);
        }
        return QStringLiteral("(not filed)");
    };
    const QString hit = filedAs(run.hit);
    const bool verdict = hit == QLatin1String("pass") || hit == QLatin1String("fail");
    switch (outcome) {
    case FaultOutcome::Sound:
        QCOMPARE(run.filed, reference.filed);
        return;
    case FaultOutcome::Invalid:
        QVERIFY2(hit == reason, shown.constData());
        break;
    case FaultOutcome::Error:
        QVERIFY2(hit == reason, shown.constData());
        QVERIFY2(run.endPrompt == reason.mid(reason.indexOf(QLatin1String(": ")) + 2), qPrintable(run.endPrompt));
        for (const QString& f : run.filed.mid(run.filed.indexOf(run.hit + QLatin1Char(' ') + hit)))
            QVERIFY2(f.endsWith(QLatin1Char(' ') + reason), shown.constData());
        break;
    case FaultOutcome::Retry:
        QVERIFY2(run.asked.contains(reason), shown.constData());
        QVERIFY2(hit == skippedError || hit == QLatin1String("Skipped"), shown.constData());
        break;
    }
    QVERIFY2(!verdict, shown.constData());
}

ORVANE_TEST_GUILESS_MAIN(tst_DeviceFaultsOnBench)
#include "tst_DeviceFaultsOnBench.moc"
