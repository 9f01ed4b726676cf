#include "Linux/drivers/deviceDrivers/FpgaProgrammer.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/deviceDrivers/I_FpgaController.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimFpgaRegisterFile.h"
#include "Sim/SimMachXO2ConfigPort.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/JedecFile.h"
#include "helpers/ScratchRoot.h"

#include <QLoggingCategory>
#include <QTest>

#include <functional>
#include <memory>

namespace {
constexpr quint8 kControllerBus = 2;
constexpr quint8 kAddr = 9;
constexpr qint32 kResetGpio = 41;
constexpr int kControllerCfgPages = 575;
const Version kImageRevision(2, 0, 0, 'r');

// A board driver as the programs write them: identity in registers 0-7,
// four control registers, an image of revision 2.0.0r.
class TestFpga : public I_FpgaController
{
public:
    TestFpga(std::shared_ptr<I_Clock> clock, QString jedPath)
        : I_FpgaController(kControllerBus, kAddr, kResetGpio, std::move(clock)), jed(std::move(jedPath)) {}

    Version getFpgaVersion() const override { return Version(readRegs[0], readRegs[1], readRegs[2], char(readRegs[3])); }
    QString getFpgaName() const override
    {
        QString name;
        for (int i = 4; i < readRegs.size() && readRegs[i]; ++i)
            name += QLatin1Char(char(readRegs[i]));
        return name;
    }
    QVector<quint8>& getReadOnlyRegs() override { return readRegs; }
    QVector<quint8>& getWriteOnlyRegs() override { return writeRegs; }
    const QStringList& getKnownFpgaRevs() const override { return revs; }
    const QStringList& getKnownFpgaNames() const override { return names; }
    QString getFpgaSimpleName() const override { return QStringLiteral("Main"); }
    QString getJedFilePath() const override { return jed; }
    bool needsFlashUpdate() const override { return getFpgaVersion() < kImageRevision; }

    QVector<quint8> readRegs = QVector<quint8>(8, 0);
    QVector<quint8> writeRegs = QVector<quint8>(4, 0);

private:
    QStringList revs{"1.0.0r", "2.0.0r"};
    QStringList names{"MAIN"};
    QString jed;
};

using Setup = std::function<void(SimPlatformFactory&, SimFpgaRegisterFile&)>;
}

Q_DECLARE_METATYPE(Setup)

class tst_I_FpgaController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void verifyStartsTheDesign();
    void verifyFailures_data();
    void verifyFailures();
    void markerBlocksVerify();
    void registerOutsideTheTables();
    void bitWriteStartsFromLastGoodWrite();
    void flashesOutdatedImage();
    void currentImageIsOnlyVerified();
    void markerForcesFlash();
    void laterAttemptSucceeds();
    void allAttemptsFail();

private:
    QString resetValue() const { return QString::fromLatin1(root->readFile("/sys/class/gpio/gpio41/value").trimmed()); }
    int transactionsTo(quint8 address) const;

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> sim;
    std::shared_ptr<SimClock> clock;
    std::shared_ptr<SimFpgaRegisterFile> registers;
    std::shared_ptr<SimMachXO2ConfigPort> port;
    std::unique_ptr<TestFpga> fpga;
    JedecFile jed{"LCMXO2-256ZE-1TG100C", kControllerCfgPages};
    bool markerSeenWhileFlashing = false;
};

void tst_I_FpgaController::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    jed.cfg[0] = QByteArray(16, '\x5A');
    jed.cfg[7] = QByteArray(16, '\x0F');
}

void tst_I_FpgaController::init()
{
    root = std::make_unique<ScratchRoot>();
    root->writeFile("/sys/class/gpio/export", "");
    root->writeFile("/sys/class/gpio/gpio41/direction", "in\n");
    root->writeFile("/sys/class/gpio/gpio41/value", "0\n");
    const QString jedPath = root->path("/resources/main.jed");
    root->writeFile("/resources/main.jed", jed.text());

    sim = std::make_shared<SimPlatformFactory>();
    clock = std::make_shared<SimClock>();
    registers = std::make_shared<SimFpgaRegisterFile>(8, 4);
    registers->setIdentity(kImageRevision, "MAIN");
    port = std::make_shared<SimMachXO2ConfigPort>(clock, kControllerCfgPages, 8);
    markerSeenWhileFlashing = false;
    port->setRefreshHandler([this] {
        markerSeenWhileFlashing = root->exists("/home/root/fpgaFlash_2_9");
        registers->setIdentity(kImageRevision, "MAIN");
    });
    sim->i2cBus(kControllerBus)->addDevice(kAddr, registers);
    sim->i2cBus(kControllerBus)->addDevice(kAddr - 1, port);
    PlatformFactory::set(sim);
    fpga = std::make_unique<TestFpga>(clock, jedPath);
}

