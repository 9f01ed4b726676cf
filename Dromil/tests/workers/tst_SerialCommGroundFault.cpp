/*
 * Runs the worker's ground-fault test one virtual tick at a time and checks the states it passes,
 * the settings it puts on the wire and the end it records. The usual order is to build a rig, tick
 * it into monitoring, script the charger and the line voltage, and only then ask for a start,
 * since a start is refused outside monitoring or below 1 V. The first tick after an accepted start
 * sends 5 mA; later ticks wait for current, climb the ramp and finish in monitoring or in an
 * error. Where a test expects a certain setting, it clears the recorded traffic just before the
 * ticks that should send it.
 */
#include "workers/SerialCommRig.h"

#include "helpers/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

// The GFCI board's ground-fault trip test on a virtual clock against a
// scripted charger: the currents sent are read back by Python's struct and
// compared with numpy's single-precision steps.
class tst_SerialCommGroundFault : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void currentRisesUntilTheChargerTrips_data();
    void currentRisesUntilTheChargerTrips();
    void startNeedsLineVoltage_data();
    void startNeedsLineVoltage();
    void injectionWithoutCurrentIsAnError();
    void lineLostEndsTheTest();
    void stopEndsTheTestOnlyWhereOneRuns();
    void lostPollOnTheRampEndsItUnmeasured_data();
    void lostPollOnTheRampEndsItUnmeasured();
};

