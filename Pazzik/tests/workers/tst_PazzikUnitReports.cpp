/*
 * Feeds a core running in PazzikCoreRig with invented temperatures, socket states and meter lists,
 * then compares the PazzikStatus or error that comes back. The rig is new for each data row, and
 * startBench has to come first in a test because it seeds and starts the core. Worker reports go
 * through temperatures and fillSockets, which need no answer, while setMeters waits for an error
 * code and text. Prompts are checked from two sides: in the status itself, and through a Python
 * process that is given the core's JSON port.
 */
#include "helpers/DebianPython.h"
#include "helpers/PazzikCoreRig.h"
#include "helpers/RemotePromptVerdict.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>

using S = PazzikStatus;

namespace {
// Varies channel 0 alone among the ADC channels: reading(71) gives 71, 40, 40, 40, 40, 40. The
// generator sensors keep what the constructor gives them, so a test about those sets them
// afterwards.
PazzikTemperatures reading(double adc0)
{
    PazzikTemperatures temps;
    for (int c = 0; c < 6; ++c)
        temps.adc[c] = 40.0;
    temps.adc[0] = adc0;
    return temps;
}

// The address counts from 0 while the texts count sockets from 1: socket(1, MTR_DISCONNECTED)
// speaks of socket 2.
VrmStatus socket(quint8 addr, MeterConnStatus state)
{
    VrmStatus module;
    module.addr = addr;
    module.meterConnected = state;
    return module;
}

// Meters made here differ in their serial alone, so a list of them is uniform until a test changes
// one field, which is then the sole cause of a refusal.
Meter meterOf(const QString& serial)
{
    Meter meter(2);
    meter.meterSerial = serial;
    return meter;
}
}

// What the workers report to the core (temperatures, socket modules) and the
// meters a client puts in the sockets; the prompts they raise are read and
// answered by an independent client of the core's JSON port.
class tst_PazzikUnitReports : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void thermalPrompts_data();
    void thermalPrompts();
    void promptsReadRemotely_data();
    void promptsReadRemotely();
    void meterPulledKeepsItsType();
    void meterInfoRefusals_data();
    void meterInfoRefusals();
    void fansFollowTheGeneratorTemperatures();

private:
    void startBench();
    PazzikStatus temperatures(double adc0);
    ErrorCodeString setMeters(const QVector<Meter>& meters);
    void fillSockets(const QVector<MeterConnStatus>& states);
    QJsonObject remoteClient(const QStringList& arguments);

    // Made by init and freed by cleanup; the helpers use it without a null check, so they may run
    // only between those two.
    std::unique_ptr<PazzikCoreRig> rig;
};

// Qt Test calls this before each data row too, so a count of hot readings or an open prompt can't
// leak from one row into the next.
void tst_PazzikUnitReports::init()
{
    rig = std::make_unique<PazzikCoreRig>();
}

void tst_PazzikUnitReports::cleanup()
{
    rig.reset();
}

// The tick at the end proves that no prompt is open yet, so a prompt seen later comes from what
// the test itself reported.
void tst_PazzikUnitReports::startBench()
{
    rig->seed();
    QVERIFY(rig->start([this](PazzikCore* core) { rig->announceUnit(core); }));
    QCOMPARE(rig->tick().userInputState, S::PZ_WAIT_NONE);
}

// Returns the status that follows this one reading, which lets a caller check the prompt after
// each step of a series. The lambda holds its own copy of the readings and needs nothing from this
// frame.
PazzikStatus tst_PazzikUnitReports::temperatures(double adc0)
{
    const PazzikTemperatures temps = reading(adc0);
    return rig->report([temps](PazzikCore* c) { c->newTemperatures(temps); });
}

// Hands back the core's verdict, not a status; whether the list was taken over has to be read from
// a later tick.
ErrorCodeString tst_PazzikUnitReports::setMeters(const QVector<Meter>& meters)
{
    return rig->ask([meters](PazzikCore* c, const eLambda& done) {
        c->setMeterInfo(meters, QStringLiteral("Universal"), done);
    });
}

// The position in the list is the socket address. A second call overwrites the states of the
// first, which meterInfoRefusals uses to fill a socket that it had reported empty.
void tst_PazzikUnitReports::fillSockets(const QVector<MeterConnStatus>& states)
{
    for (int i = 0; i < states.size(); ++i) {
        const VrmStatus module = socket(quint8(i), states.at(i));
        rig->report([module](PazzikCore* c) { c->newVrmStatus(module); });
    }
}

