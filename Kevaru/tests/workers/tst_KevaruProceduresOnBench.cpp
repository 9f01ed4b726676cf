/*
 * Checks the test, pulse-align and calibration procedures by stepping them on a FakeKevaruBench
 * and comparing what the bench recorded with a data row. For a sequence, the test body registers
 * its procedures with the bench's engine, then checkSequenceRow sets station and site, starts the
 * sequence and lets driveBench alternate operator replies with engine ticks. Pulse align and
 * calibration skip the engine: they are entered and stepped directly. The bench collects the
 * orders as short strings in calls, so a row also fixes their sequence. Site and procedures must
 * be in place before the start, and each row gets a fresh bench.
 */
#include "helpers/FakeKevaruBench.h"
#include "helpers/FiledResults.h"
#include "helpers/TestRegistry.h"

#include "drivers/BurdenController.h"
#include "workers/CalibrationModes.h"
#include "workers/CtTestProcedures.h"
#include "workers/MeterTestProcedures.h"
#include "workers/PulseAlignProcedure.h"
#include "workers/SiteScanProcedure.h"
#include "workers/VerificationProcedures.h"

#include <QTest>

#include <functional>

namespace {
using S = KevaruStatus;
using T = TestSetup;

// The prompts are compared as whole strings, so a change of wording in a procedure has to be made
// here too. The meter, site scan and pulse align rows share this one.
const QString noVoltageText = QStringLiteral("No voltage detected. Connect the unit to the test switches");
const QString enableLoadText = QStringLiteral("Connect the current cables, and enable customer load to meter");
const QString bypassCtsText = QStringLiteral("Bypass the CTs, connect current jumpers at test switch");
const QString lowLoadText = QStringLiteral("Low Current/No Load detected.\nConnect the Current cables, and enable "
                                       "customer load to meter.\nTry Again or continue with no load?");
// Built through ErrorCodeString instead of typed out, so the rows follow the error's number and
// format.
const QString skippedText = ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")).toString();

// The bench's readings and state, set before the first step.
struct BenchSite
{
    // Enough to count as voltage present: rows without a "v" word raise no voltage prompt, while
    // "v4" still does.
    qint64 voltageTicks = 10;
    // Zero means no customer load. That suits the generator's tests, whereas "CL" rows and site
    // scans ask for the load at this value.
    qint64 currentTicks = 0;
    // With the relays on the customer's side, a measured current is the site's own load. The
    // "drive" word clears this, and the same current then raises no bypass prompt.
    bool customerRelays = true;
    bool generatorOn = false;
};

// Reads "v0 i5 drive gen": no voltage, load current, relays in drive, the generator on.
BenchSite benchSiteOf(const QString& text)
{
    // Starts from the defaults, so an empty text is a site with voltage, no load, the relays at
    // the customer and the generator off.
    BenchSite site;
    // SkipEmptyParts makes an empty text yield no words at all, and doubled spaces do no harm.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Numbers are recognised by their first letter before whole words are compared. A new word
        // beginning with "v" or "i" would be taken for a reading, and toInt() gives 0 for text
        // that is no number.
        if (word.startsWith(QLatin1Char('v')))
            site.voltageTicks = word.mid(1).toInt();
        else if (word.startsWith(QLatin1Char('i')))
            site.currentTicks = word.mid(1).toInt();
        else if (word == QLatin1String("drive"))
            site.customerRelays = false;
        else if (word == QLatin1String("gen"))
            site.generatorOn = true;
    }
    return site;
}

void putSite(FakeKevaruBench& bench, const BenchSite& site)
{
    // Must run before the first step, as the procedures judge the wiring from these values.
    bench.voltageTicks = site.voltageTicks;
    bench.currentTicks = site.currentTicks;
    bench.customerRelays = site.customerRelays;
    // Current on phase A alone marks the generator as running. When it is off, the bench's own
    // initial state is left as it is.
    if (site.generatorOn)
        bench.driven.rmsIa = 1;
}

