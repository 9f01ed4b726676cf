// GUI time of one status broadcast on the field tester's CT result pages, on
// the real window: the ratio-with-burden page following a three-CT test of
// eleven burden steps (the live CT's steps grow, the finished CTs' stored
// results come along), and the demagnetisation page while the active result
// grows to 1500 currents. Prints p50, p99 and the worst broadcast of each
// against the 66 ms a broadcast may take at the core's rate.
//
//   bench_KevaruCtPages [rounds]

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

CtTestResult result(TestSetup::TestType type, quint8 phase, int steps)
{
    CtTestResult r;
    r.testType = type;
    r.phase = phase;
    for (int i = 0; i < steps; ++i) {
        CtBurdenAndRatioMeasurement m;
        m.priCurrent = 200;
        m.secCurrent = 5.0 - 0.01 * i - 0.001 * phase;
        m.rcf = 1.003 + 0.0002 * i;
        m.deltaPhase = (10 + i + phase) / 60.0;
        m.computedAccClass = 0.3;
        r.burdenAndRatioMeasurements << m;
    }
    return r;
}

MeterStation station()
{
    MeterStation s;
    s.recordKey = 7;
    s.stationService = QStringLiteral("4-Wire, Wye");
    for (int p = 0; p < 3; ++p) {
        s.ct[p].ctRatios[0].priNoml = 200;
        s.ct[p].ctRatios[0].maxTestBurden = 8;
        s.ct[p].ctRatios[0].burdenClass = QStringLiteral("B-0.5");
    }
    return s;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    // Every system path under a scratch root: nothing of the host is read.
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    u_MainWindow* window = KevaruGuiTiming::openMainWindow();

    std::vector<double> burden;
    // The first round makes the page; it is not what a test's broadcasts cost.
    for (int round = -1; round < rounds; ++round) {
        for (int ct = 0; ct < 3; ++ct) {
            for (int step = 1; step <= 11; ++step) {
                KevaruStatus s;
                s.operatingMode = S::ZV_MODE_SEQUENCE;
                s.stationInfo = station();
                s.activeTestResult = GenTestResult(result(TestSetup::CtRatioAndBurden, quint8(ct), step));
                for (int done = 0; done < ct; ++done)
                    s.stationSequenceResults.ctSequenceResult[done].results
                        << result(TestSetup::CtRatioAndBurden, quint8(done), 11);
                const double ms = KevaruGuiTiming::timedBroadcast(window, s);
                if (round >= 0)
                    burden.push_back(ms);
                if (qEnvironmentVariableIsSet("BENCH_TRACE"))
                    std::printf("%d %d %d %.1f\n", round, ct, step, ms);
            }
        }
    }
    KevaruGuiTiming::report("ratio with burden, 3 CTs x 11", burden);

    std::vector<double> demag;
    for (int round = -1; round < rounds; ++round) {
        CtTestResult r = result(TestSetup::CtDemagnetization, 0, 0);
        for (int i = 0; i < 1500; ++i) {
            r.measuredCurrent << 10.0 * std::exp(-i / 300.0);
            // The core adds a current per metrology result; time every tenth.
            if (i % 10 != 9)
                continue;
            KevaruStatus s;
            s.operatingMode = S::ZV_MODE_SEQUENCE;
            s.stationInfo = station();
            s.activeTestResult = GenTestResult(r);
            const double ms = KevaruGuiTiming::timedBroadcast(window, s);
            if (round >= 0)
                demag.push_back(ms);
        }
    }
    KevaruGuiTiming::report("demagnetisation, up to 1500 currents", demag);
    delete window;
    return 0;
}