void tst_PazzikUnitReports::thermalPrompts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<double>>("readings");
    // The prompt each reading leaves, "" for none ("=" the one before stays).
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<int>("modeAfter");
    const QString hot = QStringLiteral("Unit is too hot! Unit needs to cool down.");
    // The third reading raises the prompt and the fourth leaves it as it is. Idle has no mode to
    // end, so the mode stays idle.
    QTest::newRow("three hot readings in idle")
        << int(S::PZ_MODE_IDLE) << QVector<double>{71, 71, 71, 71} << QStringList{"", "", hot, "="}
        << int(S::PZ_MODE_IDLE);
    // The comparison is strict: 70.0 is not above 70, so even three of them leave the count at
    // zero.
    QTest::newRow("exactly the cut-off never counts")
        << int(S::PZ_MODE_IDLE) << QVector<double>{70.0, 70.0, 70.0} << QStringList{"", "", ""}
        << int(S::PZ_MODE_IDLE);
    // The count runs 1, 2, 0, 1, 2: four hot readings in total, but never three in a row.
    QTest::newRow("a normal reading starts the count again")
        << int(S::PZ_MODE_IDLE) << QVector<double>{71, 71, 60, 71, 71} << QStringList{"", "", "", "", ""}
        << int(S::PZ_MODE_IDLE);
    // The same three readings give another text here than in idle, and the mode drops from drive
    // to idle.
    QTest::newRow("three hot readings while a mode runs")
        << int(S::PZ_MODE_DRIVE) << QVector<double>{71, 71, 71}
        << QStringList{"", "", "Unit is too hot! Cooling down..."} << int(S::PZ_MODE_IDLE);
}

// The thermal guard: three readings in a row above 70 degrees C make the
// unit too hot; a working mode ends with the error, idle tells it once.
void tst_PazzikUnitReports::thermalPrompts()
{
    QFETCH(int, mode);
    QFETCH(QVector<double>, readings);
    QFETCH(QStringList, prompts);
    QFETCH(int, modeAfter);
    startBench();
    rig->report([mode](PazzikCore* c) { c->enterMode(S::PZ_OPERATING_MODE(mode)); });
    QString previous;
    PazzikStatus last;
    for (int i = 0; i < readings.size(); ++i) {
        last = temperatures(readings.at(i));
        // Storing the resolved text, not the "=" sign, lets several "=" follow each other and
        // still mean the last real prompt.
        const QString expected = prompts.at(i) == QLatin1String("=") ? previous : prompts.at(i);
        QCOMPARE(last.userInputStateMsg, expected);
        previous = expected;
    }
    // Checked once after the last reading, since a row states the final mode and not the mode at
    // each step.
    QCOMPARE(int(last.operatingMode), modeAfter);
}

void tst_PazzikUnitReports::promptsReadRemotely_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("wrongReply");
    // The idle prompt is an information popup, so an answer carrying a number doesn't fit it.
    QTest::newRow("too hot in idle, a double refused")
        << "hot in idle" << "double" << "infoMsg" << "Unit is too hot! Unit needs to cool down."
        << "Not expecting a double";
    // While a mode runs the prompt is an error, so closing an information popup is the wrong
    // answer here, though it would be the right one in idle.
    QTest::newRow("too hot while a mode runs")
        << "hot in a mode" << "info" << "errorMsg" << "Unit is too hot! Cooling down..." << "No info popup to close";
    // An empty second column means that no wrong answer is tried first.
    QTest::newRow("cool again") << "cool again" << "" << "infoMsg" << "Unit is cool enough to use." << "";
    QTest::newRow("the converters stop in a mode")
        << "results stop" << "bool" << "errorMsg" << "ADCs are not responding!" << "Not expecting a boolean";
}

