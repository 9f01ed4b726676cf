// GUI time of one status broadcast on the meter test board's result pages,
// on the real window at 800x480, while a sequence of 100 results runs: the
// meter test result page redraws the running test (its progress and the
// measurements in the generator setup widget) at every broadcast, and the
// sequence summary rebuilds its whole table because the run's result has
// changed. Prints p50, p99 and the worst broadcast of each against the
// 66 ms between broadcasts at the core's rate; then a remote key (Down and
// Up through the table) behind each broadcast on SEQUENCE STATUS while the
// sequence runs, timed until the window has painted (KeyToRepaint.h).
//
//   bench_PazzikResultPages [broadcasts]

#include "KeyToRepaint.h"
#include "PazzikGuiTiming.h"

#include "Common/drivers/RootPath.h"
#include "ui/results/u_SequenceSummary.h"
#include "ui/u_MainWindow.h"
#include "workers/PazzikMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int resultCount = 100;

// Ten tests of ten iterations, every one finished: the run of the summary.
MeterSequenceResult hundredResults(int n)
{
    MeterSequenceResult run;
    run.service = QStringLiteral("4-Wire, Wye");
    static const char* const tags[] = {"FL ACC", "LL ACC", "PF ACC", "FL TRUN", "FL EDEL"};
    static const TestSetup::TestType types[] = {TestSetup::MeterAccuracy, TestSetup::MeterAccuracy,
                                                TestSetup::MeterAccuracy, TestSetup::MeterTimeRun,
                                                TestSetup::MeterEnergyDelivery};
    for (int i = 0; i < resultCount; ++i) {
        MeterTestResult r;
        r.testIndex = i / 10;
        r.testIteration = i % 10;
        r.testType = types[r.testIndex % 5];
        r.tag = QLatin1String(tags[r.testIndex % 5]);
        r.wfgTargetName = r.tag.section(QLatin1Char(' '), 0, 0);
        r.pulses = 10;
        r.seconds = 60;
        r.energyDelivered = 10;
        r.percentError = 0.001 * ((i * 37 + n) % 400) - 0.2;
        r.passed = r.percentError > -0.15;
        if (i % 23 == 0)
            r.testError = QStringLiteral("3020: Skipped");
        run.results << r;
    }
    run.averageError = 0.01 * (n % 10);
    return run;
}

PazzikStatus running(int n)
{
    PazzikStatus s;
    s.operatingMode = PazzikStatus::PZ_MODE_SEQUENCE;
    s.activeService = QStringLiteral("4-Wire, Wye");
    s.meterForm = 9;
    s.meterSequenceResults = {hundredResults(0)};
    s.activeTestSetup.mtTargetPulses = 10;
    MeterTestResult active;
    active.testIndex = 9;
    active.testType = TestSetup::MeterAccuracy;
    active.tag = QStringLiteral("FL ACC");
    active.pulses = n % 10;
    active.metrologyResult.totalWh = 0.01 * n;
    s.activeTestResults = {active};
    WfgSetup drive;
    drive.rmsVa = drive.rmsVb = drive.rmsVc = 120;
    drive.phaseVb = 120;
    drive.phaseVc = 240;
    drive.rmsIa = drive.rmsIb = drive.rmsIc = 2.5;
    drive.phaseIb = 120;
    drive.phaseIc = 240;
    s.activeWfgSetup = drive;
    s.avgChanResults.resize(6);
    for (int c = 0; c < 6; ++c) {
        s.avgChanResults[c].acRms = (c < 3 ? 120.0 : 2.5) + 0.001 * (n % 50);
        s.avgChanResults[c].phase = (c % 3) * 120.0 + 0.01 * (n % 7);
    }
    return s;
}

PazzikStatus finished(int n)
{
    PazzikStatus s;
    s.meterSequenceResults = {hundredResults(n)};
    return s;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    const int count = argc > 1 ? std::max(30, atoi(argv[1])) : 600;

    PazzikMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.numExpectedSockets = 2;
    fixed.applicableMeterForms = {2, 9, 12, 16};
    PazzikConfig config;
    config.synthType = PazzikConfig::ThreePhaseUnit;
    window->configUpdated(config, fixed);
    PazzikPreferences prefs;
    prefs.useRegistration = false;
    window->userPrefUpdated(prefs);
    window->initialize();
    window->show();
    QApplication::processEvents();

    // The sequence runs: the dispatch keeps the result page current.
    for (int n = 0; n < 5; ++n)
        PazzikGuiTiming::timedBroadcast(window, running(n));
    std::vector<double> result;
    for (int n = 0; n < count; ++n)
        result.push_back(PazzikGuiTiming::timedBroadcast(window, running(n)));
    if (window->getCurrentPage() != QLatin1String("u_MeterTestResult")) {
        std::printf("the result page gave way to %s: not measured\n", qPrintable(window->getCurrentPage()));
        return 1;
    }
    PazzikGuiTiming::report("u_MeterTestResult, redraw per status", result);

    window->gotoPage(QStringLiteral("u_SequenceStatus"), true);
    std::vector<PazzikStatus> statuses;
    for (int n = 0; n < 97; ++n)
        statuses.push_back(running(n));
    KeyToRepaint::behindBroadcasts(window, statuses, 20, {Qt::Key_Down});
    const KeyToRepaint::Figures keys =
        KeyToRepaint::behindBroadcasts(window, statuses, count, {Qt::Key_Down, Qt::Key_Up});
    if (window->getCurrentPage() != QLatin1String("u_SequenceStatus")) {
        std::printf("the sequence status gave way to %s: not measured\n", qPrintable(window->getCurrentPage()));
        return 1;
    }
    KeyToRepaint::report("u_SequenceStatus, 100 results", keys);

    // Over: the summary follows the run's result, rebuilt when it changes.
    window->systemStatusUpdated(finished(0));
    window->gotoPage(QStringLiteral("u_SequenceSummary"), true);
    if (auto* summary = qobject_cast<u_SequenceSummary*>(window->getPageWidget(QStringLiteral("u_SequenceSummary"))))
        summary->showCurrentSequenceResults();
    for (int n = 1; n < 6; ++n)
        PazzikGuiTiming::timedBroadcast(window, finished(n));
    std::vector<double> rebuild;
    for (int n = 0; n < count; ++n)
        rebuild.push_back(PazzikGuiTiming::timedBroadcast(window, finished(n + 6)));
    if (window->getCurrentPage() != QLatin1String("u_SequenceSummary")) {
        std::printf("the summary gave way to %s: not measured\n", qPrintable(window->getCurrentPage()));
        return 1;
    }
    PazzikGuiTiming::report("u_SequenceSummary, 100-result rebuild", rebuild);
    delete window;
    return 0;
}
