#include "sim/SimBenchScenario.h"

#include "helpers/ScenarioFileRoundTrip.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// The console's scenario files as the program reads them, when it starts and
// each time the file is saved: what it writes reads back the same, and a key
// given twice in one object is refused by name.
class tst_ScenarioFileRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void writtenReadsBack_data();
    void writtenReadsBack();
    void repeatedKeyRefused();
};

namespace {
using RoundTrip = ScenarioFileRoundTrip<SimBenchScenario>;

ErrorCodeString readFile(const QString& path, SimBenchScenario& scenario)
{
    return SimBenchScenario::fromFile(path, scenario);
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

ORVANE_TEST_GUILESS_MAIN(tst_ScenarioFileRoundTrip)
#include "tst_ScenarioFileRoundTrip.moc"
