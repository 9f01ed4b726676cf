/*
 * Runs the bus worker SerialComm against simulated boards and checks three things: what it
 * answers, which requests reached each board, and what state the simulated modules ended in. Tests
 * that need a special discovery build their own rig; the others share bench or station and must
 * put back any configuration or fault they change. Requests go in through askError or ask, which
 * return the values given to the worker's callback. A typical test resets the modules, clears the
 * log, makes one request and compares the log, because a saved or refused request shows as missing
 * traffic.
 */
#include "SerialCommBusRig.h"

#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OldPzCommands.h"
#include "sim/SimOldPzProgramCommands.h"
#include "sim/SimXfrmCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "Projects/Pazzik/WireBody.h"
#include "Sim/SimMcFault.h"

#include "helpers/BusyHost.h"
#include "helpers/TestRegistry.h"

#include <QSemaphore>
#include <QTest>

#include <optional>

// The meter test board's bus worker on the simulated bus: discovery and
// firmware update, socket modes that send only what changed, the module
// services and the requests to a station's generator unit.
class tst_SerialComm : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void discovery_data();
    void discovery();
    void discoveryBringsFirmwareUp();
    void rediscoveries();
    void repeatedNormalModeSendsNothing();
    void disconnectTransformer_data();
    void disconnectTransformer();
    void plcAtZeroVolts();
    void ludran1Outputs_data();
    void ludran1Outputs();
    void modeRefusals_data();
    void modeRefusals();
    void releaseButton();
    void pollsAnsweredTogether();
    void relays();
    void customPacket_data();
    void customPacket();
    void lateReplyOnABusyHost_data();
    void lateReplyOnABusyHost();
    void oldUnitSoftware_data();
    void oldUnitSoftware();
    void oldUnitServices();
    void noUnitStatus();

private:
    // Rigs shared by the tests that leave the modules as they found them:
    // a discovery costs seconds of line time and time-outs.
    SerialCommBusRig& bench();
    SerialCommBusRig& station();
    // Both rigs are empty until a test first asks for one and live until cleanupTestCase, so a run
    // of a single test pays for the one discovery it needs.
    std::unique_ptr<SerialCommBusRig> benchRig;
    std::unique_ptr<SerialCommBusRig> stationRig;
};

using UnitCall = std::function<void(SerialComm*, const eLambda&)>;
// Lets Qt Test carry a std::function as a data column; addColumn and QFETCH need the type
// registered.
Q_DECLARE_METATYPE(UnitCall)

namespace {
using Layout = SimPazzikBoards::Layout;

// Sockets 0 to 2 hold current firmware and the fourth is absent. Tests take this as a base and
// change one part of it.
Layout threeSocketBench()
{
    Layout layout;
    layout.sockets = {{SimPazzikBoards::NewFirmware, SimPazzikBoards::NewFirmware, SimPazzikBoards::NewFirmware,
                       SimPazzikBoards::NoSocket}};
    layout.generatorUnit = false;
    return layout;
}

// Writes "address name version" for each module and puts the transformer board last. A missing
// module has an empty name, which leaves two spaces, as in "3  0.0.0".
QString identities(const QList<SerialMcDeviceInfo>& devices, const SerialMcDeviceInfo& xfrm)
{
    QStringList list;
    for (const SerialMcDeviceInfo& device : devices)
        list << QStringLiteral("%1 %2 %3").arg(device.addr).arg(device.runningAppSwName,
                                                                device.runningAppVersion.toStringNoChar());
    list << QStringLiteral("%1 %2 %3").arg(xfrm.addr).arg(xfrm.runningAppSwName,
                                                        xfrm.runningAppVersion.toStringNoChar());
    return list.join(QStringLiteral(", "));
}

// Shared values, so that a repeated request carries exactly the same arguments and the worker can
// recognise it as unchanged.
const currentModeFlags kNormal(currentNormal, currentNormal, currentNormal);
const AmpXfrmState kAmpSeries(true, series, series, series);
const AuxXfrmState kAuxOff(auxXformSourceNone, 0, 0);

// Every module to no form and both transformers off, then a clean log.
void resetModules(SerialCommBusRig& rig)
{
    // The answer is waited for before the log is cleared; otherwise late requests of the reset
    // would show up in the test's own traffic.
    rig.askError([](SerialComm* worker, const eLambda& done) { worker->setMcDevicesFormNone(done); });
    rig.clearTraffic();
}
}

namespace {
// A station whose unit answers as software 2.9.9 does.
PazzikFixedConfig stationWithOldUnit()
{
    // The bench configuration plus a generator unit board with software 2.9.9r. This is what the
    // worker is told, while scriptOldUnit makes the simulated unit answer to match.
    PazzikFixedConfig fixed = SerialCommBusRig::benchConfig();
    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.hasLudran3Board = true;
    fixed.ludran3BoardSoftwareRev = Version(2, 9, 9, 'r');
    return fixed;
}

Layout stationLayout()
{
    Layout layout = threeSocketBench();
    layout.generatorUnit = true;
    return layout;
}

void scriptOldUnit(SimPazzikBoards& boards)
{
    // Answers are fixed per command: software 2.9.9, FPGA 1.4.7, and a five-byte network record
    // whose first byte is the DHCP flag and whose other four are the address. oldUnitServices
    // expects these values back.
    boards.unitModel()->script(OLD_PZ_GET_SW_VERSION, SimMcAnswer::withReply(WireBody::bytes(OLD_PZ_Version(2, 9, 9))));
    boards.unitModel()->script(OLD_PZ_GET_FPGA_VERSION,
                               SimMcAnswer::withReply(WireBody::bytes(OLD_PZ_Version(1, 4, 7))));
    boards.unitModel()->script(OLD_PZ_GET_NETWORK, SimMcAnswer::withReply(QByteArray::fromHex("010a00002a")));
}
}

