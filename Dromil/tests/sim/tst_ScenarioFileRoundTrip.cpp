#include "sim/SimDromilScenario.h"

#include "helpers/ScenarioFileRoundTrip.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// The charger tester's scenario files as the program reads them, when it starts
// and each time the file is saved: what it writes reads back the same, and
// a key given twice in one object is refused by name.
class tst_ScenarioFileRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void writtenReadsBack_data();
    void writtenReadsBack();
    void repeatedKeyRefused();
};

namespace {
using RoundTrip = ScenarioFileRoundTrip<SimDromilScenario>;

ErrorCodeString readFile(const QString& path, SimDromilScenario& scenario)
{
    return SimDromilScenario::fromFile(path, scenario);
}
}

void tst_ScenarioFileRoundTrip::writtenReadsBack_data()
{
    RoundTrip::addRows();
}

void tst_ScenarioFileRoundTrip::writtenReadsBack()
{
    QFETCH(QString, fault);
    const SimDromilScenario scenario = RoundTrip::ofRow(fault);
    QCOMPARE(scenario.faults.faults().size(), fault.isEmpty() ? 0 : 1);
    const QString mismatch = RoundTrip::mismatch(scenario, readFile);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_ScenarioFileRoundTrip::repeatedKeyRefused()
{
    const QString mismatch = RoundTrip::repeatedKeyMismatch(readFile);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

ORVANE_TEST_GUILESS_MAIN(tst_ScenarioFileRoundTrip)
#include "tst_ScenarioFileRoundTrip.moc"