// Each prompt as a remote client sees it: read in "systemStatus" by its
// names, a wrong answer refused with 5, the right one accepted, "none" after.
void tst_PazzikUnitReports::promptsReadRemotely()
{
    QFETCH(QString, situation);
    QFETCH(QString, wrong);
    QFETCH(QString, state);
    QFETCH(QString, message);
    QFETCH(QString, wrongReply);
    startBench();
    // Both situations need a running mode before the trouble starts: the hot readings would
    // otherwise give the idle text, and the converter error is expected in a mode.
    if (situation == QLatin1String("hot in a mode") || situation == QLatin1String("results stop"))
        rig->report([](PazzikCore* c) { c->enterMode(S::PZ_MODE_DRIVE); });
    if (situation == QLatin1String("results stop")) {
        // Three ticks without a measurement in between are what raises "ADCs are not responding!";
        // reporting anything from the converters here would spoil the case.
        for (int miss = 0; miss < 3; ++miss)
            rig->tick();
    } else {
        for (int i = 0; i < 3; ++i)
            temperatures(71);
    }
    if (situation == QLatin1String("cool again")) {
        // The too-hot popup is closed first, and code 0 shows that the core accepted it. One
        // reading of 49.9 is then enough for the new message, unlike the three needed to get too
        // hot.
        QCOMPARE(int(rig->ask([](PazzikCore* c, const eLambda& done) { c->infoPopupClosed(done); }).errorCode), 0);
        temperatures(49.9);
    }
    // The port is asked of the running core, not fixed in the test. The client's command line
    // becomes, for example, port, "prompt", "double".
    QStringList arguments{QString::number(rig->readOnCore<quint16>([](PazzikCore* c) { return c->jsonServerPort(); })),
                          QStringLiteral("prompt")};
    // Left out altogether when empty, so that the script gets two arguments and not a third blank
    // one.
    if (!wrong.isEmpty())
        arguments << wrong;
    checkRemotePrompt(remoteClient(arguments), state, message, !wrong.isEmpty(), wrongReply);
}

// The client runs while the core keeps ticking, as its watchdog would.
QJsonObject tst_PazzikUnitReports::remoteClient(const QStringList& arguments)
{
    QProcess python;
    // The script is found through the ORVANE_TEST_SOURCE_DIR environment variable, which must
    // point at the source tree when the test runs.
    python.start(debianPython(), QStringList{qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR")
                                             + "/Pazzik/tests/workers/pazzik_client.py"}
                                     + arguments);
    QTimer watchdog;
    // The queued call is posted to the core's own thread and doesn't block this one. The timer is
    // local, so the connection ends with this function.
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
        QMetaObject::invokeMethod(rig->core, "missingFdSignal", Qt::QueuedConnection);
    });
    watchdog.start(20);
    // qWaitFor keeps the event loop turning, which the 20 ms timer needs; a blocking wait on the
    // process would stop the ticks. A process that fails to start is also NotRunning and ends the
    // wait at once, and one that hangs is killed after 60 seconds.
    if (!QTest::qWaitFor([&] { return python.state() == QProcess::NotRunning; }, 60000))
        python.kill();
    watchdog.stop();
    // Output that isn't JSON parses to a null document and so to an empty object, which then fails
    // the comparison in the caller.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A meter pulled from socket 2 loses its serial and keeps its type.
void tst_PazzikUnitReports::meterPulledKeepsItsType()
{
    startBench();
    // The sockets must be reported as filled before the list is set, because a serial for an empty
    // socket is refused.
    fillSockets({MTR_INSERTED, MTR_INSERTED, MTR_INSERTED});
    QVector<Meter> meters{meterOf("M1"), meterOf("M2"), meterOf("M3")};
    for (Meter& meter : meters)
        meter.meterKt = 7.2;
    QCOMPARE(int(setMeters(meters).errorCode), 0);
    QCOMPARE(rig->tick().meterInfos.at(1).meterSerial, QStringLiteral("M2"));

    // Only socket 2 changes; index 1 below is that socket, and index 0 shows that its neighbour
    // kept its serial.
    const PazzikStatus pulled = rig->report([](PazzikCore* c) { c->newVrmStatus(socket(1, MTR_DISCONNECTED)); });
    QCOMPARE(pulled.socketMeterStatus.at(1), MTR_DISCONNECTED);
    QCOMPARE(pulled.meterInfos.at(1).meterSerial, QString());
    QCOMPARE(pulled.meterInfos.at(1).meterKt, 7.2);
    QCOMPARE(pulled.meterInfos.at(1).meterForm, 2);
    QCOMPARE(pulled.meterInfos.at(0).meterSerial, QStringLiteral("M1"));
}