namespace {
constexpr double kLineVolts = 240.0;

SerialCommRig::Board gfciForTest()
{
    return {QStringLiteral("GFCI-BL"), QStringLiteral("GFCI-MA"), Version(1, 1, 13, 'r'), QString()};
}

SerialCommRig::Board mitmForTest()
{
    return {QStringLiteral("MITM-BL"), QStringLiteral("MITM-MA"), Version(1, 0, 3, 'r'), QString()};
}

// {enabled, voltage, current} of each ground-fault setting the host sent,
// decoded by struct, and numpy's float32 steps from 0.005 by 0.001 up to the
// first at or above 0.035, all as JSON.
QJsonObject decodeInPython(const QByteArray& hostBytes)
{
    // Elements 0, 1 and 3 of a checked frame are read as address, command and hex body. A frame
    // whose element 4 is false is left out, so it shows up later as a missing setting in the
    // count.
    QStringList bodies;
    for (const QJsonValue& value : framesCheckedByPython(hostBytes)) {
        const QJsonArray frame = value.toArray();
        if (frame.at(0).toInt() == GFCI::address && frame.at(1).toInt() == GFCI_SET_GROUND_FAULT_TEST
            && frame.at(4).toBool())
            bodies << frame.at(3).toString();
    }
    QProcess python;
    // The format takes 12 little-endian bytes: three flags, a pad byte and two 32-bit floats. Any
    // other length makes unpack raise, and then nothing is printed. Each step is widened to
    // double, raised by 0.001 and rounded back to float32, so the rounding accumulates from step
    // to step and a plain sum of doubles would drift away from it.
    python.start(debianPython(), {QStringLiteral("-c"), QStringLiteral(R"PY(
import json, struct, sys
import numpy as np
sent = []
for line in sys.stdin.read().split():
    enabled, dc, full, voltage, current = struct.unpack("<???xff", bytes.fromhex(line))
    sent.append([enabled, voltage, current])
steps = [np.float32(0.005)]
while float(steps[-1]) < 0.035:
    steps.append(np.float32(float(steps[-1]) + 0.001))
print(json.dumps({"sent": sent, "steps": [float(s) for s in steps]}))
)PY")});
    // An empty object, from here or from output that is not JSON, gives the caller an empty list
    // of steps, which its size check turns into a failure.
    if (!python.waitForStarted())
        return {};
    python.write(bodies.join('\n').toLatin1() + '\n');
    // The script reads its input to the end, so it would sit waiting until the time limit if this
    // channel stayed open.
    python.closeWriteChannel();
    python.waitForFinished(30000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Three ticks take a freshly built rig from scanning to monitoring. A failed QCOMPARE returns from
// this helper only: the test is marked as failed, but its caller runs on.
void startMonitoring(SerialCommRig& rig)
{
    rig.tick(3);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
}

// Returns the worker's answer, an empty ErrorCodeString when the start was accepted. Acceptance
// only changes the state; the first setting goes out on the next tick.
ErrorCodeString startTest(SerialCommRig& rig)
{
    return rig.ask([](SerialComm& scm, const eLambda& done) { scm.gfciSetGfciTestEnabled(true, done); });
}
}

void tst_SerialCommGroundFault::initTestCase()
{
    // Qt can queue an argument from one thread to another only if its type is registered, so this
    // comes before any rig exists.
    qRegisterMetaType<SerialComGfciStatus>();
}

void tst_SerialCommGroundFault::currentRisesUntilTheChargerTrips_data()
{
    QTest::addColumn<double>("tripAmps"); // 0: never trips
    QTest::addColumn<double>("lastStepAtLeast");

    // The margin of 1e-6 lets the float32 step nearest 12 mA match even if rounding left it
    // slightly below 0.012. The ramp's top has no margin because the Python loop ends on the same
    // plain comparison with 0.035.
    QTest::newRow("trips at 12 mA") << 0.012 << 0.012 - 1e-6;
    QTest::newRow("never trips: ends at 35 mA") << 0.0 << 0.035;
}

void tst_SerialCommGroundFault::currentRisesUntilTheChargerTrips()
{
    QFETCH(double, tripAmps);
    QFETCH(double, lastStepAtLeast);

    const SerialCommRig::Board mitm = mitmForTest();
    SerialCommRig rig(gfciForTest(), &mitm);
    QVERIFY(rig.started);
    startMonitoring(rig);
    // The second argument makes the injected voltage 10 % low, which is what brings about the
    // single voltage correction checked below.
    rig.gfciModel->setCharger(kLineVolts, -0.10, tripAmps);
    rig.setLineVoltage(kLineVolts);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    rig.gfci->clearTraffic();

    QCOMPARE(startTest(rig), ErrorCodeString());
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_GROUND_FAULT_START);
    QVector<qint64> stepTimes;
    double lastSet = 0;
    SerialComGfciStatus record;
    // At 200 ms a tick this allows 80 s, while the whole ramp from 5 to 35 mA at 1 mA a second
    // needs about 30 s.
    for (int i = 0; i < 400; ++i) {
        rig.tick();
        record = rig.gfciRecord();
        if (record.gfciState == SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING && record.lastGfciSetCurrent != lastSet)
            stepTimes << rig.clock->nowMs();
        // Updated in every state, so the 5 mA set before the ramp is already known when testing
        // begins and is not counted as a step.
        lastSet = record.lastGfciSetCurrent;
        if (record.gfciState == SerialComGfciStatus::GFCI_MONITORING_STATE)
            break;
    }
    QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(rig.gfciModel->hasTripped(), tripAmps > 0);
    QCOMPARE(record.groundFaultEnd,
             tripAmps > 0 ? SerialComGfciStatus::GF_END_TRIPPED : SerialComGfciStatus::GF_END_RAMP_TOP);
    QVERIFY(record.groundFaultMeasured());

    const QJsonObject decoded = decodeInPython(rig.gfci->received());
    const QJsonArray sent = decoded.value("sent").toArray();
    const QJsonArray steps = decoded.value("steps").toArray();
    // From 0.005 to 0.035 there are at least 31 values. The check also keeps the search below from
    // running on an empty array.
    QVERIFY(steps.size() > 30);
    int last = 0;
    // Finds the index of the last step sent. For a trip at 12 mA the values 5, 6, 7 and so on
    // reach it at index 7, so 2 + 7 + 1 = 10 settings are expected. The search ends in any case,
    // as the last step is at or above 0.035.
    while (steps.at(last).toDouble() < lastStepAtLeast)
        ++last;
    // Start at 5 mA at the line voltage, one correction of the voltage
    // (10 % low) at the same current, then a step of 1 mA a second, and
    // finally the board's default setting: injection off.
    QCOMPARE(sent.size(), 2 + last + 1);
    QCOMPARE(sent.first().toArray(), (QJsonArray{true, float(kLineVolts), float(0.005)}));
    const QJsonArray correction = sent.at(1).toArray();
    QCOMPARE(correction.at(2).toDouble(), double(float(0.005)));
    QVERIFY(qAbs(correction.at(1).toDouble() - 0.9 * kLineVolts) < 0.01);
    for (int i = 1; i <= last; ++i) {
        // Settings 0 and 1 both carry step 0, so step i is setting i + 1 and the switch-off
        // follows step `last`.
        const QJsonArray step = sent.at(1 + i).toArray();
        QCOMPARE(step.at(0).toBool(), true);
        // The voltage is corrected once only: every step reuses the corrected value exactly.
        QCOMPARE(step.at(1).toDouble(), correction.at(1).toDouble());
        QCOMPARE(step.at(2).toDouble(), steps.at(i).toDouble());
    }
    QCOMPARE(sent.last().toArray(), (QJsonArray{false, 0, 0}));
    // Switching the injection off must not overwrite the last current set, which is still readable
    // once the side monitors again.
    QCOMPARE(record.lastGfciSetCurrent, steps.at(last).toDouble());
    QCOMPARE(stepTimes.size(), last);
    for (int i = 1; i < stepTimes.size(); ++i)
        QCOMPARE(stepTimes.at(i) - stepTimes.at(i - 1), qint64(1000));
    // The last step that still flowed is kept for the report.
    QVERIFY(qAbs(record.lastMeasuredGfciCurrent - steps.at(last - 1).toDouble()) < 0.0002);
}

void tst_SerialCommGroundFault::startNeedsLineVoltage_data()
{
    QTest::addColumn<double>("volts"); // negative: no metrology result yet
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<quint32>("state");

    const ErrorCodeString noVoltage(2, "There is no voltage for GFCI test");
    // This row and the next pin the limit: 1 V itself is enough, anything tested below it is
    // refused with code 2 and leaves the state alone.
    QTest::newRow("0.99 V") << 0.99 << noVoltage << quint32(SerialComGfciStatus::GFCI_MONITORING_STATE);
    QTest::newRow("1.0 V") << 1.0 << ErrorCodeString() << quint32(SerialComGfciStatus::GFCI_GROUND_FAULT_START);
    QTest::newRow("no result yet") << -1.0 << noVoltage << quint32(SerialComGfciStatus::GFCI_MONITORING_STATE);
}

void tst_SerialCommGroundFault::startNeedsLineVoltage()
{
    QFETCH(double, volts);
    QFETCH(ErrorCodeString, result);
    QFETCH(quint32, state);

    SerialCommRig rig(gfciForTest());
    QVERIFY(rig.started);
    // Refused outside monitoring, whatever the voltage.
    rig.setLineVoltage(kLineVolts);
    QCOMPARE(startTest(rig), ErrorCodeString(6, "GFCI is not in monitoring state"));
    startMonitoring(rig);
    // Both branches replace the 240 V set above. The negative one hands the worker an empty result
    // on its own thread, and that has to count as no voltage.
    if (volts >= 0)
        rig.setLineVoltage(volts);
    else
        rig.onWorker([&rig] { rig.scm->newTdMeasurement(MetTdResults()); });
    QCOMPARE(startTest(rig), result);
    QCOMPARE(quint32(rig.gfciRecord().gfciState), state);
}

// A live line and no fault current for 4 s: the injection failed, and the
// charger must not pass for having tripped.
void tst_SerialCommGroundFault::injectionWithoutCurrentIsAnError()
{
    const SerialCommRig::Board mitm = mitmForTest();
    SerialCommRig rig(gfciForTest(), &mitm);
    QVERIFY(rig.started);
    startMonitoring(rig);
    rig.gfciModel->setCharger(kLineVolts, 0, 0.012, false);
    rig.setLineVoltage(kLineVolts);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    QCOMPARE(startTest(rig), ErrorCodeString());
    rig.tick(); // 5 mA sent
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_GROUND_FAULT_WAIT_FOR_CURRENT);
    // The wait is over only when more than 4000 ms have passed: at exactly 4000 ms the state still
    // holds, and the next tick, at 4200 ms, raises the error.
    rig.tick(20); // 4000 ms
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_GROUND_FAULT_WAIT_FOR_CURRENT);
    rig.gfci->clearTraffic();
    rig.tick();

    const SerialComGfciStatus record = rig.gfciRecord();
    QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_TESTING_ERROR);
    QCOMPARE(record.lastKnownErrorState, SerialComGfciStatus::GFCI_GROUND_FAULT_WAIT_FOR_CURRENT);
    QCOMPARE(record.errorReturnState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QVERIFY(record.lastKnownError.errorString.contains("No ground fault current"));
    // The signal may be seen later than the record, so the count is polled instead of read once.
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QString("GFCI"));
    const QVector<BppFrame> settings = SerialCommRig::requests(rig.gfci, GFCI_SET_GROUND_FAULT_TEST);
    QCOMPARE(settings.size(), 1);
    // Default parameters are the switch-off setting, so a failed injection is also turned off.
    QCOMPARE(settings.first().body, GfciGroundFaultParams().toWire());

