// GUI-thread time of one status broadcast on each live view of the field
// tester and on the site scan result, with painting, against the 66.7 ms
// between broadcasts. The window and its pages run offscreen; every status
// carries nine channels of 1024 samples and 51 harmonics that change a
// little from one broadcast to the next, as live values do. The site scan
// result is given a new result each time (the worst case: a full load).
// The harmonics page draws at most one broadcast in 200 ms: its figures are
// over the drawn broadcasts only.
//
// Then a remote key behind each broadcast on the live metrology page, timed
// until the window has painted (KeyToRepaint.h).
//
//   bench_KevaruLiveViews [broadcasts]     prints p50, p99 and the worst per page

#include "KeyToRepaint.h"
#include "KevaruGuiTiming.h"

#include "Common/structs/staticStructs/Service.h"
#include "Sim/SimClock.h"
#include "ui/live/u_Harmonics.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruMetaTypes.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {
KevaruStatus liveStatus(int n)
{
    KevaruStatus s;
    s.stationInfo.stationService = Service::service_4_Wire_Wye().serviceName();
    s.stationInfo.meter.meterForm = 9;
    s.stationInfo.recordKey = 1;
    MetFdResults& r = s.metResultsFd;
    r.chanInst.resize(9);
    r.chanAvg.resize(9);
    r.chanStdev.resize(9);
    for (int ch = 0; ch < 9; ++ch) {
        const double rms = (ch < 3 ? 120.0 : ch < 6 ? 2.5 : 100.0) * (1 + 1e-4 * (n % 7));
        const double phase = (ch % 3) * 120.0 + 0.01 * (n % 5);
        MetFdChan& c = r.chanInst[ch];
        c.acRms = rms;
        c.phase = phase;
        c.harms.resize(51);
        for (int h = 1; h < 51; ++h)
            c.harms[h] = Complex(rms / h * (h % 2 ? 0.2 : 0.05), 0);
        c.harms[1] = Complex(rms, 0);
        c.dataPoints.resize(1024);
        for (int j = 0; j < 1024; ++j)
            c.dataPoints[j] = rms * std::sqrt(2.0) * std::sin(2 * M_PI * j / 256 - phase * M_PI / 180);
        r.chanAvg[ch].acRms = rms;
        r.chanAvg[ch].phase = phase;
        r.chanAvg[ch].thd = 0.03;
        r.chanStdev[ch].acRms = rms * 1e-5;
    }
    for (int i = 0; i < 3; ++i) {
        r.powerAvg[i].vAcRms = 120;
        r.powerAvg[i].realPower = 300;
        s.metResultsTd.powerAvg[i].seconds = 1 / 60.0;
        s.probes[i].calibrated = true;
    }
    return s;
}

KevaruStatus scanStatus(int n)
{
    KevaruStatus s = liveStatus(n);
    s.operatingMode = KevaruStatus::ZV_MODE_SEQUENCE;
    SiteScanTestResult scan{TestSetup(TestSetup::SiteScanPlus)};
    scan.testType = TestSetup::SiteScanPlus;
    scan.recordKey = n + 1;
    for (int ch = 0; ch < 9; ++ch) {
        const MetFdChan& c = s.metResultsFd.chanInst[ch];
        SiteScanChanResult r;
        r.channelNumber = ch;
        r.rms = c.acRms;
        r.phase = c.phase;
        for (int h = 0; h < 51; ++h)
            r.harms[h] = c.harms[h];
        for (int j = 0; j < 1024; ++j)
            r.datapoints[j] = c.dataPoints[j];
        scan.chanResults << r;
    }
    s.activeTestResult = GenTestResult(scan);
    return s;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int broadcasts = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    auto clock = std::make_shared<SimClock>();
    u_Harmonics::setClock(clock);
    u_MainWindow* window = KevaruGuiTiming::openMainWindow();

    const char* pages[] = {"u_Metrology", "u_Phasors", "u_Waveforms", "u_Harmonics", "u_SiteScanResult"};
    for (const char* page : pages) {
        const bool scan = QLatin1String(page) == QLatin1String("u_SiteScanResult");
        const bool throttled = QLatin1String(page) == QLatin1String("u_Harmonics");
        // Statuses made beforehand: only the page's work is timed.
        std::vector<KevaruStatus> statuses;
        for (int n = 0; n < broadcasts; ++n)
            statuses.push_back(scan ? scanStatus(n) : liveStatus(n));
        window->gotoPage(QString::fromLatin1(page), true);
        QApplication::processEvents();
        auto* harmonics = qobject_cast<u_Harmonics*>(window->getPageWidget(QStringLiteral("u_Harmonics")));
        std::vector<double> ms;
        qint64 now = clock->nowMs();
        const qint64 origin = now;
        for (int n = 0; n < broadcasts; ++n) {
            const qint64 next = origin + std::llround((n + 1) * KevaruGuiTiming::budgetMs);
            clock->advance(next - now);
            now = next;
            const int drawn = throttled ? harmonics->redraws() : 0;
            const auto start = std::chrono::steady_clock::now();
            window->systemStatusUpdated(statuses[size_t(n)]);
            QApplication::processEvents();
            const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (!throttled || harmonics->redraws() != drawn)
                ms.push_back(took);
        }
        KevaruGuiTiming::report(page, ms);
        if (QLatin1String(page) == QLatin1String("u_Metrology"))
            KeyToRepaint::report(page, KeyToRepaint::behindBroadcasts(window, statuses, broadcasts,
                                                                      {Qt::Key_Down, Qt::Key_Up}));
    }
    delete window;
    return 0;
}
