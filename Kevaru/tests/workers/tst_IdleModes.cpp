/*
 * Plays short text scripts against IdleModes, with a SimClock that moves only when a script says
 * so, which lets a row land exactly on the inactivity limit or one millisecond past it. Steps,
 * results and waits run in script order, and the bench and the two callbacks write into one list,
 * so the order of the unit's actions is checked along with the actions. At the end the mode and
 * both activity counts are compared too.
 */
#include "helpers/FakeKevaruBench.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimClock.h"
#include "workers/IdleModes.h"

#include <QTest>

#include <memory>

namespace {
// One metrology result's instantaneous channels: three voltages, three currents.
QVector<MetFdChan> siteChannels(double volts, double amps)
{
    // Channels 0 to 2 are the voltages and 3 to 5 the currents, so c + 3 is the current of the
    // same phase.
    QVector<MetFdChan> inst(6);
    for (int c = 0; c < 3; ++c) {
        inst[c].acRms = volts;
        inst[c + 3].acRms = amps;
    }
    return inst;
}
}

// The idle and power-save modes on a fake bench and a virtual clock, with
// no core thread: a script of steps, results and waits, and what the unit
// did (the bench's calls, power save switched, reboots) and where it ends.
class tst_IdleModes : public QObject
{
    Q_OBJECT

private slots:
    void script_data();
    void script();
};

void tst_IdleModes::script_data()
{
    using S = KevaruStatus;
    // Taken from the class under test, so the rows still sit on the edge if the limit changes.
    const qint64 limit = IdleModes::inactivityLimitMs;
    QTest::addColumn<int>("mode");
    // "idle" / "save": a step of the mode; "wait N": N ms pass; "site V A"
    // and "driving V A": a result with V volts and A amps on every phase;
    // "substate N": the bench's step set to N.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("modeAfter");
    QTest::addColumn<QString>("voltageAndCurrentTicks");

    const QString wait = QStringLiteral("wait %1").arg(limit);
    QTest::newRow("idle turns the generator off, then waits")
        << int(S::ZV_MODE_IDLE) << QStringList{"idle", "idle"} << QStringList{"powerOff wait"} << int(S::ZV_MODE_IDLE)
        << "0 0";
    // The limit itself still counts as in time; the next row adds 1 ms and goes to power save.
    QTest::newRow("left alone exactly the limit: still idle")
        << int(S::ZV_MODE_IDLE) << QStringList{"idle", wait, "idle"} << QStringList{"powerOff wait"}
        << int(S::ZV_MODE_IDLE) << "0 0";
    QTest::newRow("left alone past the limit: power save")
        << int(S::ZV_MODE_IDLE) << QStringList{"idle", wait, "wait 1", "idle"}
        << QStringList{"powerOff wait", "power save on"} << int(S::ZV_MODE_POWER_SAVE) << "0 0";
    // The script puts the bench in a step the idle mode does not know; the answer is a fresh
    // request for idle, not a power off.
    QTest::newRow("an unknown idle step starts idle again")
        << int(S::ZV_MODE_IDLE) << QStringList{"substate 7", "idle"} << QStringList{"idle"} << int(S::ZV_MODE_IDLE)
        << "0 0";
    // The result comes after the whole limit has passed and restarts the time, so the last step
    // sees 1 ms of inactivity. 10 V is the lowest voltage that counts, as the 9.9 V of the next
    // row does not.
    QTest::newRow("site voltage counts as activity")
        << int(S::ZV_MODE_IDLE) << QStringList{"idle", wait, "site 10 0", "wait 1", "idle"}
        << QStringList{"powerOff wait"} << int(S::ZV_MODE_IDLE) << "1 0";
    QTest::newRow("voltage below the level is no activity")
        << int(S::ZV_MODE_IDLE) << QStringList{"idle", wait, "site 9.9 0.0249", "wait 1", "idle"}
        << QStringList{"powerOff wait", "power save on"} << int(S::ZV_MODE_POWER_SAVE) << "0 0";
    // 0.025 A just counts while the 0.0249 A of the row above does not; two such results in a row
    // give a count of 2.
    QTest::newRow("load current counts as activity")
        << int(S::ZV_MODE_IDLE) << QStringList{"idle", wait, "site 0 0.025", "site 0 1", "wait 1", "idle"}
        << QStringList{"powerOff wait"} << int(S::ZV_MODE_IDLE) << "0 2";
    // 5 A would be activity if it came from the site, but with the driving flag set it neither
    // restarts the time nor counts.
    QTest::newRow("current the CT board drives is the unit's own")
        << int(S::ZV_MODE_IDLE) << QStringList{"idle", wait, "driving 0 5", "wait 1", "idle"}
        << QStringList{"powerOff wait", "power save on"} << int(S::ZV_MODE_POWER_SAVE) << "0 0";
    // The counts are of results in a row: the voltage reaches 3, while the current reaches 2 and
    // falls back to 0 with the last result.
    QTest::newRow("a quiet result ends the count")
        << int(S::ZV_MODE_IDLE) << QStringList{"site 120 5", "site 120 5", "site 120 0"} << QStringList()
        << int(S::ZV_MODE_IDLE) << "3 0";
    QTest::newRow("power save wakes when the site shows voltage")
        << int(S::ZV_MODE_POWER_SAVE) << QStringList{"save", "site 120 0", "save"} << QStringList{"idle"}
        << int(S::ZV_MODE_IDLE) << "1 0";
    // The first step falls exactly on the limit and does nothing, the second is 1 ms past it and
    // reboots, and the third must not ask again.
    QTest::newRow("power save left alone past the limit reboots once")
        << int(S::ZV_MODE_POWER_SAVE) << QStringList{wait, "save", "wait 1", "save", "save"} << QStringList{"reboot"}
        << int(S::ZV_MODE_POWER_SAVE) << "0 0";
}