void tst_SerialComm::cleanupTestCase()
{
    benchRig.reset();
    stationRig.reset();
}

// Builds the rig on first use, with the default sockets and no generator unit. Callers check ready
// themselves, since the discovery may have failed. The state left by one test is what the next one
// finds, so configurations are set back and modes are cleared with resetModules.
SerialCommBusRig& tst_SerialComm::bench()
{
    if (!benchRig) {
        Layout layout;
        layout.generatorUnit = false;
        benchRig = std::make_unique<SerialCommBusRig>(layout);
    }
    return *benchRig;
}

// The script is handed to the constructor because the discovery already asks the unit for its
// versions; setting it afterwards would be too late.
SerialCommBusRig& tst_SerialComm::station()
{
    if (!stationRig)
        stationRig = std::make_unique<SerialCommBusRig>(stationLayout(), stationWithOldUnit(), scriptOldUnit);
    return *stationRig;
}

// Current and old socket firmware side by side, a missing socket and a
// silent transformer board: each address reports what answered.
void tst_SerialComm::discovery_data()
{
    QTest::addColumn<int>("socket3");
    QTest::addColumn<bool>("silentTransformer");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("newClient3");
    // The absent fourth socket still has a place in the list, with an empty name and version
    // 0.0.0, so a list index is also a socket address.
    QTest::newRow("three VRM-MA and the XFRM-MA")
        << int(SimPazzikBoards::NoSocket) << false
        << "0 VRM-MA 1.0.32, 1 VRM-MA 1.0.32, 2 VRM-MA 1.0.32, 3  0.0.0, 175 XFRM-MA 1.0.22" << false;
    // Old firmware shows by its name, VRM1-MA, with the same version number. It is served by the
    // older client, hence false in the last column.
    QTest::newRow("old firmware in socket 3")
        << int(SimPazzikBoards::OldFirmware) << false
        << "0 VRM-MA 1.0.32, 1 VRM-MA 1.0.32, 2 VRM-MA 1.0.32, 3 VRM1-MA 1.0.32, 175 XFRM-MA 1.0.22" << false;
    // A silent transformer board leaves a default record, so its address reads 0 and not 175.
    QTest::newRow("current firmware in socket 3, silent transformer board")
        << int(SimPazzikBoards::NewFirmware) << true
        << "0 VRM-MA 1.0.32, 1 VRM-MA 1.0.32, 2 VRM-MA 1.0.32, 3 VRM-MA 1.0.32, 0  0.0.0" << true;
}

void tst_SerialComm::discovery()
{
    QFETCH(int, socket3);
    QFETCH(bool, silentTransformer);
    QFETCH(QString, found);
    QFETCH(bool, newClient3);
    Layout layout = threeSocketBench();
    layout.sockets[3] = SimPazzikBoards::SocketKind(socket3);
    // The fault is placed while the boards are being set up, so that the first discovery already
    // meets a silent board.
    SerialCommBusRig rig(layout, SerialCommBusRig::benchConfig(), [silentTransformer](SimPazzikBoards& boards) {
        if (silentTransformer)
            boards.xfrmBoard()->setFault(SimMcFault::of(SimMcFault::Vanished));
    });
    QVERIFY(rig.ready);

    // One discovery report has three parts: the list of modules, the transformer board and the
    // generator unit's configuration.
    const QList<QVariant> report = rig.discoveries->first();
    const auto devices = report.at(0).value<QList<SerialMcDeviceInfo>>();
    QCOMPARE(identities(devices, report.at(1).value<SerialMcDeviceInfo>()), found);
    QCOMPARE(devices.at(0).mainAppSwName, QStringLiteral("VRM-MA"));
    QCOMPARE(devices.at(0).bootLoaderVersion.toStringNoChar(), QStringLiteral("1.0.16"));
    // Socket 0 has current firmware in each row, so it is the fixed point beside socket 3, which
    // changes.
    QCOMPARE(rig.worker->usesNewFirmwareClient(0), true);
    QCOMPARE(rig.worker->usesNewFirmwareClient(3), newClient3);
    // No generator unit on a bench: the default record.
    QCOMPARE(report.at(2).value<PazzikFixedConfig>(), PazzikFixedConfig());
}

