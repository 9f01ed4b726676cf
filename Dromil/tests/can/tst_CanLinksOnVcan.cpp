/*
 * Measures the links' transmit periods in real time and checks what they decode from the charger's
 * frames. The bus is created once in a private network namespace, and the GPIO files are laid out
 * afresh for each test. A test enables its link first, then dumpWhile records the bus while
 * cansend plays the charger, and gapsOf turns the recording into periods for one identifier. Where
 * the tools, the namespace or the vcan driver are missing, the tests are skipped rather than
 * failed.
 */
#include "drivers/deviceDrivers/ChademoCan.h"
#include "drivers/deviceDrivers/TeslaCan.h"
#include "helpers/TestRegistry.h"

#include "../plc/helpers/SeccDoubleRig.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "helpers/ScratchRoot.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {
// True only for a normal exit with code 0; a program that can't start or outlasts
// waitForFinished's default time counts as failed.
bool run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Gaps before each frame of one identifier in `candump -t d` output
// (" (0.100113)  can0  30C   [1]  01"), in ms.
QVector<double> gapsOf(const QByteArray& dump, const QString& id)
{
    QVector<double> gaps;
    double sinceLast = 0;
    bool seen = false;
    const QRegularExpression line(QStringLiteral("\\((\\d+\\.\\d+)\\)\\s+\\S+\\s+([0-9A-F]+)\\s"));
    for (const QByteArray& text : dump.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(text));
        if (!match.hasMatch())
            continue;
        // With "-t d" a line's time counts from the line before it, whatever its identifier, so
        // the times of other frames are added up too. A 30C, then a 31C after 0.040 s and a 30C
        // after 0.060 s give one gap of 100 ms.
        sinceLast += match.captured(1).toDouble() * 1000.0;
        if (match.captured(2) != id)
            continue;
        // The first match has no earlier frame to measure from, so n frames give n - 1 gaps.
        if (seen)
            gaps.append(sinceLast);
        seen = true;
        sinceLast = 0;
    }
    return gaps;
}
}

// Both links on a real SocketCAN "can0" (a vcan in the test's own network
// namespace), with Debian's can-utils as the charger: candump times the
// link's frames, cansend injects the charger's.
class tst_CanLinksOnVcan : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void teslaLink();
    void chademoLink();

private:
    QByteArray dumpWhile(const std::function<void()>& during, int ms);

    std::unique_ptr<ScratchRoot> root;
};

void tst_CanLinksOnVcan::initTestCase()
{
    if (QStandardPaths::findExecutable("candump").isEmpty() || QStandardPaths::findExecutable("cansend").isEmpty())
        QSKIP("needs Debian's can-utils (candump, cansend)");
    const QString reason = SeccDoubleRig::enterNamespace();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
    // Comes after entering the namespace, so can0 is created there and not among the host's
    // interfaces. Nothing here brings it up; the tests enable their link before candump starts.
    if (!run("ip", {"link", "add", "can0", "type", "vcan"}))
        QSKIP("the kernel has no vcan: \"ip link add can0 type vcan\" fails; the simulated bus covers the links");
}

void tst_CanLinksOnVcan::init()
{
    root = std::make_unique<ScratchRoot>();
    root->writeFile("/sys/class/gpio/export", "");
    for (int pin : {40, 172, 203}) {
        root->writeFile(QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(pin), "in");
        root->writeFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin), "0");
    }
    // The instrument's own platform: real sockets and "ip" (a vcan ignores the bit rate).
    PlatformFactory::set(nullptr);
}

void tst_CanLinksOnVcan::cleanup()
{
    root.reset();
}

QByteArray tst_CanLinksOnVcan::dumpWhile(const std::function<void()>& during, int ms)
{
    QProcess candump;
    candump.start("candump", {"-t", "d", "can0"});
    if (!candump.waitForStarted())
        return {};
    // Runs once candump has started, so that the injected frames and the link's replies fall
    // within the recording.
    during();
    QTest::qWait(ms); // real time on a real bus: the periods are what is measured
    candump.terminate();
    candump.waitForFinished();
    return candump.readAllStandardOutput();
}

void tst_CanLinksOnVcan::teslaLink()
{
    TeslaCan link(203, 40);
    QCOMPARE(link.setEnable(true), ErrorCodeString());
    const QByteArray dump = dumpWhile([] {
        // Byte 0 is 0x50, or 80, and reads as 40 A; in the 536 frame bytes 1 to 3 hold 0x002710,
        // or 10000 tenths, hence 1000.0.
        QVERIFY(run("cansend", {"can0", "31C#5005F000E0010000"}));
        QVERIFY(run("cansend", {"can0", "536#0010270000000000"}));
    }, 1200);
    QTRY_VERIFY(link.isOnline());
    QCOMPARE(link.getChargerStatus().currentLimit, 40.0);
    QCOMPARE(link.getChargerStatus().pilotState, PILOT_STATE_IDLE);
    QCOMPARE(link.getChargerStatus().billingEnergy, 1000.0);
    const QVector<double> gaps = gapsOf(dump, "30C");
    // A 100 ms period gives about 12 frames in 1200 ms; asking for 8 gaps leaves room for
    // candump's start, and also fails an empty dump, over which the loop below would check
    // nothing.
    QVERIFY2(gaps.size() >= 8, dump.constData());
    for (double gap : gaps)
        QVERIFY2(gap > 80 && gap < 120, qPrintable(QString::number(gap)));
    QTRY_VERIFY_WITH_TIMEOUT(!link.isOnline(), 2000);
}

void tst_CanLinksOnVcan::chademoLink()
{
    ChademoCan link;
    QCOMPARE(link.setEnable(true), ErrorCodeString());
    const QByteArray dump = dumpWhile([] { QVERIFY(run("cansend", {"can0", "109#0290017D00251E00"})); }, 1200);
    QTRY_VERIFY(link.isOnline());
    QCOMPARE(int(link.getChargerStatus().presentVoltage), 400);
    QCOMPARE(int(link.getChargerStatus().remainingChargingTime), 30);
    // The three frames leave on the same tick, so two of the three deltas are close to zero;
    // gapsOf adds them up, and each identifier still shows the full period.
    for (const char* id : {"100", "101", "102"}) {
        const QVector<double> gaps = gapsOf(dump, id);
        QVERIFY2(gaps.size() >= 8, dump.constData());
        for (double gap : gaps)
            QVERIFY2(gap > 80 && gap < 120, qPrintable(QString::number(gap)));
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_CanLinksOnVcan)
#include "tst_CanLinksOnVcan.moc"
