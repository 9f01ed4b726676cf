// GUI time of one status broadcast on the field tester's meter test result
// page, on the real window: a running accuracy test whose pulses, energy and
// live voltages, currents and angles change at every broadcast, and a
// demand test paused between tests, redrawn from its finished result. Prints
// p50, p99 and the worst broadcast of each against the 66 ms a broadcast may
// take at the core's rate.
//
//   bench_KevaruMeterTestResult [broadcasts]

#include "KevaruGuiTiming.h"

#include "Common/drivers/RootPath.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruMetaTypes.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
using S = KevaruStatus;

MeterStation station()
{
    MeterStation s;
    s.recordKey = 7;
    s.meterStationId = QStringLiteral("ST-7");
    s.stationService = QStringLiteral("4-Wire, Wye");
    s.meter.meterForm = 9;
    return s;
}

KevaruStatus broadcast(int n, TestSetup::TestType type, S::ZV_USER_WAIT_STATE wait)
{
    KevaruStatus s;
    s.operatingMode = S::ZV_MODE_SEQUENCE;
    s.userInputState = wait;
    s.stationInfo = station();
    s.activeTestSetup.testType = type;
    s.activeTestSetup.mtTargetPulses = 100;
    MeterTestResult r;
    r.testType = type;
    r.tag = QStringLiteral("FL ACC");
    r.pulses = n / 15;
    r.seconds = n / 15.0;
    r.subIntervalSeconds = n / 15.0;
    r.targetIntervalSeconds = 900;
    r.percentError = 0.01 * (n % 50) - 0.25;
    r.intervalMeasured = 1000 + n;
    r.passed = n % 2 == 0;
    MetrologyResult& m = r.metrologyResult;
    m.totalWh = 0.01 * n;
    m.rmsVa = 120 + 0.01 * (n % 7);
    m.rmsVb = 119.9;
    m.rmsVc = 120.1;
    m.phaseVb = 240 + 0.001 * n;
    m.phaseVc = 120 - 0.001 * n;
    m.rmsIa = m.rmsIb = m.rmsIc = 2.5;
    m.phaseIa = 5 + 0.01 * (n % 11);
    m.phaseIb = 245;
    m.phaseIc = 125;
    s.activeTestResult = GenTestResult(r);
    s.metResultsFd.chanAvg.resize(9);
    for (int c = 0; c < 6; ++c) {
        s.metResultsFd.chanAvg[c].acRms = c < 3 ? 120 + 0.01 * ((n + c) % 9) : 2.5 + 0.001 * (n % 13);
        s.metResultsFd.chanAvg[c].phase = (c % 3) * 120.0 + 0.01 * (n % 17);
    }
    return s;
}

std::vector<double> run(u_MainWindow* window, int count, TestSetup::TestType type, S::ZV_USER_WAIT_STATE wait)
{
    // The first broadcasts make and lay out the page; they are not what a test's broadcasts cost.
    for (int n = 0; n < 5; ++n)
        KevaruGuiTiming::timedBroadcast(window, broadcast(n, type, wait));
    std::vector<double> ms;
    for (int n = 0; n < count; ++n)
        ms.push_back(KevaruGuiTiming::timedBroadcast(window, broadcast(n, type, wait)));
    return ms;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    // Every system path under a scratch root: nothing of the host is read.
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 900;
    u_MainWindow* window = KevaruGuiTiming::openMainWindow();

    KevaruGuiTiming::report("running accuracy test", run(window, count, TestSetup::MeterAccuracy, S::ZV_WAIT_NONE));
    KevaruGuiTiming::report("demand test paused, finished", run(window, count, TestSetup::MeterDemand, S::ZV_WAIT_PAUSED));
    delete window;
    return 0;
}