// An operator's answer: "yes", "no", "continue", "ok", "option 2",
// "ratio 1 400 5" (add "all" to copy it to every phase), "double 1.5".
void answerPrompt(OperatorPrompt& prompt, const QString& reply)
{
    // The words are read by position, so a reply needs as many as its kind takes: "ratio" needs
    // three numbers. Just the trailing "all" may be missing, since value() then returns an empty
    // string.
    const QStringList w = reply.split(QLatin1Char(' '));
    ErrorCodeString taken;
    if (w[0] == QLatin1String("yes") || w[0] == QLatin1String("no"))
        taken = prompt.answerBool(w[0] == QLatin1String("yes"));
    else if (w[0] == QLatin1String("continue"))
        taken = prompt.answerContinue();
    else if (w[0] == QLatin1String("ok"))
        taken = prompt.state() == S::ZV_WAIT_ERROR_MSG ? prompt.answerError() : prompt.answerInfo();
    else if (w[0] == QLatin1String("option"))
        taken = prompt.answerMultiOption(w[1].toInt());
    else if (w[0] == QLatin1String("ratio"))
        taken = prompt.answerRatioVerification(w[1].toInt(), w[2].toInt(), w[3].toInt(), w.value(4) == "all");
    else if (w[0] == QLatin1String("double"))
        taken = prompt.answerDouble(w[1].toDouble());
    // A failure here leaves this helper, not the test function. The row is marked as failed while
    // driveBench goes on stepping.
    QVERIFY2(taken.errorCode == ERR_NONE, qPrintable(reply + ": " + taken.toString()));
}

// Steps until the ticks run out, the mode ends or a prompt stays open
// without a reply left; the prompts' texts in order.
QStringList driveBench(FakeKevaruBench& bench, const std::function<void()>& step, QStringList replies, int ticks,
                  S::ZV_OPERATING_MODE mode = S::ZV_MODE_SEQUENCE)
{
    QStringList prompts;
    // The mode is checked before each tick, so stepping stops as soon as a procedure leaves it,
    // for example by going idle after a cancel. A wrong mode argument would mean no steps at all.
    for (int tick = 0; tick < ticks && bench.status.operatingMode == mode; ++tick) {
        if (bench.prompt.isOpen()) {
            // Noted before it is answered, because the reply closes the prompt. With one "yes" to
            // a lasting fault, the text is noted, the procedure steps and asks again, and the
            // second text is noted: two entries.
            prompts << bench.prompt.message();
            // Returning here keeps the check after the loop from listing the same open prompt a
            // second time.
            if (replies.isEmpty())
                return prompts;
            answerPrompt(bench.prompt, replies.takeFirst());
        }
        // Runs in the same tick as the answer, so the procedure acts on a reply without a tick in
        // between.
        step();
    }
    // A prompt raised by the very last step has not been seen by the loop, so it is added here.
    if (bench.prompt.isOpen())
        prompts << bench.prompt.message();
    return prompts;
}


// One setup serves every kind of test: a procedure picks the targets it needs. The drive test, for
// instance, takes the 30 seconds and ignores the 5 pulses, which gives "acquire 0 30".
Sequence oneTestSequence(T::TestType type, const QString& waveform = QStringLiteral("FL"))
{
    TestSetup setup;
    setup.testType = type;
    setup.wfgSetupName = waveform;
    setup.wfgSetup.rmsIa = 2.5;
    setup.mtTargetSeconds = 30;
    setup.mtTargetPulses = 5;
    setup.mtTag = QStringLiteral("tag");
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Check");
    sequence.setups << setup;
    return sequence;
}

// The column names and types have to match the QFETCH calls in checkSequenceRow; "type" is fetched
// by the test functions. Rows stream their values in this order, with the test type cast to int to
// fit its column.
void addSequenceColumns()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("filed");
}