void tst_I_FpgaController::cleanup()
{
    fpga.reset();
    PlatformFactory::set(nullptr);
    root.reset();
}

int tst_I_FpgaController::transactionsTo(quint8 address) const
{
    int count = 0;
    for (const SimI2cTransaction& transaction : sim->i2cBus(kControllerBus)->log())
        count += transaction.messages.first().address == address;
    return count;
}

void tst_I_FpgaController::verifyStartsTheDesign()
{
    QCOMPARE(fpga->writeReg(2, 0x55), ErrorCodeString());
    QCOMPARE(fpga->verifyAndResetFpga(), ErrorCodeString());
    QCOMPARE(resetValue(), QString("1"));
    QVERIFY(fpga->isEnabled());
    QCOMPARE(root->readFile("/sys/class/gpio/gpio41/direction"), QByteArray("out"));
    QCOMPARE(fpga->getFpgaVersion(), kImageRevision);
    QCOMPARE(fpga->getFpgaName(), QString("MAIN"));
    QCOMPARE(fpga->writeRegs, QVector<quint8>(4, 0));
    QCOMPARE(registers->writableRegisters(), QByteArray(4, '\0'));

    // Identity read from register 0 upward, then every control cleared.
    QStringList traffic;
    for (const SimI2cTransaction& transaction : sim->i2cBus(kControllerBus)->log().mid(1))
        traffic << QString::fromLatin1(transaction.messages.first().data.toHex());
    QCOMPARE(traffic, (QStringList{"0500", "0501", "0502", "0503", "0504", "0505", "0506", "0507",
                                   "010000", "010100", "010200", "010300"}));
}

void tst_I_FpgaController::verifyFailures_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown revision")
        << Setup([](SimPlatformFactory&, SimFpgaRegisterFile& r) { r.setIdentity(Version(3, 1, 0, 'r'), "MAIN"); })
        << 3 << "Unknown Main-board FPGA rev: 3.1.0r";
    QTest::newRow("unknown name")
        << Setup([](SimPlatformFactory&, SimFpgaRegisterFile& r) { r.setIdentity(kImageRevision, "CTB"); })
        << 3 << "Unknown Main-board FPGA name: CTB";
    QTest::newRow("outdated image")
        << Setup([](SimPlatformFactory&, SimFpgaRegisterFile& r) { r.setIdentity(Version(1, 0, 0, 'r'), "MAIN"); })
        << 1200 << "Fpga needs to be re-flashed";
    QTest::newRow("no answer")
        << Setup([](SimPlatformFactory& s, SimFpgaRegisterFile&) { s.i2cBus(kControllerBus)->setFault(kAddr, SimI2cFault::NoAck); })
        << 603 << "Failed to communicate with Main-board FPGA";
    QTest::newRow("writes refused")
        << Setup([](SimPlatformFactory& s, SimFpgaRegisterFile&) { s.i2cBus(kControllerBus)->setFault(kAddr, SimI2cFault::NakOnWrite); })
        << 603 << "Failed to communicate with Main-board FPGA";
}

void tst_I_FpgaController::verifyFailures()
{
    QFETCH(Setup, setup);
    QFETCH(int, code);
    QFETCH(QString, message);
    setup(*sim, *registers);
    QCOMPARE(fpga->verifyAndResetFpga(), ErrorCodeString(code, message));
    QCOMPARE(resetValue(), QString("0"));
    QVERIFY(!fpga->isEnabled());
}

void tst_I_FpgaController::markerBlocksVerify()
{
    root->writeFile("/home/root/fpgaFlash_2_9", "");
    QCOMPARE(fpga->flashMarkerPath(), root->path("/home/root/fpgaFlash_2_9"));
    const auto before = root->snapshot();
    QCOMPARE(fpga->verifyAndResetFpga(), ErrorCodeString(1200, "Fpga needs to be re-flashed"));
    QCOMPARE(root->snapshot(), before);
    QVERIFY(sim->i2cBus(kControllerBus)->log().isEmpty());
}

void tst_I_FpgaController::registerOutsideTheTables()
{
    QCOMPARE(fpga->readReg(8), ErrorCodeString(ERR_BAD_DATA, "Read register index out of bounds"));
    QCOMPARE(fpga->writeReg(4, 1), ErrorCodeString(ERR_BAD_DATA, "Write register index out of bounds"));
    QCOMPARE(fpga->writeBitInReg(200, 1, true), ErrorCodeString(ERR_BAD_DATA, "Write register index out of bounds"));
    QVERIFY(sim->i2cBus(kControllerBus)->log().isEmpty());
}