// A module at 1.0.31 goes back to its boot loader, takes the main
// application image in pages and jumps to it; the discovery reports 1.0.32.
void tst_SerialComm::discoveryBringsFirmwareUp()
{
    Layout layout = threeSocketBench();
    // One step older than the 1.0.32 that the discovery reports after the update, which is enough
    // to start it.
    layout.vrmMainApp = OLD_PZ_Version(1, 0, 31);
    SerialCommBusRig rig(layout);
    QVERIFY(rig.ready);

    const auto devices = rig.discoveries->first().at(0).value<QList<SerialMcDeviceInfo>>();
    for (int socket = 0; socket < 3; ++socket) {
        QCOMPARE(devices.at(socket).runningAppVersion.toStringNoChar(), QStringLiteral("1.0.32"));
        QCOMPARE(devices.at(socket).mainAppVersion.toStringNoChar(), QStringLiteral("1.0.32"));
        // Checks the bytes that arrived and not just the version: a module could report the new
        // number with a damaged image.
        QCOMPARE(rig.bus.boards.socketPrograms(socket)->image(SimOldPzProgramCommands::MainApp),
                 countingBytes(3000, 2));
    }
    // Presence, identity, device data; to the boot loader; the image in one
    // packet with its version; back to the application; identity again;
    // synthesizer type.
    const QString requests = requestList(rig.bus.boards.socketBoard(1));
    // Each entry reads command/parameter:body length, so 111/0:0 is command 111 with parameter 0
    // and no body. These three come before any update.
    QVERIFY2(requests.startsWith(QStringLiteral("111/0:0 116/0:0 3/0:0 ")), qPrintable(requests));
    // The body of 3012 bytes is the 3000-byte image with 12 bytes beside it; command 7 follows
    // directly after it.
    QVERIFY2(requests.contains(QStringLiteral(" 11/0:3012 7/0:0 ")), qPrintable(requests));
    // The first three commands come again after the update because the identity read before it is
    // out of date; 130 then ends the sequence.
    QVERIFY2(requests.endsWith(QStringLiteral(" 111/0:0 116/0:0 3/0:0 130/0:0")), qPrintable(requests));
}

// A new configuration (the synthesizer type) and a part number write each
// start a discovery; the same configuration again does not.
void tst_SerialComm::rediscoveries()
{
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    // The rig is shared and may have seen other discoveries, so the test counts from here and not
    // from zero.
    const int before = rig.discoveries->count();
    PazzikConfig config;
    config.synthType = PazzikConfig::SeriesParallelUnit;
    // configUpdated has no callback of its own. The status request is queued behind it and
    // supplies the answer, so when it comes back the discovery is over and can be counted at once.
    rig.askError([config](SerialComm* worker, const eLambda& done) {
        worker->configUpdated(config, SerialCommBusRig::benchConfig());
        worker->getXfrmCtrlBrdStatus([done](ErrorCodeString error, XfrmStatus) { done(error); });
    });
    QCOMPARE(rig.discoveries->count(), before + 1);
    // The discovery also passed the new synthesizer type on to the module.
    QCOMPARE(rig.bus.boards.socketModel(0)->synthType(), quint8(PazzikConfig::SeriesParallelUnit));
    rig.askError([config](SerialComm* worker, const eLambda& done) {
        worker->configUpdated(config, SerialCommBusRig::benchConfig());
        worker->getXfrmCtrlBrdStatus([done](ErrorCodeString error, XfrmStatus) { done(error); });
    });
    // The second call carried an equal configuration, so the count stands where it was.
    QCOMPARE(rig.discoveries->count(), before + 1);

    rig.clearTraffic();
    QCOMPARE(rig.askError([](SerialComm* worker, const eLambda& done) {
                 // Writes empty numbers to socket 2. The answer may come before the new discovery
                 // ends, so the count is waited for below, up to 30 seconds.
                 worker->setMcDeviceSerialPartNumber(2, PartNumber(), SerialNumber(), done);
             }).errorCode,
             0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.discoveries->count(), before + 2, 30000);
    // The write is 1, then 4 and 5 with 40 bytes each, then 6. The 111 after them is the first
    // request of a discovery, which shows that the write comes first.
    QVERIFY(requestList(rig.bus.boards.socketBoard(2)).startsWith(QStringLiteral("1/0:0 4/0:40 5/0:40 6/0:0 111/0:0")));
    // Goes back to the default configuration for the next user of the shared rig. That changes the
    // synthesizer type again, so the status request here also waits out one more discovery.
    rig.askError([](SerialComm* worker, const eLambda& done) {
        worker->configUpdated(PazzikConfig(), SerialCommBusRig::benchConfig());
        worker->getXfrmCtrlBrdStatus([done](ErrorCodeString error, XfrmStatus) { done(error); });
    });
}

// The modules keep the mode they were given: the same request again costs
// no byte on the bus, while form 0 (everything off) always goes out.
void tst_SerialComm::repeatedNormalModeSendsNothing()
{
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    // Kept in one lambda, so that the second request can't differ from the first by accident.
    const auto normal = [](SerialComm* worker, const eLambda& done) {
        worker->setMcDevicesNormalMode(2, kNormal, kNormal, kAmpSeries, kAuxOff, done);
    };
    rig.clearTraffic();
    QCOMPARE(rig.askError(normal).errorCode, 0);
    // Each socket gets its form (104) and its current modes (138), and the transformer board the
    // amplifier setting (200). There is no 201, because the auxiliary transformer was already off
    // after the reset.
    QCOMPARE(rig.traffic(), QStringLiteral("0: 104/2:0 138/0:4; 1: 104/2:0 138/0:4; 2: 104/2:0 138/0:4; "
                                           "175: 200/0:40"));
    QCOMPARE(rig.bus.boards.socketModel(2)->form(), quint8(2));

    rig.clearTraffic();
    QCOMPARE(rig.askError(normal).errorCode, 0);
    // Success with an empty log: the worker answered from the state it remembers.
    QCOMPARE(rig.traffic(), QString());

    const auto formNone = [](SerialComm* worker, const eLambda& done) { worker->setMcDevicesFormNone(done); };
    // The first form 0 changes the mode and isn't measured; the second repeats it, and it is this
    // repeat that has to go out.
    QCOMPARE(rig.askError(formNone).errorCode, 0);
    rig.clearTraffic();
    QCOMPARE(rig.askError(formNone).errorCode, 0);
    // Nothing changed, yet the three sockets and both transformer settings are sent again. An
    // "everything off" therefore doesn't depend on what the worker believes the modules are doing.
    QCOMPARE(rig.traffic(), QStringLiteral("0: 104/0:0; 1: 104/0:0; 2: 104/0:0; 175: 201/0:40 200/0:40"));
}