// One sequence of one test on the bench, checked against the row.
void checkSequenceRow(FakeKevaruBench& bench, const Sequence& sequence)
{
    // QFETCH reads the current row from wherever it is called, so this helper needs no parameters
    // for the columns.
    QFETCH(QString, site);
    QFETCH(QStringList, replies);
    QFETCH(int, ticks);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, filed);
    // The station comes before the start because its service and transformers decide which phases
    // a CT or VT test queues.
    bench.status.stationInfo = FakeKevaruBench::benchStation();
    putSite(bench, benchSiteOf(site));
    QCOMPARE(bench.engine.start(sequence).errorCode, qint32(ERR_NONE));

    // The prompts are compared first, as they show best where a run took another path. A mismatch
    // returns at once, leaving orders and results unchecked.
    QCOMPARE(driveBench(bench, [&] { bench.engine.tick(); }, replies, ticks), prompts);
    QCOMPARE(bench.calls, calls);
    QCOMPARE(filedResults(bench.status.stationSequenceResults), filed);
}
}

// The procedures on a fake bench, without a core: from the site's readings
// and the operator's replies, the prompts they raise, the orders they give
// the unit and the results they file.
class tst_KevaruProceduresOnBench : public QObject
{
    Q_OBJECT

private slots:
    void meterTests_data();
    void meterTests();
    void ctTests_data();
    void ctTests();
    void verifications_data();
    void verifications();
    void siteScan_data();
    void siteScan();
    void pulseAlign_data();
    void pulseAlign();
    void calibrationEntry_data();
    void calibrationEntry();
};

void tst_KevaruProceduresOnBench::meterTests_data()
{
    addSequenceColumns();
    // The order matters as much as the content: relays to drive before the power comes on,
    // per-phase relays next, and the acquisition last. Its numbers are the pulse target, 0, and
    // the seconds, 30.
    const QStringList driven{"start 0.0.0", "relays drive", "powerOn reset", "relays perPhase", "acquire 0 30 started"};
    // The + binds tighter than the stream operator, so the whole list of orders lands in one
    // column. Beep and idle follow because this sequence has a single test.
    QTest::newRow("drive runs its interval") << int(T::MeterDrive) << "" << QStringList() << 10 << QStringList()
                                             << driven + QStringList({"beep", "idle"}) << QStringList{"0.0.0 pass"};
    // "no" to the wiring question ends the sequence: the unit goes idle and the test is filed as
    // skipped, not dropped.
    QTest::newRow("no voltage, cancelled")
        << int(T::MeterDrive) << "v0" << QStringList{"no"} << 10 << QStringList{noVoltageText}
        << QStringList({"start 0.0.0", "idle"}) << QStringList{"0.0.0 " + skippedText};
    // "yes" makes the procedure look again. The reading is still too low, so the same question
    // returns; nothing is filed and no order follows the start.
    QTest::newRow("no voltage, tried again")
        << int(T::MeterDrive) << "v4" << QStringList{"yes"} << 10 << QStringList({noVoltageText, noVoltageText})
        << QStringList{"start 0.0.0"} << QStringList();
    // A load of 3 with the relays at the customer means that current is flowing through the CTs,
    // so the generator must not be switched in yet.
    QTest::newRow("load on the CTs") << int(T::MeterDrive) << "i3" << QStringList() << 10 << QStringList{bypassCtsText}
                                     << QStringList{"start 0.0.0"} << QStringList();
    // The same current with the relays in drive raises no question. Three ticks stop the run
    // before the acquisition, hence no result.
    QTest::newRow("load with the relays in drive")
        << int(T::MeterAccuracy) << "i3 drive" << QStringList() << 3 << QStringList()
        << QStringList({"start 0.0.0", "relays drive", "powerOn reset", "relays perPhase"}) << QStringList();
    QTest::newRow("demand register reset first")
        << int(T::MeterDemand) << "" << QStringList() << 10 << QStringList{"Reset the meter's demand register"}
        << QStringList{"start 0.0.0"} << QStringList();
    // The load check comes before the register reset: no reset prompt shows up here. The demand
    // test also words its bypass question differently from the other meter tests.
    QTest::newRow("demand with load on the CTs")
        << int(T::MeterDemand) << "i2" << QStringList{"no"} << 10
        << QStringList{"Bypass the CTs and connect current jumpers at test switch"}
        << QStringList({"start 0.0.0", "idle"}) << QStringList{"0.0.0 " + skippedText};
    // meterTests() picks the "CL" waveform for rows whose name starts with "customer load", so
    // this name is part of the row's input.
    QTest::newRow("customer load asks for the load")
        << int(T::MeterDrive) << "" << QStringList{"no"} << 10 << QStringList{enableLoadText}
        << QStringList({"start 0.0.0", "idle"}) << QStringList{"0.0.0 " + skippedText};
    // A running generator is switched off and the relays go back to the customer before the
    // operator is asked to connect the load.
    QTest::newRow("customer load with the generator on")
        << int(T::MeterDrive) << "gen drive" << QStringList() << 10 << QStringList{enableLoadText}
        << QStringList({"start 0.0.0", "powerOff", "relays customer"}) << QStringList();
}

