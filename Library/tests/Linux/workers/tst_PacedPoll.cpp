#include "Linux/workers/PacedPoll.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// A monitor's poll on the heartbeat's ticks: its period in ticks from its
// start, none while stopped, a fresh period after a restart.
class tst_PacedPoll : public QObject
{
    Q_OBJECT

private slots:
    void runsOnItsPeriod_data();
    void runsOnItsPeriod();
};

void tst_PacedPoll::runsOnItsPeriod_data()
{
    QTest::addColumn<int>("everyTicks");
    QTest::addColumn<QString>("script"); // t: a tick, s: stop, r: start
    QTest::addColumn<QString>("runs");   // the tick numbers after which it ran
    QTest::newRow("every tick") << 1 << "ttt" << "1 2 3";
    QTest::newRow("every fifth: not before its period") << 5 << "tttttttttt" << "5 10";
    QTest::newRow("no period shorter than a tick") << 0 << "tt" << "1 2";
    QTest::newRow("stopped: none") << 2 << "tstttt" << "";
    QTest::newRow("restarted: a whole period from the start") << 3 << "ttrttt" << "5";
    QTest::newRow("not started: none") << 1 << "" << "";
}

void tst_PacedPoll::runsOnItsPeriod()
{
    QFETCH(int, everyTicks);
    QFETCH(QString, script);
    QFETCH(QString, runs);
    int ticks = 0;
    QStringList ran;
    PacedPoll poll(everyTicks, [&] { ran << QString::number(ticks); });
    if (!script.isEmpty())
        poll.start();
    for (const QChar step : script) {
        if (step == QLatin1Char('s'))
            poll.stop();
        else if (step == QLatin1Char('r'))
            poll.start();
        else {
            ++ticks;
            poll.tick();
        }
    }
    QCOMPARE(ran.join(QLatin1Char(' ')), runs);
}

ORVANE_TEST_GUILESS_MAIN(tst_PacedPoll)
#include "tst_PacedPoll.moc"
