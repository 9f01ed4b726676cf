#include "sim/SimPazzikScenario.h"

#include "helpers/PazzikBenchRig.h"
#include "helpers/ScenarioFileRoundTrip.h"
#include "helpers/TestRegistry.h"
#include "workers/PazzikTemperatureSensors.h"

#include <QTest>

// The meter test board's scenario files as the program reads them, when it
// starts and each time the file is saved: what it writes reads back the same,
// and a key given twice in one object is refused by name. The running unit
// follows a file that gives no temperature again.
class tst_ScenarioFileRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void writtenReadsBack_data();
    void writtenReadsBack();
    void repeatedKeyRefused();
    void noSensorAgainAfterATemperature();
};

namespace {
using RoundTrip = ScenarioFileRoundTrip<SimPazzikScenario>;

ErrorCodeString readFile(const QString& path, SimPazzikScenario& scenario)
{
    return SimPazzikScenario::fromFile(path, scenario);
}
}

void tst_ScenarioFileRoundTrip::writtenReadsBack_data()
{
    RoundTrip::addRows();
}

void tst_ScenarioFileRoundTrip::writtenReadsBack()
{
    RoundTrip::checkRow(readFile);
}

void tst_ScenarioFileRoundTrip::repeatedKeyRefused()
{
    RoundTrip::checkRepeatedKeyRefused(readFile);
}

// The running unit reloads its file: a temperature makes the generator's
// amplifier sensors answer, and the file the program writes of its defaults
// (no sensor) silences them again.
void tst_ScenarioFileRoundTrip::noSensorAgainAfterATemperature()
{
    PazzikBenchRig rig{SimPazzikScenario()};
    QVERIFY(rig.seeded && rig.unitStarted);
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
    PazzikConfig config;
    config.synthType = PazzikConfig::SeriesParallelUnit;
    PazzikTemperatureSensors reader;
    const auto firstAmplifier = [&] { return reader.read(fixed, config).wfg.at(0); };
    const QString file = QStringLiteral("/scenario.json");
    const auto reload = [&](const SimPazzikScenario& scenario) {
        rig.root.writeFile(file, QJsonDocument(scenario.writeJson()).toJson());
        return rig.unit->reloadScenario(rig.root.path(file), nullptr);
    };
    SimPazzikScenario hot;
    hot.amplifierDegC = 75;
    QCOMPARE(reload(hot), ErrorCodeString());
    QCOMPARE(firstAmplifier(), 75.0);
    QCOMPARE(reload(SimPazzikScenario()), ErrorCodeString());
    QCOMPARE(firstAmplifier(), PazzikTemperatures::noReading);
}

ORVANE_TEST_GUILESS_MAIN(tst_ScenarioFileRoundTrip)
#include "tst_ScenarioFileRoundTrip.moc"