void tst_KevaruProceduresOnBench::meterTests()
{
    QFETCH(int, type);
    FakeKevaruBench bench;
    // The engine's callbacks hold this object by reference, so it has to outlive every tick. Being
    // declared after the bench, it is destroyed before the bench it refers to.
    MeterTestProcedures meterTests(bench);
    bench.engine.addProcedure({T::MeterAccuracy, T::MeterTimeRun}, [&] { meterTests.processMeterAccuracyTimeRunTest(); });
    bench.engine.addProcedure({T::MeterDrive}, [&] { meterTests.processMeterDriveTest(); });
    bench.engine.addProcedure({T::MeterDemand}, [&] { meterTests.processMeterDemandTest(); });
    // The waveform comes from the row's name instead of a column of its own; renaming a row can
    // change what it tests.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const bool customerLoad = tag.startsWith(QLatin1String("customer load"));
    checkSequenceRow(bench, oneTestSequence(T::TestType(type), customerLoad ? QStringLiteral("CL") : QStringLiteral("FL")));
}

void tst_KevaruProceduresOnBench::ctTests_data()
{
    addSequenceColumns();
    // Demagnetisation raises the burden to the CT's maximum and lowers it again.
    QStringList demag{"start 0.0.0", "burden on", "relays transition 0 burden", "set rdac 15",
                      "relays burden 0 burden", "burden 2", "burden 0", "relays transition 0 burden",
                      "burden off", "relays customer", "start 0.0.1"};
    // Fourteen ticks cover phase A and the start of phase B. That is why the orders end with
    // "start 0.0.1" while a single result is filed.
    QTest::newRow("demagnetisation") << int(T::CtDemagnetization) << "i10" << QStringList() << 14 << QStringList()
                                     << demag << QStringList{"0.0.0 pass"};
    // Cancelling in phase A also files the two phases that never started, so the results show what
    // was left out.
    QTest::newRow("demagnetisation without load, cancelled")
        << int(T::CtDemagnetization) << "" << QStringList{"no"} << 14 << QStringList{enableLoadText}
        << QStringList({"start 0.0.0", "idle"})
        << QStringList({"0.0.0 " + skippedText, "0.0.1 " + skippedText, "0.0.2 " + skippedText});
    // A load of 10 is reported, yet the question still comes: with the generator on, that reading
    // does not prove customer load.
    QTest::newRow("ratio with the generator on")
        << int(T::CtRatio) << "gen drive i10" << QStringList() << 5 << QStringList{enableLoadText}
        << QStringList({"start 0.0.0", "powerOff", "relays customer"}) << QStringList();
    QTest::newRow("ratio without a probe") << int(T::CtRatio) << "i10" << QStringList() << 5
                                           << QStringList{"Connect a current probe to the unit"}
                                           << QStringList{"start 0.0.0"} << QStringList();
}

