/*
 * Runs a small ProgramCore subclass with a known table of start steps and checks how the start
 * proceeds, stops and keeps errors. Where a core runs on its own thread, the test reads its state
 * through a blocking queued call and destroys it before comparing. Other tests leave the core
 * unstarted on the test's thread, so they can decide exactly when it acts and takes waiting
 * readings. The last test needs no core: it passes a minimal record through StoredSettings::apply
 * and counts the writes.
 */
#include "Linux/workers/CoreStartSteps.h"
#include "Linux/workers/ProgramCore.h"
#include "Linux/workers/StoredSettings.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
// A core whose start is the reboot marker, then three steps of its own;
// the step named in stopAt ends the start.
class TableCore : public ProgramCore
{
    Q_OBJECT

public:
    TableCore(const QString& stopAt, bool idle) : ProgramCore(QStringLiteral("Table"), {}), stopAt(stopAt), idle(idle) {}

    // Filled by the start steps on the core's thread, so a test reads it there while the core is
    // running.
    QStringList ran;
    bool rebooting = false;
    QStringList readings;

    // Joins text and number, so a single entry such as "a1" shows both arguments and their
    // pairing.
    void reading(const QString& text, int count) { readings << text + QString::number(count); }
    // One tick of the core: what waits for it, then its own work.
    void tick() { takeWaiting(); }

    ErrorCodeString refusalWhenBusy() const { return busyRefusal(QStringLiteral("busy")); }
    ErrorCodeString refusalAfterStart() const { return initErrorRefusal(QStringLiteral("fix: ")); }

protected:
    QVector<StartStep> startSteps() override
    {
        // The marker step comes first, so a pending reboot ends the start before any of the steps
        // a, b and c has run.
        QVector<StartStep> steps{rebootMarkerStep()};
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            // The name is captured by value because the step runs long after the loop variable is
            // gone.
            steps.append({name, [this, name] {
                              ran << name;
                              // Steps a and c hand over an empty error and b a real one. The tests
                              // expect one kept error after a full start, so an empty one must not
                              // count.
                              keepInitError(name == QLatin1String("b") ? ErrorCodeString(ERR_INTERNAL, name)
                                                                       : ErrorCodeString());
                              // The step has already noted its name and its error by now, so a
                              // step that stops the start still appears in both: stopping at b
                              // gives a, b and one error.
                              return name == stopAt ? StopStart : NextStep;
                          }});
        }
        return steps;
    }
    // Only notes the request, so a test with the marker present does not reboot the machine it
    // runs on.
    void startLinuxRebootProcess() override { rebooting = true; }
    bool isIdle() const override { return idle; }

private:
    const QString stopAt;
    const bool idle;
};

// Stands for a source of readings; the signal's arguments match those of TableCore::reading.
class Sensor : public QObject
{
    Q_OBJECT

signals:
    void read(const QString& text, int count);
};

// The least a stored record needs: a check, the stamp and a comparison.
struct Setting
{
    int value = 0;
    QString insertedBy;
    QDateTime insertedDateTime;
    ErrorCodeString isValid() const
    {
        return value < 0 ? ErrorCodeString(ERR_BAD_DATA, QStringLiteral("negative")) : ErrorCodeString();
    }
    bool operator!=(const Setting& other) const
    {
        return value != other.value || insertedBy != other.insertedBy || insertedDateTime != other.insertedDateTime;
    }
};
}

class tst_ProgramCore : public QObject
{
    Q_OBJECT

private slots:
    // Done before the first test, since a type has to be registered before it can travel through a
    // queued connection by name.
    void initTestCase() { qRegisterMetaType<eLambda>("eLambda"); }
    void startRunsTheTableInOrder_data();
    void startRunsTheTableInOrder();
    void refusalsComeFromTheStartAndTheMode();
    void readingsWaitForTheCoresNextAct();
    void storedSettings_data();
    void storedSettings();
};

void tst_ProgramCore::startRunsTheTableInOrder_data()
{
    QTest::addColumn<bool>("marker");
    QTest::addColumn<QString>("stopAt");
    QTest::addColumn<QStringList>("ran");
    QTest::addColumn<int>("errors");
    QTest::newRow("every step, one error kept") << false << QString() << QStringList{"a", "b", "c"} << 1;
    QTest::newRow("a step that stops ends the start") << false << QStringLiteral("b") << QStringList{"a", "b"} << 1;
    QTest::newRow("the first step stops") << false << QStringLiteral("a") << QStringList{"a"} << 0;
    QTest::newRow("the reboot marker stops before any") << true << QString() << QStringList() << 0;
}

void tst_ProgramCore::startRunsTheTableInOrder()
{
    QFETCH(bool, marker);
    QFETCH(QString, stopAt);
    QFETCH(QStringList, ran);
    QFETCH(int, errors);
    ScratchRoot root;
    // The marker file has to be in place before the core starts, because the first step looks for
    // it.
    if (marker)
        root.writeFile(CoreStartSteps::rebootMarker, "1");
    auto* core = new TableCore(stopAt, true);
    // Zero is expected in all four rows: neither a stopping step nor a kept error makes the start
    // itself fail.
    QCOMPARE(core->startWorkerBlocking().errorCode, 0);
    QStringList steps;
    bool rebooting = false;
    int kept = 0;
    // Copies the results on the core's own thread. The locals can be captured by reference because
    // the blocking call does not return before the lambda is done; made from the core's own thread
    // it would deadlock.
    QMetaObject::invokeMethod(
        core,
        [&] {
            steps = core->ran;
            rebooting = core->rebooting;
            kept = core->initializationErrors().size();
        },
        Qt::BlockingQueuedConnection);
    // Comes before the comparisons, because a failing QCOMPARE returns from the test at once and
    // would leave the thread running.
    ThreadedWorker::destroyAndWait(core);
    QCOMPARE(steps, ran);
    QCOMPARE(rebooting, marker);
    QCOMPARE(kept, errors);
}