void tst_IdleModes::script()
{
    QFETCH(int, mode);
    QFETCH(QStringList, script);
    QFETCH(QStringList, calls);
    QFETCH(int, modeAfter);
    QFETCH(QString, voltageAndCurrentTicks);

    FakeKevaruBench bench;
    bench.status.operatingMode = KevaruStatus::ZV_OPERATING_MODE(mode);
    auto clock = std::make_shared<SimClock>();
    // Both callbacks write to the bench's own list, which keeps them in order with its calls, as
    // in "powerOff wait" followed by "power save on".
    IdleModes modes(bench, clock,
                    {[&](bool on) { bench.calls << (on ? QStringLiteral("power save on") : QStringLiteral("power save off")); },
                     [&] { bench.calls << QStringLiteral("reboot"); }});
    for (const QString& step : script) {
        const QStringList words = step.split(' ');
        // Words not matched here end in takeSite, so "site" and "driving" both need two numbers
        // after them; only "driving" marks the current as the unit's own.
        if (words[0] == QLatin1String("idle"))
            modes.stepIdle();
        else if (words[0] == QLatin1String("save"))
            modes.stepPowerSave();
        else if (words[0] == QLatin1String("substate"))
            bench.setSubState(words[1].toInt());
        else if (words[0] == QLatin1String("wait"))
            clock->advance(words[1].toLongLong());
        else
            modes.takeSite(siteChannels(words[1].toDouble(), words[2].toDouble()), words[0] == QLatin1String("driving"));
    }
    QCOMPARE(bench.calls, calls);
    QCOMPARE(int(bench.status.operatingMode), modeAfter);
    QCOMPARE(QStringLiteral("%1 %2").arg(modes.siteVoltageTicks()).arg(modes.siteCurrentTicks()), voltageAndCurrentTicks);
}

ORVANE_TEST_GUILESS_MAIN(tst_IdleModes)
#include "tst_IdleModes.moc"