void tst_KevaruProceduresOnBench::ctTests()
{
    QFETCH(int, type);
    FakeKevaruBench bench;
    bench.fds = 1;
    CtTestProcedures ctTests(bench);
    // Ratio, burden and the combined test share one procedure; demagnetisation has its own.
    bench.engine.addProcedure({T::CtRatio, T::CtBurden, T::CtRatioAndBurden}, [&] { ctTests.processCtBurdenAndRatioTest(); });
    bench.engine.addProcedure({T::CtDemagnetization}, [&] { ctTests.processCtDemagTest(); });
    checkSequenceRow(bench, oneTestSequence(T::TestType(type)));
}

void tst_KevaruProceduresOnBench::verifications_data()
{
    addSequenceColumns();
    // The prompts number the transformers from 1, while the last figure of a run's name counts
    // phases from 0: CT #1 belongs to "0.0.0".
    const QString ct1 = QStringLiteral("Enter CT #1 Nameplate Ratio");
    const QString ct2 = QStringLiteral("Enter CT #2 Nameplate Ratio");
    const QString vt1 = QStringLiteral("Enter VT #1 Nameplate Ratio");
    // The 400:5 agrees with the station's record. The single reply settles phase A, and the run
    // then stops at the open question for CT #2.
    QTest::newRow("CT as on record") << int(T::CtVerification) << "" << QStringList{"ratio 1 400 5"} << 3
                                     << QStringList({ct1, ct2}) << QStringList({"start 0.0.0", "start 0.0.1"})
                                     << QStringList{"0.0.0 pass"};
    // A ratio of 300:5 against the recorded 400:5 fails its own phase, but the sequence still
    // moves on to the next CT.
    QTest::newRow("CT not as on record") << int(T::CtVerification) << "" << QStringList{"ratio 1 300 5"} << 3
                                         << QStringList({ct1, ct2}) << QStringList({"start 0.0.0", "start 0.0.1"})
                                         << QStringList{"0.0.0 fail"};
    // With "all" the first reply also answers for the other two phases. They are still started and
    // filed one by one, without a further prompt and within two ticks.
    QTest::newRow("one answerPrompt for every phase")
        << int(T::CtVerification) << "" << QStringList{"ratio 1 400 5 all"} << 2 << QStringList{ct1}
        << QStringList({"start 0.0.0", "start 0.0.1", "start 0.0.2", "beep", "idle"})
        << QStringList({"0.0.0 pass", "0.0.1 pass", "0.0.2 pass"});
    // A first number of -1 is the operator's "unable to verify": the phase is filed with that text
    // as neither pass nor fail, and the sequence continues.
    QTest::newRow("unable to verify") << int(T::CtVerification) << "" << QStringList{"ratio -1 0 0"} << 3
                                      << QStringList({ct1, ct2}) << QStringList({"start 0.0.0", "start 0.0.1"})
                                      << QStringList{"0.0.0 Unable to Verify"};
    // A first number of 0 cancels instead, which ends the whole sequence and files three skipped
    // phases.
    QTest::newRow("cancelled") << int(T::CtVerification) << "" << QStringList{"ratio 0 0 0"} << 2 << QStringList{ct1}
                               << QStringList({"start 0.0.0", "idle"})
                               << QStringList({"0.0.0 " + skippedText, "0.0.1 " + skippedText, "0.0.2 " + skippedText});
    QTest::newRow("VT as on record") << int(T::VtVerification) << "" << QStringList{"ratio 1 14400 120"} << 3
                                     << QStringList({vt1, QStringLiteral("Enter VT #2 Nameplate Ratio")})
                                     << QStringList({"start 0.0.0", "start 0.0.1"}) << QStringList{"0.0.0 pass"};
}

