/*
 * Follows companion core faults from a JSON plan entry through SimFaultPlan::read and
 * SimFaultTargets::apply to a small core that notes what it is told. States such as stall set a
 * flag that clearing must take back; events such as slip are only handed over, once for each of
 * their times. The core's own kinds pass through by name and are cleared by a callback given to
 * add.
 */
#include "Sim/SimCompanionCoreFaults.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimFaultPlan.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Takes its faults by name as the kit's ring writer does: the states stay
// on until switched off, every other name is an event.
class RecordingCore
{
public:
    enum Fault { Stall, FrozenHeartbeat };

    // Notes the name before acting on it, so events, which change no flag, can still be counted:
    // slip with times 3 leaves three entries. Any name is accepted, which lets wfgStall through as
    // well.
    static bool faultFromName(const QString& name, RecordingCore* core)
    {
        core->taken << name;
        if (name == QLatin1String("stall"))
            core->setFault(Stall, true);
        else if (name == QLatin1String("frozenHeartbeat"))
            core->setFault(FrozenHeartbeat, true);
        return true;
    }
    // The conditional picks the member to assign to. Everything but Stall lands in
    // heartbeatFrozen, so a further fault would need a branch of its own. Nothing is added to
    // taken here, which the clearing test relies on.
    void setFault(Fault fault, bool on) { (fault == Stall ? stalled : heartbeatFrozen) = on; }

    QStringList taken;
    bool stalled = false;
    bool heartbeatFrozen = false;
};

// Built on the first call and shared by all tests after that. It knows one device, core, with the
// common kinds and wfgStall as the core's own.
const SimFaultCatalogue& coreCatalogue()
{
    static const SimFaultCatalogue catalogue = [] {
        SimFaultCatalogue c;
        c.addDevice(QStringLiteral("core"), SimCompanionCoreFaults::kinds({{QStringLiteral("wfgStall"), {}}}));
        return c;
    }();
    return catalogue;
}

// Wraps the entry as the only member of an object, under the name f, which is the name the
// expected log message carries. The entry has to be a complete JSON object; text that does not
// parse would leave an empty object and so no fault at all.
ErrorCodeString readPlan(const QByteArray& entry, SimFaultPlan* plan)
{
    const QJsonObject faults = QJsonDocument::fromJson("{\"f\": " + entry + "}").object();
    return plan->read(faults, coreCatalogue());
}
}

class tst_SimCompanionCoreFaults : public QObject
{
    Q_OBJECT

private slots:
    void kindsKeepTheCoresOwnBetweenStatesAndEvents();
    void takenFromAPlanAndCleared_data();
    void takenFromAPlanAndCleared();
    void timesOnlyForEvents_data();
    void timesOnlyForEvents();
};

void tst_SimCompanionCoreFaults::kindsKeepTheCoresOwnBetweenStatesAndEvents()
{
    // The order counts as well: states first, then the kind handed in, then the events.
    QCOMPARE(coreCatalogue().kindNames("core"),
             QStringList({"stall", "frozenHeartbeat", "wfgStall", "slip", "countGap"}));
}

void tst_SimCompanionCoreFaults::takenFromAPlanAndCleared_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<bool>("stalled");
    QTest::addColumn<bool>("heartbeatFrozen");
    QTest::newRow("stall") << QByteArray(R"({"device": "core", "kind": "stall"})") << QStringList{"stall"} << true
                           << false;
    QTest::newRow("frozen heartbeat") << QByteArray(R"({"device": "core", "kind": "frozenHeartbeat"})")
                                      << QStringList{"frozenHeartbeat"} << false << true;
    // An event without times is handed over once, not endlessly.
    QTest::newRow("slip once without times") << QByteArray(R"({"device": "core", "kind": "slip"})")
                                             << QStringList{"slip"} << false << false;
    QTest::newRow("slip three times") << QByteArray(R"({"device": "core", "kind": "slip", "times": 3})")
                                      << QStringList{"slip", "slip", "slip"} << false << false;
    QTest::newRow("count gap twice") << QByteArray(R"({"device": "core", "kind": "countGap", "times": 2})")
                                     << QStringList{"countGap", "countGap"} << false << false;
    // Reaches the core by name but touches neither flag, so only the callback can clear it.
    QTest::newRow("the core's own kind") << QByteArray(R"({"device": "core", "kind": "wfgStall"})")
                                         << QStringList{"wfgStall"} << false << false;
}

void tst_SimCompanionCoreFaults::takenFromAPlanAndCleared()
{
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, taken);
    QFETCH(bool, stalled);
    QFETCH(bool, heartbeatFrozen);
    RecordingCore core;
    bool ownCleared = false;
    SimFaultTargets targets;
    SimCompanionCoreFaults::add(targets, QStringLiteral("core"), &core, [&ownCleared] { ownCleared = true; });
    SimFaultPlan plan;
    QCOMPARE(readPlan(entry, &plan), ErrorCodeString());
    // Must stand before apply, which writes the message. Qt Test also fails the test if the
    // message never comes, so this checks the log line too.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Simulated fault on: f "));
    targets.apply(plan);
    QCOMPARE(core.taken, taken);
    QCOMPARE(core.stalled, stalled);
    QCOMPARE(core.heartbeatFrozen, heartbeatFrozen);

    // An empty plan clears what the last one switched on. The unchanged taken list shows that
    // clearing hands no names to the core, and the callback has run in every row, whichever kind
    // was on.
    targets.apply(SimFaultPlan());
    QCOMPARE(core.taken, taken);
    QVERIFY(!core.stalled);
    QVERIFY(!core.heartbeatFrozen);
    QVERIFY(ownCleared);
}

void tst_SimCompanionCoreFaults::timesOnlyForEvents_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("takesTimes");
    QTest::newRow("stall") << QByteArray("stall") << false;
    QTest::newRow("frozen heartbeat") << QByteArray("frozenHeartbeat") << false;
    QTest::newRow("slip") << QByteArray("slip") << true;
    QTest::newRow("count gap") << QByteArray("countGap") << true;
}

void tst_SimCompanionCoreFaults::timesOnlyForEvents()
{
    QFETCH(QByteArray, kind);
    QFETCH(bool, takesTimes);
    SimFaultPlan plan;
    // Each kind is read with times 2. The events read without error; a state gives an error, whose
    // code is left open here.
    QCOMPARE(readPlan(R"({"device": "core", "kind": ")" + kind + R"(", "times": 2})", &plan).errorCode == ERR_NONE,
             takesTimes);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimCompanionCoreFaults)
#include "tst_SimCompanionCoreFaults.moc"
