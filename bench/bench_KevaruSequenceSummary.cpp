// GUI time of one status broadcast on the field tester's sequence summary,
// on the real window, for a sequence result of 100 meter results (25 tests
// of four iterations), CT results on three phases and four site scans whose
// nine channels carry their waveforms: a broadcast whose sequence result is
// unchanged (the compare alone) and one that changes a meter result (the
// compare, the sort and the rebuild of the meter table). Prints p50, p99 and
// the worst broadcast of each against the 66 ms a broadcast may take at the
// core's rate.
//
//   bench_KevaruSequenceSummary [broadcasts]

#include "KevaruGuiTiming.h"

#include "helpers/ResultTreeBuilder.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/results/u_SequenceSummary.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruMetaTypes.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
MeterStationSequenceResult bigRun()
{
    ResultTreeBuilder keys;
    MeterStationSequenceResult run;
    keys.fillRun(run, QStringLiteral("Bench"));
    keys.fillRun(run.meterSequenceResult, QStringLiteral("Bench"));
    for (int test = 0; test < 25; ++test) {
        for (int iteration = 0; iteration < 4; ++iteration) {
            MeterTestResult m = keys.meterTest(run.meterSequenceResult.recordKey, test, iteration, TestSetup::MeterAccuracy);
            m.tag = QStringLiteral("FL ACC");
            m.wfgTargetName = QStringLiteral("FL");
            run.meterSequenceResult.results << m;
        }
    }
    for (quint8 phase = 0; phase < 3; ++phase) {
        keys.fillRun(run.ctSequenceResult[phase], QStringLiteral("Bench"));
        for (int test = 0; test < 4; ++test)
            run.ctSequenceResult[phase].results
                << keys.ctTest(run.ctSequenceResult[phase].recordKey, 25 + test, TestSetup::CtRatioAndBurden, phase);
    }
    for (int scan = 0; scan < 4; ++scan) {
        SiteScanTestResult s = keys.scan(run.recordKey, 29 + scan);
        const SiteScanChanResult model = s.chanResults.first();
        s.chanResults.clear();
        for (qint32 channel = 0; channel < 9; ++channel) {
            SiteScanChanResult c = model;
            c.channelNumber = channel;
            s.chanResults << c;
        }
        run.ssResults << s;
    }
    return run;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    // Every system path under a scratch root: nothing of the host is read.
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const int broadcasts = argc > 1 ? std::max(10, atoi(argv[1])) : 300;
    u_MainWindow* window = KevaruGuiTiming::openMainWindow();

    KevaruStatus status;
    status.stationSequenceResults = bigRun();
    window->systemStatusUpdated(status);
    window->gotoPage(QStringLiteral("u_SequenceSummary"), true);
    auto* page = qobject_cast<u_SequenceSummary*>(window->getPageWidget(QStringLiteral("u_SequenceSummary")));
    page->showCurrentSequenceResults(true);
    QApplication::processEvents();

    // Equal but not shared: the compare walks the whole tree, as it does on
    // a copy that came through a queued signal from the core's thread.
    KevaruStatus equal;
    equal.stationSequenceResults = bigRun();
    std::vector<double> same;
    for (int i = 0; i < broadcasts; ++i)
        same.push_back(KevaruGuiTiming::timedBroadcast(window, equal));
    KevaruGuiTiming::report("unchanged result (compare)", same);

    std::vector<double> changed;
    for (int i = 0; i < broadcasts; ++i) {
        MeterTestResult& m = status.stationSequenceResults.meterSequenceResult.results[i % 100];
        m.percentError = std::fmod(m.percentError + 0.01, 1.0);
        changed.push_back(KevaruGuiTiming::timedBroadcast(window, status));
    }
    KevaruGuiTiming::report("changed meter result (compare, rebuild)", changed);
    if (page->table()->getNumRows() < 100)
        std::printf("unexpected: %d rows shown\n", page->table()->getNumRows());
    delete window;
    return 0;
}