void tst_KevaruProceduresOnBench::verifications()
{
    FakeKevaruBench bench;
    VerificationProcedures verifications(bench);
    bench.engine.addProcedure({T::CtVerification}, [&] { verifications.processCtVerificationTest(); });
    bench.engine.addProcedure({T::VtVerification}, [&] { verifications.processVtVerificationTest(); });
    QFETCH(int, type);
    checkSequenceRow(bench, oneTestSequence(T::TestType(type)));
}

void tst_KevaruProceduresOnBench::siteScan_data()
{
    addSequenceColumns();
    QTest::newRow("snapshot") << int(T::SiteScanSimple) << "i10" << QStringList() << 5 << QStringList()
                              << QStringList({"start 0.0.0", "beep", "idle"}) << QStringList{"0.0.0 fail"};
    // This site lacks load as well as voltage, but just the voltage is asked for: it is checked
    // first.
    QTest::newRow("no voltage") << int(T::SiteScanSimple) << "v0" << QStringList() << 5 << QStringList{noVoltageText}
                                << QStringList{"start 0.0.0"} << QStringList();
    // The low-load question takes three answers, by number: 0 cancels, 1 measures again and 2
    // scans without a load.
    QTest::newRow("no load, cancelled")
        << int(T::SiteScanSimple) << "" << QStringList{"option 0"} << 5 << QStringList{lowLoadText}
        << QStringList({"start 0.0.0", "idle"}) << QStringList{"0.0.0 " + skippedText};
    QTest::newRow("no load, tried again") << int(T::SiteScanSimple) << "" << QStringList{"option 1"} << 5
                                          << QStringList({lowLoadText, lowLoadText}) << QStringList{"start 0.0.0"}
                                          << QStringList();
    // Option 2 lets the scan finish and file its result, so the missing load is asked about once
    // and not again.
    QTest::newRow("no load, scanned anyway")
        << int(T::SiteScanPlus) << "" << QStringList{"option 2"} << 5 << QStringList{lowLoadText}
        << QStringList({"start 0.0.0", "beep", "idle"}) << QStringList{"0.0.0 fail"};
    // The running generator is dealt with before the load is judged, so the text is the one for
    // connecting the load, although a current of 10 is reported.
    QTest::newRow("generator on") << int(T::SiteScanSimple) << "gen drive i10" << QStringList() << 5
                                  << QStringList{enableLoadText} << QStringList({"start 0.0.0", "powerOff", "relays customer"})
                                  << QStringList();
}

void tst_KevaruProceduresOnBench::siteScan()
{
    FakeKevaruBench bench;
    SiteScanProcedure siteScan(bench);
    // The second callable receives the number of a multiple-choice answer. The other procedures
    // here register without one, since they ask no such question.
    bench.engine.addProcedure({T::SiteScanSimple, T::SiteScanPlus}, [&] { siteScan.processSiteScanTest(); },
                              [&](qint32 option) { return siteScan.optionChosen(option); });
    QFETCH(int, type);
    checkSequenceRow(bench, oneTestSequence(T::TestType(type)));
}

void tst_KevaruProceduresOnBench::pulseAlign_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("waveform");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("pulses");
    // Here the per-phase relays follow the acquisition, unlike in the drive test. The pulse target
    // is the largest 32-bit signed integer, and the time target is 0.
    const QStringList counting{"powerOn reset", "acquire 2147483647 0 started", "relays perPhase"};
    // The meter has counted 7 pulses: the operator sees the 8th coming.
    QTest::newRow("generator drives") << "" << "FL" << QStringList() << QStringList()
                                      << QStringList{"relays drive"} + counting << 8;
    // Customer load needs no switch to drive, so the list starts with the power order.
    QTest::newRow("customer load drives") << "i10" << "CL" << QStringList() << QStringList() << counting << 8;
    // No "start" order appears in these rows, because no sequence runs. Cancelling simply returns
    // the unit to idle.
    QTest::newRow("no voltage, cancelled") << "v0" << "FL" << QStringList{"no"} << QStringList{noVoltageText}
                                           << QStringList{"idle"} << 0;
    QTest::newRow("load on the CTs") << "i2" << "FL" << QStringList() << QStringList{bypassCtsText} << QStringList()
                                     << 0;
    QTest::newRow("no customer load") << "" << "CL" << QStringList() << QStringList{enableLoadText} << QStringList()
                                      << 0;
    QTest::newRow("customer load with the generator on")
        << "i10 gen drive" << "CL" << QStringList() << QStringList{enableLoadText}
        << QStringList({"powerOff", "relays customer"}) << 0;
}