    // Cleared, the side monitors again.
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.gfciExitFromError(done); }), ErrorCodeString());
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
}

// The charger's protection opened the line: the test ends as a trip does.
void tst_SerialCommGroundFault::lineLostEndsTheTest()
{
    const SerialCommRig::Board mitm = mitmForTest();
    SerialCommRig rig(gfciForTest(), &mitm);
    QVERIFY(rig.started);
    startMonitoring(rig);
    rig.gfciModel->setCharger(kLineVolts, 0, 0, false);
    rig.setLineVoltage(kLineVolts);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    QCOMPARE(startTest(rig), ErrorCodeString());
    // The first tick sends 5 mA and the other two wait for current, well inside the 4 s after
    // which missing current would be an error instead.
    rig.tick(3);
    // Half a volt is below the 1 V a start needs, and one tick is enough to end the test.
    rig.setLineVoltage(0.5);
    rig.gfci->clearTraffic();
    rig.tick();
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(SerialCommRig::requests(rig.gfci, GFCI_SET_GROUND_FAULT_TEST).size(), 1);
    QCOMPARE(errors.count(), 0);
    // No current had flowed yet: nothing was measured to grade.
    QCOMPARE(rig.gfciRecord().groundFaultEnd, SerialComGfciStatus::GF_END_INTERRUPTED);
    QVERIFY(!rig.gfciRecord().groundFaultMeasured());
}