void tst_SerialComm::disconnectTransformer_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("vCenter");
    QTest::addColumn<int>("vHigh");
    // Form 1 has the same voltage on both taps; forms 2 and 12 need 240 V on the high tap.
    QTest::newRow("form 1: 120/120 V") << 1 << 120 << 120;
    QTest::newRow("form 2: 120/240 V") << 2 << 120 << 240;
    QTest::newRow("form 12: 120/240 V") << 12 << 120 << 240;
}

void tst_SerialComm::disconnectTransformer()
{
    QFETCH(int, form);
    QFETCH(int, vCenter);
    QFETCH(int, vHigh);
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    rig.clearTraffic();
    QCOMPARE(rig.askError([form](SerialComm* worker, const eLambda& done) {
                 worker->setMcDevicesDisconnectMode(quint8(form), kNormal, done);
             }).errorCode,
             0);
    // Read from the simulated board and not from the worker, so it is the setting that arrived.
    const AuxXfrmState aux = rig.bus.boards.xfrmModel()->auxState();
    QCOMPARE(aux.source, qint32(auxXformSourceAuto));
    QCOMPARE(aux.vCenter, vCenter);
    QCOMPARE(aux.vHigh, vHigh);
    QCOMPARE(rig.bus.boards.socketModel(0)->disconnectForm(), quint8(form));
    // The amplifier transformer (200) is set before the auxiliary one (201), the reverse of the
    // order used for form 0.
    QCOMPARE(requestList(rig.bus.boards.xfrmBoard()), QStringLiteral("200/0:40 201/0:40"));
}

// PLC mode at 0 V is the plain form; the auxiliary transformer's high tap 0.
void tst_SerialComm::plcAtZeroVolts()
{
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    rig.clearTraffic();
    QCOMPARE(rig.askError([](SerialComm* worker, const eLambda& done) {
                 worker->setMcDevicesPlcMode(12, 0, kNormal, done);
             }).errorCode,
             0);
    // At 0 V the form goes out with the plain command 104; the call below, at 240 V, uses 136 with
    // a four-byte body.
    QCOMPARE(requestList(rig.bus.boards.socketBoard(0)), QStringLiteral("104/12:0 138/0:4"));
    QCOMPARE(rig.bus.boards.xfrmModel()->auxState().vHigh, 0);
    QCOMPARE(rig.bus.boards.xfrmModel()->auxState().vCenter, 120);

    // The same form 12 with another voltage counts as a new mode and is sent, so the voltage is
    // part of what the worker compares.
    rig.clearTraffic();
    QCOMPARE(rig.askError([](SerialComm* worker, const eLambda& done) {
                 worker->setMcDevicesPlcMode(12, 240, kNormal, done);
             }).errorCode,
             0);
    // A new form resets the module's current modes, which go out again.
    QCOMPARE(requestList(rig.bus.boards.socketBoard(0)), QStringLiteral("136/12:4 138/0:4"));
    QCOMPARE(rig.bus.boards.socketModel(0)->plcVoltage(), 240);
    QCOMPARE(rig.bus.boards.xfrmModel()->auxState().vHigh, 240);
}

// A Ludran1 switches its amplifier transformer and current reversal itself:
// the taps parallel only when all three are, the reversal from the last
// socket's phases B and C.
void tst_SerialComm::ludran1Outputs_data()
{
    QTest::addColumn<int>("tapB");
    QTest::addColumn<int>("bottomB");
    QTest::addColumn<int>("bottomC");
    QTest::addColumn<QString>("pins");
    // The pins are listed in the order 108, 114, 111, 176. In these two rows 108 is high both
    // times, 114 and 111 change together, and 176 is high when phase C is inverted.
    QTest::newRow("all parallel, B inverted")
        << int(parallel) << int(currentNormal | currentInvert) << int(currentNormal) << "1 1 1 0";
    // One series tap among three is enough to lose the parallel setting. The inversion flag counts
    // with a disconnected current too.
    QTest::newRow("B series, C inverted")
        << int(series) << int(currentNormal) << int(currentDisconnectedWithPath | currentInvert) << "1 0 0 1";
}