void tst_KevaruProceduresOnBench::pulseAlign()
{
    QFETCH(QString, site);
    QFETCH(QString, waveform);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, prompts);
    QFETCH(QStringList, calls);
    QFETCH(int, pulses);
    FakeKevaruBench bench;
    PulseAlignProcedure pulseAlign(bench);
    bench.status.stationInfo = FakeKevaruBench::benchStation();
    // Set ahead of the first step. A run that gets to counting shows 7 + 1 = 8, and one held up by
    // a prompt leaves the figure at 0.
    bench.status.metResultsFd.powerSum[0].pulses = 7;
    putSite(bench, benchSiteOf(site));
    WfgSetup setup;

    // The refusal is tried first on the same object, so the entry that follows also shows that a
    // refused attempt leaves nothing behind. The operator gets "Device is busy", not the bench's
    // own reason.
    bench.notReady = ErrorCodeString(ERR_BUSY, QStringLiteral("Sequence running"));
    QCOMPARE(pulseAlign.enter(waveform, setup).errorString, QStringLiteral("Device is busy"));
    bench.notReady = ErrorCodeString();
    QCOMPARE(pulseAlign.enter(waveform, setup).errorCode, qint32(ERR_NONE));
    QCOMPARE(bench.status.operatingMode, S::ZV_MODE_PULSE_ALIGN);

    // The mode has to be named: with the default, sequence mode, driveBench would not take a
    // single step.
    QCOMPARE(driveBench(bench, [&] { pulseAlign.step(); }, replies, 6, S::ZV_MODE_PULSE_ALIGN), prompts);
    QCOMPARE(bench.calls, calls);
    QCOMPARE(bench.status.pulseAlignModePulses, pulses);
}

void tst_KevaruProceduresOnBench::calibrationEntry_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<qint32>("code");
    QTest::addColumn<int>("operatingMode");
    using M = CalibrationModes::Mode;
    // Streamed values must have exactly the column's type, so the error codes are first copied
    // into qint32 constants.
    const qint32 none = ERR_NONE;
    const qint32 internal = ERR_INTERNAL;
    QTest::newRow("external") << int(M::External) << "" << none << int(S::ZV_MODE_EXT_CALIBRATION);
    // External calibration is open to a unit with a start-up error, no metrology calibration and
    // too high a temperature, all of which can stop the other modes.
    QTest::newRow("external on a uncalibrated unit") << int(M::External) << "init met hot" << none
                                                     << int(S::ZV_MODE_EXT_CALIBRATION);
    QTest::newRow("external again") << int(M::External) << "ext" << none << int(S::ZV_MODE_EXT_CALIBRATION);
    QTest::newRow("generator after a start-up error") << int(M::Wfg) << "init" << internal << int(S::ZV_MODE_IDLE);
    QTest::newRow("generator, metrology not calibrated") << int(M::Wfg) << "met" << internal << int(S::ZV_MODE_IDLE);
    // Missing admittance calibration does not stop the generator's or the admittance calibration,
    // but it does stop the burden's. Together the rows give the order: metrology, generator,
    // admittance, burden.
    QTest::newRow("generator, admittance not calibrated")
        << int(M::Wfg) << "adm" << none << int(S::ZV_MODE_WFG_CALIBRATION);
    QTest::newRow("generator, generator not calibrated")
        << int(M::Wfg) << "wfg" << none << int(S::ZV_MODE_WFG_CALIBRATION);
    // The generator may be calibrated while uncalibrated, but the admittance calibration depends
    // on it and is refused.
    QTest::newRow("admittance, generator not calibrated")
        << int(M::Admittance) << "wfg" << internal << int(S::ZV_MODE_IDLE);
    QTest::newRow("admittance, admittance not calibrated")
        << int(M::Admittance) << "adm" << none << int(S::ZV_MODE_ADM_CALIBRATION);
    QTest::newRow("burden, admittance not calibrated") << int(M::Burden) << "adm" << internal << int(S::ZV_MODE_IDLE);
    QTest::newRow("too hot") << int(M::Burden) << "hot" << internal << int(S::ZV_MODE_IDLE);
    // A running sequence is left alone: the answer is busy and the mode stays as it was.
    QTest::newRow("busy") << int(M::Admittance) << "seq" << qint32(ERR_BUSY) << int(S::ZV_MODE_SEQUENCE);
}

