#include "Linux/drivers/ProcessorPlacement.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/ThreadedWorker.h"

#include <QTest>
#include <QThread>

#include <functional>

// Where a clients' thread runs: on the instrument the program's core, on a
// PC every processor the process was started on, whichever thread made it.
class tst_ProcessorPlacement : public QObject
{
    Q_OBJECT

private slots:
    void placed_data();
    void placed();
};

namespace {
// The processors a fresh thread, first pinned to `madeOn` as the core's
// thread pins the threads it makes, runs on after `work`.
QVector<int> processorsAfter(int madeOn, const std::function<void()>& work)
{
    QVector<int> processors;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        ThreadedWorker::setAffinity(madeOn);
        work();
        processors = ProcessorPlacement::processorsOfCallingThread();
    }));
    thread->start();
    thread->wait();
    return processors;
}
}

void tst_ProcessorPlacement::placed_data()
{
    QTest::addColumn<bool>("onInstrument");
    QTest::addColumn<int>("core");
    QTest::addColumn<QString>("expected");
    QTest::newRow("PC: every processor it started on") << false << 0 << "start";
    QTest::newRow("PC without a core named: the same") << false << -1 << "start";
    QTest::newRow("instrument: the program's core") << true << 0 << "first";
    QTest::newRow("instrument without a core named: where it was made") << true << -1 << "made on";
}

void tst_ProcessorPlacement::placed()
{
    QFETCH(bool, onInstrument);
    QFETCH(int, core);
    QFETCH(QString, expected);
    const QVector<int> start = ProcessorPlacement::startProcessors();
    if (start.size() < 2)
        QSKIP("the process may run on one processor only: no placement differs");
    const int first = start.first();
    const int madeOn = start.last();
    const QVector<int> processors = processorsAfter(madeOn, [&] {
        ProcessorPlacement::place(core < 0 ? core : first, onInstrument);
    });
    const QVector<int> wanted = expected == "start" ? start : expected == "first" ? QVector<int>{first}
                                                                                   : QVector<int>{madeOn};
    QCOMPARE(processors, wanted);
}

ORVANE_TEST_GUILESS_MAIN(tst_ProcessorPlacement)
#include "tst_ProcessorPlacement.moc"