void tst_SerialComm::ludran1Outputs()
{
    QFETCH(int, tapB);
    QFETCH(int, bottomB);
    QFETCH(int, bottomC);
    QFETCH(QString, pins);
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    // Starts the four outputs at 0, so that a 1 read afterwards was written by this request.
    for (int pin : {108, 114, 111, 176})
        rig.bus.root.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin), "0\n");
    PazzikFixedConfig fixed = SerialCommBusRig::benchConfig();
    fixed.mainBoardFpgaName = QStringLiteral("Ludran1");
    // With the transformer board gone from the configuration, the worker has to use the pins.
    fixed.hasXfrmBoard = false;
    const currentModeFlags bottom(currentNormal, quint8(bottomB), quint8(bottomC));
    const AmpXfrmState taps(true, parallel, quint8(tapB), parallel);
    QCOMPARE(rig.askError([fixed, bottom, taps](SerialComm* worker, const eLambda& done) {
                 // The three calls go in as one request, and the answer comes from the middle one.
                 // The last puts the bench configuration back for the tests that follow. The
                 // synthesizer type stays the same, so none of this starts a discovery.
                 worker->configUpdated(PazzikConfig(), fixed);
                 worker->setMcDevicesNormalMode(2, kNormal, bottom, taps, kAuxOff, done);
                 worker->configUpdated(PazzikConfig(), SerialCommBusRig::benchConfig());
             }).errorCode,
             0);
    QStringList values;
    for (int pin : {108, 114, 111, 176})
        values << QString::fromLatin1(rig.bus.root.readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin)).trimmed());
    QCOMPARE(values.join(QLatin1Char(' ')), pins);
    // No transformer board on the bus was asked.
    QCOMPARE(requestList(rig.bus.boards.xfrmBoard()), QString());
}

// Forms and capabilities the unit does not have are refused before a byte goes.
void tst_SerialComm::modeRefusals_data()
{
    // Mode 0 is normal, 1 is disconnect and 2 is PLC; the test body chooses the call by this
    // number.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("auxSource");
    QTest::addColumn<QString>("text");
    QTest::newRow("normal, form 5") << 0 << 5 << int(auxXformSourceAuto) << "Invalid socket form";
    QTest::newRow("disconnect, form 9") << 1 << 9 << int(auxXformSourceAuto) << "Invalid disconnect form";
    // Form 2 is a valid disconnect form, so what is refused here is the missing auxiliary
    // transformer.
    QTest::newRow("disconnect without transformer")
        << 1 << 2 << int(auxXformSourceNone) << "This device cannot enter disconnect mode!";
    QTest::newRow("PLC, form 1") << 2 << 1 << int(auxXformSourceAuto) << "Invalid PLC form";
    // PLC needs the auto transformer: form 2 passes the form check, but an isolation transformer
    // isn't enough.
    QTest::newRow("PLC on an isolation transformer")
        << 2 << 2 << int(auxXformSourceIso) << "This device cannot enter PLC mode. No auto transformer!";
}

void tst_SerialComm::modeRefusals()
{
    QFETCH(int, mode);
    QFETCH(int, form);
    QFETCH(int, auxSource);
    QFETCH(QString, text);
    PazzikFixedConfig fixed = SerialCommBusRig::benchConfig();
    fixed.auxSource = AuxXfromSources(auxSource);
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    const quint8 socketForm = quint8(form);
    const ErrorCodeString result = rig.askError([mode, socketForm, fixed](SerialComm* worker, const eLambda& done) {
        // A changed fixed configuration alone starts no discovery.
        worker->configUpdated(PazzikConfig(), fixed);
        if (mode == 0)
            worker->setMcDevicesNormalMode(socketForm, kNormal, kNormal, kAmpSeries, kAuxOff, done);
        else if (mode == 1)
            worker->setMcDevicesDisconnectMode(socketForm, kNormal, done);
        else
            worker->setMcDevicesPlcMode(socketForm, 240, kNormal, done);
        // Runs whichever branch was taken, so that a refused mode doesn't leave the row's
        // auxiliary source in the shared rig.
        worker->configUpdated(PazzikConfig(), SerialCommBusRig::benchConfig());
    });
    QCOMPARE(result.errorCode, int(ERR_BAD_DATA));
    QCOMPARE(result.errorString, text);
    // The log was cleared by resetModules, so an empty one proves that the check comes before the
    // first request.
    QCOMPARE(rig.traffic(), QString());
}

// The module acknowledges "was the button pressed" with code 105 once.
void tst_SerialComm::releaseButton()
{
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    rig.bus.boards.socketModel(1)->setMeter(MTR_INSERTED);
    rig.bus.boards.socketModel(1)->pressRelease();
    const auto status = [](SerialComm* worker, const eVrmStatusLambda& done) { worker->getVrmStatus(1, done); };

    // The first poll carries the press, along with the meter state and the address of the socket
    // asked.
    auto [pressedError, pressed] = rig.ask<ErrorCodeString, VrmStatus>(status);
    QCOMPARE(pressedError.errorCode, 0);
    QCOMPARE(pressed.releasePressed, true);
    QCOMPARE(pressed.meterConnected, MTR_INSERTED);
    QCOMPARE(pressed.addr, quint8(1));

    // The first poll used up the press. A caller that drops that answer won't see it again.
    auto [laterError, later] = rig.ask<ErrorCodeString, VrmStatus>(status);
    QCOMPARE(laterError.errorCode, 0);
    QCOMPARE(later.releasePressed, false);

    // Address 4 is one past the last socket. The answer still carries the address asked for, so
    // the caller can tell which request failed.
    auto [badError, bad] = rig.ask<ErrorCodeString, VrmStatus>(
        [](SerialComm* worker, const eVrmStatusLambda& done) { worker->getVrmStatus(4, done); });
    QCOMPARE(badError.errorCode, int(ERR_BAD_DATA));
    QCOMPARE(badError.errorString, QStringLiteral("Invalid address"));
    QCOMPARE(bad.addr, quint8(4));
}