void tst_ProgramCore::refusalsComeFromTheStartAndTheMode()
{
    ScratchRoot root;
    // This core is never started, so step b has not run and there is no start error to refuse
    // with.
    TableCore idle(QString(), true);
    QCOMPARE(idle.refusalWhenBusy(), ErrorCodeString());
    QCOMPARE(idle.refusalAfterStart(), ErrorCodeString());
    TableCore busy(QString(), false);
    QCOMPARE(busy.refusalWhenBusy(), ErrorCodeString(ERR_BUSY, QStringLiteral("busy")));

    auto* started = new TableCore(QString(), true);
    QCOMPARE(started->startWorkerBlocking().errorCode, 0);
    ErrorCodeString refusal;
    QMetaObject::invokeMethod(started, [&] { refusal = started->refusalAfterStart(); }, Qt::BlockingQueuedConnection);
    ThreadedWorker::destroyAndWait(started);
    // The kept error is nested: its whole toString() text follows the prefix inside a new error
    // with the same code.
    QCOMPARE(refusal, ErrorCodeString(ERR_INTERNAL, QStringLiteral("fix: ") + ErrorCodeString(ERR_INTERNAL, "b").toString()));
}

// A reading emitted runs on the core only when it next acts (a tick, a
// queued call), with a copy of what was emitted, each one in order; nothing
// is posted to the core for it.
void tst_ProgramCore::readingsWaitForTheCoresNextAct()
{
    ScratchRoot root;
    // Not started, so the core still belongs to this thread and the test can deliver its posted
    // events by hand.
    TableCore core(QString(), true);
    Sensor sensor;
    core.takeWhenActing(&sensor, &Sensor::read, &TableCore::reading);
    emit sensor.read(QStringLiteral("a"), 1);
    // The string is a temporary that is gone after this statement, so the later "b2" can only come
    // from a stored copy.
    emit sensor.read(QString(QStringLiteral("b")), 2);
    // Delivers whatever has been posted to the core. The list stays empty, so the emits posted
    // nothing that would run the readings.
    QCoreApplication::sendPostedEvents(&core);
    QCOMPARE(core.readings, QStringList());
    core.tick();
    QCOMPARE(core.readings, QStringList({"a1", "b2"}));
    emit sensor.read(QStringLiteral("c"), 3);
    // The queued call does nothing itself; its arrival is the act that makes the core take "c3".
    QMetaObject::invokeMethod(&core, [] {}, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(&core);
    QCOMPARE(core.readings, QStringList({"a1", "b2", "c3"}));
    // A further tick adds nothing, so a reading is taken once.
    core.tick();
    QCOMPARE(core.readings.size(), 3);
}

// The live record starts with value 1. "saves" counts attempts, so the failed write has 1 there
// while the live value stays 1.
void tst_ProgramCore::storedSettings_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("live");
    QTest::newRow("a change is saved and taken") << 5 << false << int(ERR_NONE) << 1 << 5;
    QTest::newRow("the same record is not written") << 1 << false << int(ERR_NONE) << 0 << 1;
    QTest::newRow("an invalid record is refused unsaved") << -1 << false << int(ERR_BAD_DATA) << 0 << 1;
    QTest::newRow("a failed write keeps the old record") << 5 << true << int(ERR_FILE_IO) << 1 << 1;
}

void tst_ProgramCore::storedSettings()
{
    QFETCH(int, wanted);
    QFETCH(bool, saveFails);
    QFETCH(int, errorCode);
    QFETCH(int, saves);
    QFETCH(int, live);
    const QDateTime at(QDate(2026, 3, 1), QTime(12, 0));
    Setting current;
    current.value = 1;
    current.insertedBy = QStringLiteral("ana");
    // The current record has the same name and time that apply() is given, so in the row that
    // wants 1 the stamped request equals it and no write is due.
    current.insertedDateTime = at;
    Setting request;
    request.value = wanted;
    int written = 0;
    const ErrorCodeString result = StoredSettings::apply<Setting>(current, request, QStringLiteral("ana"), at,
                                                                  [&](const Setting& stamped) {
                                                                      // Counted before the outcome is chosen, so that a
                                                                      // failing write is counted too.
                                                                      ++written;
                                                                      // What is written carries the stamp.
                                                                      if (stamped.insertedBy != QLatin1String("ana"))
                                                                          return ErrorCodeString(ERR_INTERNAL, "unstamped");
                                                                      return saveFails ? ErrorCodeString(ERR_FILE_IO, "full")
                                                                                       : ErrorCodeString();
                                                                  });
    QCOMPARE(result.errorCode, errorCode);
    QCOMPARE(written, saves);
    QCOMPARE(current.value, live);
}

ORVANE_TEST_MAIN(tst_ProgramCore)
#include "tst_ProgramCore.moc"