void tst_SerialCommGroundFault::stopEndsTheTestOnlyWhereOneRuns()
{
    const SerialCommRig::Board mitm = mitmForTest();
    SerialCommRig rig(gfciForTest(), &mitm);
    QVERIFY(rig.started);
    const auto stop = [](SerialComm& scm, const eLambda& done) { scm.gfciSetGfciTestEnabled(false, done); };
    // Scanning: nothing changes, success all the same.
    QCOMPARE(rig.ask(stop), ErrorCodeString());
    // No tick has run yet, so the side is still scanning and has no test to stop.
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_SCANNING_STATE);
    QVERIFY(SerialCommRig::requests(rig.gfci, GFCI_SET_GROUND_FAULT_TEST).isEmpty());

    startMonitoring(rig);
    rig.gfciModel->setCharger(kLineVolts, 0, 0.030);
    rig.setLineVoltage(kLineVolts);
    QCOMPARE(startTest(rig), ErrorCodeString());
    // Eight ticks are 1.6 s. At 1 mA a second the ramp is then far from the 30 mA trip, so it is
    // the stop that ends the test.
    rig.tick(8);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING);
    rig.gfci->clearTraffic();
    QCOMPARE(rig.ask(stop), ErrorCodeString());
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    const QVector<BppFrame> settings = SerialCommRig::requests(rig.gfci, GFCI_SET_GROUND_FAULT_TEST);
    QCOMPARE(settings.size(), 1);
    QCOMPARE(settings.first().body, GfciGroundFaultParams().toWire());
}