// The unit monitor's polls, queued together, are answered together once
// the last of them (the transformer board's) is served: the monitor wakes
// once for all of them.
void tst_SerialComm::pollsAnsweredTogether()
{
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    // Holds back the thread that serves the requests until the four polls are queued. Without it
    // the first poll could be served before the second was there, and the grouping wouldn't be
    // seen.
    QSemaphore allQueued;
    rig.requester.request([&allQueued] { allQueued.acquire(); });
    QStringList answers; // who answered, its error, whether the last poll had been served then
    // The log was cleared by resetModules, so any request on the transformer board means that the
    // last poll has reached it.
    const auto lastServed = [&rig] { return int(!rig.bus.boards.xfrmBoard()->requests().isEmpty()); };
    for (quint8 socket = 0; socket < 3; ++socket) {
        rig.requester.request([&rig, &answers, lastServed, socket] {
            rig.worker->getVrmStatus(socket, [&answers, lastServed, socket](ErrorCodeString error, VrmStatus) {
                answers << QStringLiteral("%1 %2 %3").arg(socket).arg(error.errorCode).arg(lastServed());
            });
        });
    }
    rig.requester.request([&rig, &answers, lastServed] {
        rig.worker->getXfrmCtrlBrdStatus([&answers, lastServed](ErrorCodeString error, XfrmStatus) {
            answers << QStringLiteral("175 %1 %2").arg(error.errorCode).arg(lastServed());
        });
    });
    // Released after the fourth poll is queued; from here the worker meets them as one batch.
    allQueued.release();
    // The callbacks write to local variables, so the wait for four answers also keeps those alive
    // long enough.
    QTRY_COMPARE(answers.size(), 4);
    // "0 0 1" reads: socket 0, no error, last poll already served. Answers given one by one would
    // end in 0 for the sockets.
    QCOMPARE(answers.join(QStringLiteral(", ")), QStringLiteral("0 0 1, 1 0 1, 2 0 1, 175 0 1"));
}

// The relay map leaves out relays that are not fitted; a failed single read
// is an error with the relay open, never a closed relay.
void tst_SerialComm::relays()
{
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    // Three fitted relays give the keys "0" to "2" in the map. Relay 2 is then closed, so one
    // entry differs from the rest.
    rig.bus.boards.socketModel(0)->fitRelays(3);
    QCOMPARE(rig.askError([](SerialComm* worker, const eLambda& done) { worker->setVrmRelay(0, 2, true, done); })
                 .errorCode,
             0);

    auto [mapError, map] = rig.ask<ErrorCodeString, QMap<QString, bool>>(
        [](SerialComm* worker, const ErrorStringBoolMapLambda& done) { worker->getAllVrmRelays(0, done); });
    QCOMPARE(mapError.errorCode, 0);
    const QMap<QString, bool> expected{{"0", false}, {"1", false}, {"2", true}};
    QCOMPARE(map, expected);

    auto [readError, closed] = rig.ask<ErrorCodeString, bool>(
        [](SerialComm* worker, const ErrorBoolLambda& done) { worker->getVrmRelay(0, 2, done); });
    QCOMPARE(readError.errorCode, 0);
    QCOMPARE(closed, true);

    // The refusal is tied to the single-relay read, and the relay is still closed at that moment.
    // The false that comes back is therefore the value for a failure and not the real state, so
    // callers must look at the error first.
    rig.bus.boards.socketBoard(0)->setFault(SimMcFault::nak(SimMcFault::Nak, ERR_BAD_DATA).onCommand(OLD_PZ_RC_GET_RELAY));
    auto [failedError, failedState] = rig.ask<ErrorCodeString, bool>(
        [](SerialComm* worker, const ErrorBoolLambda& done) { worker->getVrmRelay(0, 2, done); });
    QVERIFY(failedError.errorCode != 0);
    QCOMPARE(failedState, false);
    // The board belongs to the shared rig, and a fault left on it would break later tests.
    rig.bus.boards.socketBoard(0)->clearFaults();

    auto [badError, badState] = rig.ask<ErrorCodeString, bool>(
        [](SerialComm* worker, const ErrorBoolLambda& done) { worker->getVrmRelay(7, 2, done); });
    QCOMPARE(badError.errorCode, int(ERR_BAD_DATA));
    QCOMPARE(badState, false);
}

// A raw packet: expected length 0 reads no reply, -1 takes any length.
void tst_SerialComm::customPacket_data()
{
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("replyLength");
    QTest::addColumn<QString>("traffic");
    const QString checkAndAsk = QStringLiteral("1/0:0 116/0:0");
    // The request does go out, as the traffic shows; its reply is not handed back, and that isn't
    // an error.
    QTest::newRow("no reply read") << 0 << 0 << 0 << checkAndAsk;
    QTest::newRow("any length") << -1 << 0 << 24 << checkAndAsk;
    // The module's reply is 24 bytes long, so asking for exactly that gives the same result as
    // asking for any length.
    QTest::newRow("exact length") << 24 << 0 << 24 << checkAndAsk;
    // The 24 bytes don't match the 20 expected. The caller gets an error and no bytes, though both
    // requests were sent.
    QTest::newRow("wrong length") << 20 << int(ERR_BPP_EXPECTED_LENGTH) << 0 << checkAndAsk;
    // A client's length past the reply buffer is refused before a byte goes out.
    QTest::newRow("longer than the buffer") << SerialComm::customReplyCapacity + 1 << int(ERR_BAD_DATA) << 0 << QString();
    QTest::newRow("huge") << std::numeric_limits<int>::max() << int(ERR_BAD_DATA) << 0 << QString();
    // -1 is the single negative length with a meaning; -2 is refused like one that is too long.
    QTest::newRow("below any length") << -2 << int(ERR_BAD_DATA) << 0 << QString();
}