void tst_KevaruProceduresOnBench::calibrationEntry()
{
    QFETCH(int, mode);
    QFETCH(QString, unit);
    QFETCH(qint32, code);
    QFETCH(int, operatingMode);
    FakeKevaruBench bench;
    bench.status.stationInfo = FakeKevaruBench::benchStation();
    // An empty text splits into one empty word here, which matches none of the flags.
    const QStringList flags = unit.split(QLatin1Char(' '));
    if (flags.contains(QStringLiteral("init")))
        bench.initErrors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("FPGA"));
    if (flags.contains(QStringLiteral("met")))
        bench.metVerdict = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology is not calibrated!"));
    // "met" and "adm" set the same verdict, so a row can use one of them; with both, this one
    // would win.
    if (flags.contains(QStringLiteral("adm")))
        bench.metVerdict = ErrorCodeString(ERR_ADM_NOT_CALIBRATED, QStringLiteral("admittance"));
    if (flags.contains(QStringLiteral("wfg")))
        bench.wfgVerdict = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Waveform generator is not calibrated!"));
    bench.status.unitTooHot = flags.contains(QStringLiteral("hot"));
    if (flags.contains(QStringLiteral("ext")))
        bench.status.operatingMode = S::ZV_MODE_EXT_CALIBRATION;
    if (flags.contains(QStringLiteral("seq")))
        bench.status.operatingMode = S::ZV_MODE_SEQUENCE;
    CalibrationModes calibrations(bench);

    QCOMPARE(calibrations.enter(CalibrationModes::Mode(mode)).errorCode, code);
    QCOMPARE(int(bench.status.operatingMode), operatingMode);
    // A calibration runs on no station; a refused one leaves it.
    QCOMPARE(bench.status.stationInfo.recordKey, code == ERR_NONE ? qint64(0) : qint64(41));
    // The orders below belong to external calibration. Refused entries and the other modes are
    // finished once their mode and station are checked.
    if (CalibrationModes::Mode(mode) != CalibrationModes::Mode::External || code != ERR_NONE)
        return;
    for (int tick = 0; tick < 3; ++tick)
        calibrations.processExternalCalibrationMode();
    // Three further ticks add no order beyond these four. Entering again while already in external
    // calibration gives the same list, so a repeated entry is a full restart.
    QCOMPARE(bench.calls, QStringList({"no station", "powerOff wait", "acquire 0 0 armed", "reset converters"}));
}

// The class has Q_OBJECT in a .cpp file, so the .moc include below is needed for its meta-object
// code to be built in.
ORVANE_TEST_MAIN(tst_KevaruProceduresOnBench)
#include "tst_KevaruProceduresOnBench.moc"