void tst_PazzikUnitReports::meterInfoRefusals_data()
{
    QTest::addColumn<QString>("case_");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("a serial in an empty socket") << "empty socket" << 2 << "Cannot set meter info on empty socket";
    // Clearing the serial is what makes an empty socket acceptable, so this row expects success
    // with an empty text.
    QTest::newRow("no serial in an empty socket") << "no serial" << 0 << "";
    QTest::newRow("a serial on a bypass cover") << "bypass" << 2 << "Cannot set meter info on bypass cover";
    QTest::newRow("a stored serial with another Kt")
        << "stored" << 4 << "This meter does not match the one in the database with the same serial";
    QTest::newRow("the second meter's voltage differs")
        << "voltage" << 3 << "Meters should all have the same meter form, voltage, class & test amps";
    QTest::newRow("two meters on three sockets")
        << "short" << 3 << "Meter list should be of the same size to the number of sockets";
}

void tst_PazzikUnitReports::meterInfoRefusals()
{
    QFETCH(QString, case_);
    QFETCH(int, code);
    QFETCH(QString, text);
    startBench();
    // Socket 2 starts empty or covered, the state the first three rows need; the "stored" and
    // "voltage" cases fill it again below.
    fillSockets({MTR_INSERTED, case_ == QLatin1String("bypass") ? MTR_BYPASS : MTR_DISCONNECTED, MTR_INSERTED});
    QVector<Meter> meters{meterOf("M1"), meterOf("M2"), meterOf("M3")};
    if (case_ == QLatin1String("no serial"))
        meters[1].meterSerial.clear();
    if (case_ == QLatin1String("stored")) {
        // Without a meter in socket 2 the answer would be the empty-socket refusal and the
        // database comparison would not show.
        fillSockets({MTR_INSERTED, MTR_INSERTED, MTR_INSERTED});
        Meter stored = meterOf("M2");
        // The record is written straight to the database, so its key and stamps are filled in by
        // hand.
        stored.recordKey = 1;
        stored.insertedBy = QStringLiteral("tech");
        stored.insertedDateTime = rig->now;
        const ErrorCodeString saved =
            rig->readOnCore<ErrorCodeString>([stored](PazzikCore* c) { return c->database().saveMeter(stored); });
        QCOMPARE(int(saved.errorCode), 0);
        // The stored M2 keeps the default Kt, and the list now claims 3.6 for the same serial.
        meters[1].meterKt = 3.6;
    }
    if (case_ == QLatin1String("voltage")) {
        fillSockets({MTR_INSERTED, MTR_INSERTED, MTR_INSERTED});
        meters[1].meterVoltage = 480;
    }
    if (case_ == QLatin1String("short"))
        meters.removeLast();
    // Taken after the sockets are set up, so that a difference found later can come only from the
    // refused list.
    const PazzikStatus before = rig->tick();
    const ErrorCodeString answer = setMeters(meters);
    QCOMPARE(int(answer.errorCode), code);
    QCOMPARE(answer.errorString, text);
    // A refusal takes over nothing, not even the entries that were fine, such as M1 in the first
    // socket.
    if (code != 0)
        QCOMPARE(rig->tick().meterInfos, before.meterInfos);
}

// The steered fan of the default model (PWM 1) runs from the generator's
// hottest sensor: 0 % at 30 degC, full at 50 degC.
void tst_PazzikUnitReports::fansFollowTheGeneratorTemperatures()
{
    startBench();
    const QString duty = QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/duty_cycle");
    const QString period = QStringLiteral("/sys/class/pwm/pwmchip1/pwm0/period");
    // Reports one generator temperature and returns what the duty file then holds. The ADC
    // channels stay at 40, well under the thermal limit, so no prompt or mode change interferes.
    auto dutyAt = [this, &duty](double degC) {
        PazzikTemperatures temps = reading(40.0);
        temps.wfg[0] = degC;
        rig->report([temps](PazzikCore* c) { c->newTemperatures(temps); });
        return rig->root.readFile(duty).trimmed();
    };
    const QByteArray cold = dutyAt(25.0);
    const QByteArray hot = dutyAt(50.0);
    // A duty cycle means nothing without its period, so the period file must have been written as
    // well.
    QVERIFY(!rig->root.readFile(period).trimmed().isEmpty());
    QVERIFY2(cold != hot, cold + " " + hot);
    // Going back to 25 degrees restores the first duty exactly: it follows the present temperature
    // and not the hottest one seen.
    QCOMPARE(dutyAt(25.0), cold);
}

// The moc include after this is required because the Q_OBJECT class is declared in a .cpp file.
ORVANE_TEST_MAIN(tst_PazzikUnitReports)
#include "tst_PazzikUnitReports.moc"