void tst_SerialComm::customPacket()
{
    QFETCH(int, expected);
    QFETCH(int, code);
    QFETCH(int, replyLength);
    QFETCH(QString, traffic);
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    resetModules(rig);
    rig.clearTraffic();
    auto [error, reply] = rig.ask<ErrorCodeString, QByteArray>(
        [expected](SerialComm* worker, const ErrorByteArrayLambda& done) {
            // Asks socket 2 for its software information with no body and a 300 ms time-out; the
            // expected length is the one thing the rows vary.
            worker->customBppPacket(2, OLD_PZ_MC_CMN_EXTRA_GET_SW_REV_INFO, 0, QByteArray(), expected, 300, done);
        });
    QCOMPARE(error.errorCode, code);
    QCOMPARE(reply.size(), replyLength);
    // The reply begins with the program's name, which shows that these are the module's own bytes
    // and not merely a buffer of the right size.
    if (replyLength > 0)
        QCOMPARE(reply.left(6), QByteArray("VRM-MA"));
    QCOMPARE(requestList(rig.bus.boards.socketBoard(2)), traffic);
}

// The program's own exchanges (its default scale, as the simulated program
// runs them) follow the busy-host rule: a reply later than its time-out is
// lost on the instrument and on a quiet host, taken on a busy host within
// the grace, lost past it.
namespace {
// The time-out given with the packet. The rows state lateness as multiples of it, so the two stay
// in proportion if it changes.
constexpr int lateReplyTimeoutMs = 100;
}

void tst_SerialComm::lateReplyOnABusyHost_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<bool>("served");
    constexpr int timeout = lateReplyTimeoutMs;
    // The reply takes 300 ms against a time-out of 100 ms. With no grace the load on the host
    // makes no difference.
    QTest::newRow("instrument: late is lost, busy or not") << qint64(0) << true << 3 * timeout << false;
    // The grace of 1000 ms would cover the 300 ms, but it applies on a busy host and this one is
    // quiet.
    QTest::newRow("quiet host: late is lost") << qint64(1000) << false << 3 * timeout << false;
    // The same 300 ms reply and the same grace as above; the busy host alone turns the loss into a
    // success.
    QTest::newRow("busy host: late within the grace") << qint64(1000) << true << 3 * timeout << true;
    // 600 ms is later than the time-out and the grace together, 100 + 300 = 400 ms, so even a busy
    // host gives up.
    QTest::newRow("busy host: later than the grace") << qint64(300) << true << 6 * timeout << false;
}

void tst_SerialComm::lateReplyOnABusyHost()
{
    QFETCH(qint64, graceMs);
    QFETCH(bool, busy);
    QFETCH(int, lateMs);
    QFETCH(bool, served);
    Layout layout;
    layout.generatorUnit = false;
    // Discovery on a host that may be loaded: the simulated platform's grace.
    std::optional<BusyHost> host;
    host.emplace(WatchdogGrace::simulatedDeviceMs);
    // A rig of its own, because it needs the program's default time-out scale and a fault that
    // stays on the board.
    SerialCommBusRig rig(layout, SerialCommBusRig::benchConfig(), {}, SerialComm::Timings().timeoutScale);
    QVERIFY(rig.ready);
    host.reset();
    // The row's host replaces the discovery's one only now, so a short or absent grace can't
    // disturb the discovery.
    host.emplace(graceMs, busy);
    // Only the software information is slow. The check sent ahead of it answers in time, so the
    // lateness falls on the exchange being tested.
    rig.bus.boards.socketBoard(2)->setFault(SimMcFault::slow(lateMs).onCommand(OLD_PZ_MC_CMN_EXTRA_GET_SW_REV_INFO));
    auto [error, reply] = rig.ask<ErrorCodeString, QByteArray>([](SerialComm* worker, const ErrorByteArrayLambda& done) {
        worker->customBppPacket(2, OLD_PZ_MC_CMN_EXTRA_GET_SW_REV_INFO, 0, QByteArray(), -1, lateReplyTimeoutMs, done);
    });
    // The error and the content have to agree: a served reply has no error and starts with the
    // name, and a lost one has neither.
    QCOMPARE(error.errorCode == 0, served);
    QCOMPARE(reply.left(6) == QByteArray("VRM-MA"), served);
}

// Every request the old command set does not know is refused without a byte.
void tst_SerialComm::oldUnitSoftware_data()
{
    // Each row is a complete call, so one test body can serve requests with quite different
    // arguments.
    QTest::addColumn<UnitCall>("call");
    QTest::newRow("date and time") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3SetDateTime(QDateTime::currentDateTimeUtc(), "UTC", d); });
    QTest::newRow("clear errors") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3ClearStatusErrors(d); });
    QTest::newRow("power on") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3WfgPowerOn(WfgSetup(), AmpXfrmState(), true, true, true, true, d); });
    QTest::newRow("brownout") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3WfgBrownout(10, 2, d); });
    QTest::newRow("power off") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3WfgPowerOff(true, d); });
    QTest::newRow("calibration") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3WfgSetCalibration(WfgCalibration_1_0_0(), true, d); });
    QTest::newRow("waveform file") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3WfgSaveWaveformFile("a", "b", d); });
    QTest::newRow("time-domain feedback") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3WfgNewMetTdData(MetTdResults(), d); });
    QTest::newRow("frequency-domain feedback") << UnitCall(
        [](SerialComm* w, const eLambda& d) { w->ludran3WfgNewMetFdData(MetFdResults(), d); });
    QTest::newRow("shell command") << UnitCall(
        [](SerialComm* w, const eLambda& d) {
            // This callback has two more values than the others. The error is passed on only if
            // the status is 0 and the text empty; otherwise ERR_UNKNOWN takes its place and the
            // test fails, so a refusal can't come with a made-up result.
            w->ludran3RunLunuxCommand("ls", 100, [d](ErrorCodeString e, qint32 status, QString text) {
                d(status == 0 && text.isEmpty() ? e : ErrorCodeString(ERR_UNKNOWN, "answered a status"));
            });
        });
}