void tst_I_FpgaController::bitWriteStartsFromLastGoodWrite()
{
    QCOMPARE(fpga->writeReg(1, 0x0F), ErrorCodeString());
    sim->i2cBus(kControllerBus)->setFault(kAddr, SimI2cFault::NakOnWrite);
    QCOMPARE(fpga->writeReg(1, 0xF0).errorCode, 603);
    QCOMPARE(fpga->writeRegs[1], quint8(0x0F));
    sim->i2cBus(kControllerBus)->setFault(kAddr, SimI2cFault::None);
    QCOMPARE(fpga->writeBitInReg(1, 7, true), ErrorCodeString());
    QCOMPARE(fpga->toggleBitInReg(1, 0), ErrorCodeString());
    QCOMPARE(fpga->writeBitInReg(1, 2, false), ErrorCodeString());
    QCOMPARE(registers->writableRegisters().at(1), char(0x8A));
    QCOMPARE(fpga->writeRegs[1], quint8(0x8A));
}

void tst_I_FpgaController::flashesOutdatedImage()
{
    registers->setIdentity(Version(1, 0, 0, 'r'), "MAIN");
    QCOMPARE(fpga->verifyAndResetFpga().errorCode, 1200);
    QCOMPARE(fpga->flashFpga(), ErrorCodeString());
    QVERIFY(markerSeenWhileFlashing);
    QVERIFY(!root->exists("/home/root/fpgaFlash_2_9"));
    QCOMPARE(port->cfgFlash(), jed.cfg.toList().join());
    QCOMPARE(port->refreshCount(), 1);
    QCOMPARE(fpga->getFpgaVersion(), kImageRevision);
    QCOMPARE(resetValue(), QString("1"));
}

void tst_I_FpgaController::currentImageIsOnlyVerified()
{
    QCOMPARE(fpga->verifyAndResetFpga(), ErrorCodeString());
    QCOMPARE(fpga->flashFpga(), ErrorCodeString());
    QCOMPARE(transactionsTo(kAddr - 1), 0);
    QVERIFY(!root->exists("/home/root/fpgaFlash_2_9"));
}

void tst_I_FpgaController::markerForcesFlash()
{
    root->writeFile("/home/root/fpgaFlash_2_9", "");
    QCOMPARE(fpga->verifyAndResetFpga().errorCode, 1200);
    fpga->readRegs = {2, 0, 0, 'r', 'M', 'A', 'I', 'N'}; // identity of a current design
    QVERIFY(!fpga->needsFlashUpdate());
    QCOMPARE(fpga->flashFpga(), ErrorCodeString());
    QCOMPARE(port->refreshCount(), 1);
    QVERIFY(!root->exists("/home/root/fpgaFlash_2_9"));
}

void tst_I_FpgaController::laterAttemptSucceeds()
{
    registers->setIdentity(Version(1, 0, 0, 'r'), "MAIN");
    QCOMPARE(fpga->verifyAndResetFpga().errorCode, 1200);
    port->setFault(SimMachXO2Fault::BadReadback, FpgaProgrammer::kPageAttempts);
    QCOMPARE(fpga->flashFpga(), ErrorCodeString());
    QCOMPARE(port->refreshCount(), 1);
    QVERIFY(!root->exists("/home/root/fpgaFlash_2_9"));
    QCOMPARE(fpga->getFpgaVersion(), kImageRevision);
}

void tst_I_FpgaController::allAttemptsFail()
{
    registers->setIdentity(Version(1, 0, 0, 'r'), "MAIN");
    QCOMPARE(fpga->verifyAndResetFpga().errorCode, 1200);
    sim->i2cBus(kControllerBus)->clearLog();
    sim->i2cBus(kControllerBus)->removeDevice(kAddr - 1);
    QCOMPARE(fpga->flashFpga(), ErrorCodeString(ERR_I2C_IO, "I2C IO error"));
    // Each attempt ends at the presence probe, tried twice by the I2C layer.
    QCOMPARE(transactionsTo(kAddr - 1), 2 * I_FpgaController::kFlashAttempts);
    QVERIFY(root->exists("/home/root/fpgaFlash_2_9"));
    QCOMPARE(resetValue(), QString("0"));
    // Until a flash succeeds, nothing else runs the FPGA.
    QCOMPARE(fpga->verifyAndResetFpga(), ErrorCodeString(1200, "Fpga needs to be re-flashed"));
    QCOMPARE(resetValue(), QString("0"));
}

ORVANE_TEST_GUILESS_MAIN(tst_I_FpgaController)
#include "tst_I_FpgaController.moc"
