#include "helpers/LogLines.h"
#include "helpers/PazzikBenchRig.h"
#include "helpers/TestRegistry.h"

#include "sim/SimPazzikFaults.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Every fault the meter test board's scenario names, switched on from the
// scenario file of the running bench (or present from its start), and the
// device error the program raises for it: the prompt it shows, or the
// metrology's own error line where the stream only loses a frame.
class tst_ScenarioFaults : public QObject
{
    Q_OBJECT

private slots:
    void faultFromTheFile_data();
    void faultFromTheFile();
    void everyNamedFaultHasARow();

private:
    static QStringList rows;
};

QStringList tst_ScenarioFaults::rows;

namespace scenarioFaultsTest {
using S = PazzikStatus;

// When the fault comes: in the scenario the unit starts with, or written
// into its scenario file once the unit idles; and whether a meter is driven
// when it comes.
enum class When { AtStart, Later };
// Where its error is seen: the error prompt, or a critical line of the log.
enum class Seen { Prompt, Logged, Nothing };

SimPazzikScenario withFault(const QString& name)
{
    SimPazzikScenario scenario;
    scenario.readJson(QJsonObject{{QStringLiteral("faults"), QJsonArray{name}}});
    return scenario;
}
} // namespace scenarioFaultsTest
using namespace scenarioFaultsTest;

Q_DECLARE_METATYPE(scenarioFaultsTest::When)
Q_DECLARE_METATYPE(scenarioFaultsTest::Seen)

void tst_ScenarioFaults::faultFromTheFile_data()
{
    QTest::addColumn<When>("when");
    QTest::addColumn<bool>("driving");
    QTest::addColumn<Seen>("seen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modeAfter");
    rows.clear();
    const auto row = [](const char* name, When when, bool driving, Seen seen, const char* text,
                        S::PZ_OPERATING_MODE modeAfter = S::PZ_MODE_IDLE) {
        QTest::newRow(name) << when << driving << seen << QString::fromLatin1(text) << int(modeAfter);
        rows << QLatin1String(name);
    };
    row("stalledStream", When::Later, true, Seen::Prompt, "Critical internal ADC error!");
    row("frozenHeartbeat", When::Later, false, Seen::Prompt, "Critical internal M4 error!");
    row("wordSlip", When::Later, true, Seen::Logged, "ME_ENGINE - Chan error:");
    row("counterGap", When::Later, true, Seen::Logged, "ME_ENGINE - CNT error:");
    row("imageLoadFails", When::AtStart, false, Seen::Prompt, "Internal error! Failed to flash M4");
    row("fpgaNeedsProgramming", When::AtStart, true, Seen::Prompt, "ADCs are not responding!");
    row("slowSampleClock", When::Later, true, Seen::Prompt, "ADCs are not responding!");
    row("frozenFifo", When::Later, true, Seen::Prompt, "Critical internal DAC error!");
    // An open current loop leaves the meters their voltage: the drive goes
    // on without current.
    row("openLoop", When::Later, true, Seen::Prompt, "Detected an open circuit on IC", S::PZ_MODE_DRIVE);
    row("silentModule", When::Later, false, Seen::Prompt, "Internal Communication error with socket 1");
    // Late answers inside every deadline: the bus still serves.
    row("slowBus", When::AtStart, true, Seen::Nothing, "");
}

void tst_ScenarioFaults::faultFromTheFile()
{
    QFETCH(When, when);
    QFETCH(bool, driving);
    QFETCH(Seen, seen);
    QFETCH(QString, text);
    QFETCH(int, modeAfter);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    LogLines log;
    PazzikBenchRig rig(when == When::AtStart ? withFault(name) : SimPazzikScenario());
    QVERIFY(rig.start());
    const auto errorShown = [](const S& s) { return s.userInputState == S::PZ_WAIT_ERROR_MSG; };
    if (when == When::AtStart && !driving) {
        // A core that never ran also leaves the generator's FIFO unread: the
        // core handles both device errors, and the prompt is the last of them.
        QVERIFY(errorShown(rig.waitFor(errorShown, 20000)));
        const auto handled = [&] {
            return !log.all().filter(QStringLiteral("PazzikCore::deviceError")).filter(text).isEmpty();
        };
        QVERIFY2(QTest::qWaitFor(handled, 20000), qPrintable(rig.errorPrompts.join(QStringLiteral(" | "))));
        return;
    }
    const S idle = rig.waitFor(PazzikBenchRig::idleWithMeters, 20000);
    QVERIFY2(PazzikBenchRig::idleWithMeters(idle), qPrintable(idle.userInputStateMsg));
    QCOMPARE(idle.userInputStateMsg, QString());
    if (driving) {
        QCOMPARE(rig.driveFullLoad().errorString, QString());
        const S driven = rig.waitFor([](const S& s) { return s.activeWfgSetupName == QLatin1String("FL"); }, 10000);
        QCOMPARE(driven.operatingMode, S::PZ_MODE_DRIVE);
    }
    if (when == When::Later)
        QVERIFY(rig.switchFaultsOn(QJsonArray{name}));

    switch (seen) {
    case Seen::Prompt: {
        const S ended = rig.waitFor(errorShown, 20000);
        QCOMPARE(ended.userInputStateMsg, text);
        QCOMPARE(int(ended.operatingMode), modeAfter);
        break;
    }
    case Seen::Logged:
        QVERIFY2(QTest::qWaitFor([&] { return !log.all().filter(text).isEmpty(); }, 10000),
                 qPrintable(text + QStringLiteral(" not logged")));
        break;
    case Seen::Nothing: {
        // Ten status broadcasts: the generator's feedback and the modules' polls go on.
        const int seenBefore = rig.broadcasts;
        QVERIFY(QTest::qWaitFor([&] { return rig.broadcasts > seenBefore + 10; }, 20000));
        QCOMPARE(rig.last.userInputStateMsg, QString());
        QCOMPARE(rig.last.operatingMode, S::PZ_MODE_DRIVE);
        break;
    }
    }
}

void tst_ScenarioFaults::everyNamedFaultHasARow()
{
    QStringList named = SimPazzikFaults::catalogue().names();
    QStringList tested = rows;
    named.sort();
    tested.sort();
    QCOMPARE(tested, named);
}

ORVANE_TEST_GUILESS_MAIN(tst_ScenarioFaults)
#include "tst_ScenarioFaults.moc"