void tst_SerialComm::oldUnitSoftware()
{
    QFETCH(UnitCall, call);
    SerialCommBusRig& rig = station();
    QVERIFY(rig.ready);
    rig.clearTraffic();
    // Kept in a log apart from the unit's normal traffic, so it is cleared here and checked at the
    // end as well; a request sent without waiting for an acknowledgement would show up there.
    rig.bus.boards.noAckBoard()->clearTraffic();
    const ErrorCodeString result = rig.askError(call);
    QCOMPARE(result.errorCode, int(ERR_INTERNAL));
    QCOMPARE(result.errorString, QStringLiteral("Old Ludran3 Software"));
    QCOMPARE(rig.traffic(), QString());
    QVERIFY(rig.bus.boards.noAckBoard()->requests().isEmpty());
}

// What an old unit does understand: its network by 198 and 197 and its FPGA
// version by 187; discovery reports it as a "Ludran3" and clears nothing.
void tst_SerialComm::oldUnitServices()
{
    SerialCommBusRig& rig = station();
    QVERIFY(rig.ready);
    // The third part of the discovery report, filled from the scripted answers. On a bench without
    // a unit the same part is a default record.
    const auto unitConfig = rig.discoveries->first().at(2).value<PazzikFixedConfig>();
    QCOMPARE(unitConfig.mainBoardSoftwareRev.toString(), QStringLiteral("2.9.9r"));
    QCOMPARE(unitConfig.mainBoardFpgaRev.toString(), QStringLiteral("1.4.7r"));
    QCOMPARE(unitConfig.mainBoardFpgaName, QStringLiteral("Ludran3"));
    // The old command set gives no Linux version, so this text stands in its place.
    QCOMPARE(unitConfig.mainBoardLinuxRev, QStringLiteral("???"));

    rig.clearTraffic();
    QCOMPARE(rig.askError([](SerialComm* w, const eLambda& d) {
                 w->ludran3SetNetworkInfo(Network(192, 168, 7, 20, false), d);
             }).errorCode,
             0);
    QCOMPARE(requestList(rig.bus.boards.unitBoard()), QStringLiteral("198/0:5"));
    // DHCP off gives the leading 00, and the four address bytes follow in the order they were
    // passed.
    QCOMPARE(requestBody(rig.bus.boards.unitBoard(), 0), QByteArray::fromHex("00c0a80714"));

    // The status is put together from what the old unit can tell: the network comes from its
    // scripted five bytes, with the first byte 1 read as DHCP on.
    auto [statusError, status] = rig.ask<ErrorCodeString, PazzikStatus>(
        [](SerialComm* w, const ePazzikStatusLambda& d) { w->ludran3GetSystemStatus(d); });
    QCOMPARE(statusError.errorCode, 0);
    QCOMPARE(status.operatingMode, PazzikStatus::PZ_MODE_LISTENING);
    QCOMPARE(status.ethernet.toString(), QStringLiteral("10.0.0.42"));
    QCOMPARE(status.ethernet.DHCP, true);

    rig.clearTraffic();
    auto [configError, config] = rig.ask<ErrorCodeString, PazzikFixedConfig>(
        [](SerialComm* w, const ePazzikFixedConfigLambda& d) { w->ludran3GetFixedConfig(d); });
    QCOMPARE(configError.errorCode, 0);
    QCOMPARE(config.mainBoardFpgaRev.toString(), QStringLiteral("1.4.7r"));
    // The log was cleared before the call, so these three requests, without bodies, are the whole
    // cost of reading the configuration.
    QCOMPARE(requestList(rig.bus.boards.unitBoard()), QStringLiteral("181/0:0 185/0:0 187/0:0"));
}

// A bench has no generator unit, so the question is answered at once with ERR_WRONG_STATE. The
// caller still gets a status, whose mode is the default one, and the bus stays quiet.
void tst_SerialComm::noUnitStatus()
{
    SerialCommBusRig& rig = bench();
    QVERIFY(rig.ready);
    rig.clearTraffic();
    auto [error, status] = rig.ask<ErrorCodeString, PazzikStatus>(
        [](SerialComm* w, const ePazzikStatusLambda& d) { w->ludran3GetSystemStatus(d); });
    QCOMPARE(error.errorCode, int(ERR_WRONG_STATE));
    QCOMPARE(error.errorString, QStringLiteral("No Ludran3 to get status"));
    QCOMPARE(status.operatingMode, PazzikStatus().operatingMode);
    QCOMPARE(rig.traffic(), QString());
}

// The guiless main fits because the test uses no widgets, just an event loop for its timers and
// queued calls.
ORVANE_TEST_GUILESS_MAIN(tst_SerialComm)
#include "tst_SerialComm.moc"