void tst_SerialCommGroundFault::lostPollOnTheRampEndsItUnmeasured_data()
{
    QTest::addColumn<int>("lostPolls");
    QTest::addColumn<bool>("scanned");
    QTest::newRow("one") << 1 << false;
    QTest::newRow("three: the board is gone") << 3 << true;
}

// A status poll left unanswered on the ramp may hide the trip: the test
// ends unmeasured with its reason and the injection off. A board that
// answers again is polled on (back in monitoring, not scanned for); one
// silent three times is scanned for and found again.
void tst_SerialCommGroundFault::lostPollOnTheRampEndsItUnmeasured()
{
    QFETCH(int, lostPolls);
    QFETCH(bool, scanned);
    const SerialCommRig::Board mitm = mitmForTest();
    SerialCommRig rig(gfciForTest(), &mitm);
    QVERIFY(rig.started);
    startMonitoring(rig);
    rig.gfciModel->setCharger(kLineVolts, 0, 0.025);
    rig.setLineVoltage(kLineVolts);
    const quint32 finds = rig.gfciRecord().boardFinds;
    QCOMPARE(startTest(rig), ErrorCodeString());
    QCOMPARE(rig.gfciRecord().groundFaultEnd, SerialComGfciStatus::GF_END_RUNNING);
    // Climbs to 8 mA, with a margin for float32 rounding. The charger would trip at 25 mA, so no
    // trip can be the cause of the end that follows.
    for (int i = 0; i < 100 && rig.gfciRecord().lastGfciSetCurrent < 0.008 - 1e-6; ++i)
        rig.tick();
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING);
    // Only status polls go unanswered, so the switch-off setting still gets through to the board.
    rig.gfci->setFault(SimMcFault::of(SimMcFault::NoAck).onCommand(GFCI_GET_STATUS).times(lostPolls));
    rig.gfci->clearTraffic();
    // The first lost poll ends the test in both rows; they differ only in what happens to the
    // board afterwards.
    rig.tick();
    SerialComGfciStatus record = rig.gfciRecord();
    QCOMPARE(record.groundFaultEnd, SerialComGfciStatus::GF_END_INTERRUPTED);
    QVERIFY(!record.groundFaultMeasured());
    QCOMPARE(record.groundFaultEndReason,
             QStringLiteral("GFCI board did not acknowledge during the ground-fault test. Please test again."));
    const QVector<BppFrame> sent = SerialCommRig::requests(rig.gfci, GFCI_SET_GROUND_FAULT_TEST);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.last().body, GfciGroundFaultParams().toWire());
    // One of the lost polls was used up by the tick above. With three, two more ticks reach the
    // third and the scan; with one, the next poll is answered.
    rig.tick(scanned ? lostPolls - 1 : 1);
    record = rig.gfciRecord();
    if (scanned) {
        QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_SCANNING_STATE);
        rig.tick(3);
        QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
        QCOMPARE(rig.gfciRecord().boardFinds, finds + 1);
    } else {
        QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
        QCOMPARE(record.boardFinds, finds);
    }
    // Finding the board again must not replace the recorded end of the interrupted test.
    QCOMPARE(rig.gfciRecord().groundFaultEnd, SerialComGfciStatus::GF_END_INTERRUPTED);
}

// The Q_OBJECT class is declared in a .cpp file, so its moc output has to be included here, after
// the declaration.
ORVANE_TEST_GUILESS_MAIN(tst_SerialCommGroundFault)
#include "tst_SerialCommGroundFault.moc"
