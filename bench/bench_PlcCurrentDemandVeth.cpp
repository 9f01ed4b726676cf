// The charger tester's current demand over a real socket pair: the power-line
// worker's plcMaintainCharge against the SECC double (secc_double.py) at the
// far end of a veth pair, in network namespaces of this program's own (run
// as root, or where user namespaces are allowed). Each round is one
// CurrentDemandReq out (encoded, framed, written) and its CurrentDemandRes in
// (read whole, decoded, judged), timed on the requester's thread from the
// queued request to the answer's delivery, and on the worker's thread for
// the exchange alone. The double checks every request against its vector.
//
//   bench_PlcCurrentDemandVeth [--rounds N]
//
// Reports, for DIN 70121 and then ISO 15118-2, p50, p99 and worst of both
// against the charger controller's 100 ms tick and the 2000 ms response
// window. The double is Python: its own share of each round is in the
// figures, as a charger's would be.

#include "workers/PlcComm.h"

#include "plc/helpers/PlcCommRig.h"
#include "plc/helpers/SeccDoubleRig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr double kTickMs = 100.0;
constexpr double kWindowMs = 2000.0;

struct Spread
{
    double p50 = 0;
    double p99 = 0;
    double worst = 0;
};

Spread spreadOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Spread s;
    if (ms.empty())
        return s;
    s.p50 = ms[ms.size() / 2];
    s.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    s.worst = ms.back();
    return s;
}

void print(const char* what, const Spread& s)
{
    std::printf("%-34s p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  (worst: %5.2f%% of the %g ms tick, %6.3f%% of the %g ms window)\n",
                what, s.p50, s.p99, s.worst, 100.0 * s.worst / kTickMs, kTickMs, 100.0 * s.worst / kWindowMs,
                kWindowMs);
}

// One protocol's session opened, then the rounds; 0 when every exchange
// passed and every request equalled its vector, 77 without a namespace.
int measure(bool iso, int rounds)
{
    const QString schema = iso ? "iso15118-2/" : "din70121/";
    SeccDoubleRig rig;
    QJsonObject script = SeccDoubleRig::script(
        "ok", QJsonArray{SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_DIN_ISO",
                                             iso ? "appHandshake/supportedAppProtocolRes_MinorDeviation_ISO"
                                                 : "appHandshake/supportedAppProtocolRes_OK_DIN"),
                         SeccDoubleRig::step(schema + "SessionSetupReq",
                                             schema + "SessionSetupRes_OK_NewSessionEstablished"),
                         SeccDoubleRig::step(schema + "CurrentDemandReq", schema + "CurrentDemandRes_OK", -1)});
    script.insert("quiet", true);
    const QString reason = rig.start(script);
    if (!reason.isEmpty()) {
        std::fprintf(stderr, "bench_PlcCurrentDemandVeth: %s\n", qPrintable(reason));
        return 77;
    }

    PlcCommRig plc(PlcCommRig::Real);
    const QList<ErrorCodeString> opening{
        plc.ask([](PlcComm& w, eLambda cb) { w.plcInit(500, 200, 100000, true, true, false, cb); }),
        plc.ask([](PlcComm& w, eLambda cb) { w.plcSeccDiscovery(cb); }),
        plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessSupportedAppProtocol(cb); }),
        plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessSessionSetup(cb); })};
    for (const ErrorCodeString& answer : opening) {
        if (answer.errorCode != 0) {
            std::fprintf(stderr, "session did not open: %s\n", qPrintable(answer.toString()));
            return 1;
        }
    }

    std::vector<double> slotMs;
    std::vector<double> exchangeMs;
    slotMs.reserve(size_t(rounds));
    exchangeMs.reserve(size_t(rounds));
    int failures = 0;
    QElapsedTimer timer;
    for (int round = 0; round < rounds; ++round) {
        ChargerStatus status;
        timer.start();
        const ErrorCodeString answer =
            plc.askStatus([](PlcComm& w, sLambda cb) { w.plcMaintainCharge(400, 100, 55, cb); }, status);
        slotMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (answer.errorCode != 0)
            ++failures;
    }
    for (int round = 0; round < rounds; ++round) {
        plc.onWorker([&] {
            QElapsedTimer exchange;
            exchange.start();
            if (plc.plc->controller().processCurrentDemand(400, 100).errorCode != 0)
                ++failures;
            exchangeMs.push_back(double(exchange.nsecsElapsed()) / 1e6);
        });
    }
    const int mismatches = rig.mismatches().size();

    std::printf("CurrentDemandReq/Res over a veth pair, %d rounds each, %s\n", rounds,
                iso ? "ISO 15118-2" : "DIN 70121");
    print("slot to answer (plcMaintainCharge)", spreadOf(slotMs));
    print("exchange on the worker's thread", spreadOf(exchangeMs));
    std::printf("failed exchanges: %d, requests unlike their vector: %d\n", failures, mismatches);
    return failures == 0 && mismatches == 0 ? 0 : 1;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 2000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    if (qEnvironmentVariableIsEmpty("ORVANE_TEST_SOURCE_DIR"))
        qputenv("ORVANE_TEST_SOURCE_DIR", QByteArray(ORVANE_SOURCE_DIR));
    const int din = measure(false, rounds);
    if (din == 77)
        return din;
    const int iso = measure(true, rounds);
    return din != 0 ? din : iso;
}
