#include "drivers/deviceDrivers/Ludran3Controller.h"
#include "drivers/deviceDrivers/Ludran3ControllerNoAck.h"
#include "workers/Ludran3SerialServer.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/drivers/serial/SerialPort.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimPty.h"
#include "helpers/KeccakOracle.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {
// A null-modem cable between two ptys under the root: what one end writes
// the other reads, carried by a thread of its own.
class NullModem
{
public:
    NullModem(const QString& a, const QString& b) : ends{std::make_unique<SimPty>(a), std::make_unique<SimPty>(b)}
    {
        carrier = std::thread([this] { carry(); });
    }
    ~NullModem()
    {
        running = false;
        carrier.join();
    }
    bool isOpen() const { return ends[0]->isOpen() && ends[1]->isOpen(); }

private:
    void carry()
    {
        pollfd fds[2] = {{ends[0]->masterFd(), POLLIN, 0}, {ends[1]->masterFd(), POLLIN, 0}};
        while (running) {
            if (::poll(fds, 2, 5) <= 0)
                continue;
            for (int side = 0; side < 2; ++side) {
                if (!(fds[side].revents & POLLIN))
                    continue;
                const QByteArray bytes = ends[side]->read();
                qint64 written = 0;
                while (written < bytes.size() && running) {
                    const qint64 n = ends[1 - side]->write(bytes.constData() + written, bytes.size() - written);
                    written += n > 0 ? n : 0;
                }
            }
        }
    }
    std::unique_ptr<SimPty> ends[2];
    std::atomic<bool> running{true};
    std::thread carrier;
};

// The unit's server on "/dev/ttymxc0", the station's clients on the other
// end of the cable.
struct LinkRig
{
    LinkRig()
    {
        PlatformFactory::set(platform);
        server = std::make_unique<Ludran3SerialServer>(clock, 1);
        ready = cable.isOpen() && server->startWorker(true).errorCode == 0;
        attach(unit);
        attach(silentUnit);
    }
    ~LinkRig()
    {
        ThreadedWorker::destroyAndWait(server.release());
        PlatformFactory::set(nullptr);
    }
    void attach(PazzikSerialClient& client)
    {
        auto* port = new SerialPort(RootPath::resolve(QStringLiteral("/dev/ttymxc5")), &client);
        port->setBaudRate(115200);
        client.setSerialPort(port);
        client.setTimeoutScale(10);
    }

    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    NullModem cable{QStringLiteral("/dev/ttymxc0"), QStringLiteral("/dev/ttymxc5")};
    std::unique_ptr<Ludran3SerialServer> server;
    Ludran3Controller unit;
    Ludran3ControllerNoAck silentUnit;
    bool ready = false;
};
}

// The station's generator-unit clients against the unit's server, byte for
// byte over a serial line.
class tst_Ludran3Link : public QObject
{
    Q_OBJECT

private slots:
    void identity();
    void uploadAndHash();
    void feedbackIsNeverAnswered();
};

void tst_Ludran3Link::identity()
{
    LinkRig rig;
    QVERIFY(rig.ready);
    QCOMPARE(rig.unit.comCheck().errorCode, 0);
    QCOMPARE(rig.unit.comCheckOld().errorCode, 0);
    QString name;
    QCOMPARE(rig.unit.getSwName(name).errorCode, 0);
    QCOMPARE(name, QStringLiteral("Pazzik"));
    Version version;
    QCOMPARE(rig.unit.getSwVersion(version).errorCode, 0);
    QCOMPARE(version.toString(), QStringLiteral("3.1.8r"));
    QCOMPARE(rig.unit.getSwVersionOld(version).errorCode, 0);
    QCOMPARE(version.toString(), QStringLiteral("3.1.8r"));
    QByteArray echoed = QByteArray(300, 'e');
    QCOMPARE(rig.unit.echo(echoed).errorCode, 0);
}

// An upload of several chunks lands as the same bytes; its Keccak-256 is
// PyCryptodome's.
void tst_Ludran3Link::uploadAndHash()
{
    LinkRig rig;
    QVERIFY(rig.ready);
    QByteArray data;
    for (int i = 0; i < 2500; ++i)
        data += char('a' + i % 26);
    const QString path = Ludran3SerialServer::specialWavesFolder + QStringLiteral("long.wave");
    rig.root.makeDir(QStringLiteral("/home/root/Pazzik/special_waves"));
    QCOMPARE(rig.unit.uploadFile(path, data).errorString, QString());
    QCOMPARE(rig.root.readFile(path), data);

    KeccakOracle& oracle = KeccakOracle::instance();
    if (!oracle.available())
        QSKIP(qPrintable(oracle.skipReason()));
    QByteArray digest;
    QCOMPARE(rig.unit.WfgGetWaveformFileHash(QStringLiteral("long.wave"), digest).errorCode, 0);
    QCOMPARE(QString::fromLatin1(digest.toHex()), oracle.digest(QString::fromLatin1(data)));
}

// Feedback to 254 costs the station its line time and nothing else; the
// unit still takes it.
void tst_Ludran3Link::feedbackIsNeverAnswered()
{
    LinkRig rig;
    QVERIFY(rig.ready);
    QSignalSpy feedback(rig.server.get(), &Ludran3SerialServer::wfgNewMetFdDataReq);
    MetFdResults results;
    results.chanInst.resize(6);
    results.chanInst[4].phase = 240.0;
    QCOMPARE(rig.silentUnit.WfgMetFdData(results).errorCode, 0);
    QTRY_COMPARE(feedback.count(), 1);
    QCOMPARE(feedback.first().at(0).value<MetFdResults>().chanInst.at(4).phase, 240.0);
    QCOMPARE(rig.unit.comCheck().errorCode, 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_Ludran3Link)
#include "tst_Ludran3Link.moc"
