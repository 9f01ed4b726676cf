#include "PazzikBusRig.h"

#include "drivers/deviceDrivers/Ludran3Controller.h"
#include "drivers/deviceDrivers/OldPzCommands.h"
#include "drivers/deviceDrivers/VrmControllerNew.h"
#include "drivers/deviceDrivers/VrmControllerOld.h"
#include "drivers/deviceDrivers/XfrmController.h"
#include "sim/SimVrmCommands.h"
#include "sim/SimXfrmCommands.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"
#include "Projects/Pazzik/WireBody.h"
#include "Sim/SimMcBus.h"
#include "helpers/TestRegistry.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>

#include <memory>

// The socket-module controllers of both firmware generations and the
// transformer board's against simulated boards on the paced bus.
class tst_VrmController : public QObject
{
    Q_OBJECT

private slots:
    void plcForm_data();
    void plcForm();
    void plcFormFailureLeavesRelay();
    void synthTypeAndWiring_data();
    void synthTypeAndWiring();
    void relayMapOutlastsItsTimeout();
    void moduleState();
    void transformerBodies();
    void clientsShareOnePort();
};

namespace {
SimPazzikBoards::Layout socketsOf(SimPazzikBoards::SocketKind kind)
{
    SimPazzikBoards::Layout layout;
    layout.sockets.fill(kind);
    return layout;
}

std::unique_ptr<VrmController> controllerOf(bool newFirmware, quint8 address)
{
    if (newFirmware)
        return std::make_unique<VrmControllerNew>(address);
    return std::make_unique<VrmControllerOld>(address);
}

QByteArray pythonBytes(const QString& expression)
{
    QString error;
    const QByteArray script = ("print((" + expression + ").hex())").toLatin1();
    const QList<QByteArray> images = pythonImages(script.constData(), &error);
    return images.isEmpty() ? error.toLatin1() : images.first();
}
}

// The older firmware switches the PLC voltage with relay 201 and knows no
// other voltage than 120 and 240; the current one takes the voltage in the
// form command. Bodies against Python struct.
void tst_VrmController::plcForm_data()
{
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<qint64>("form");
    QTest::addColumn<int>("voltage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("requests");
    QTest::addColumn<QString>("lastBody");
    QTest::newRow("old, 240 V") << false << qint64(5) << 240 << 0 << "136/5:0 100/0:4" << "struct.pack('<i', 201)";
    QTest::newRow("old, 120 V") << false << qint64(5) << 120 << 0 << "136/5:0 100/1:4" << "struct.pack('<i', 201)";
    QTest::newRow("old, no voltage") << false << qint64(5) << 0 << 0 << "136/5:0" << "b''";
    QTest::newRow("old, 100 V") << false << qint64(5) << 100 << int(ERR_CUSTOM_MSG) << "136/0:0" << "b''";
    QTest::newRow("new, 240 V") << true << qint64(5) << 240 << 0 << "136/5:4" << "struct.pack('<i', 240)";
    QTest::newRow("new, form's low byte") << true << qint64(0x1105) << 120 << 0 << "136/5:4"
                                          << "struct.pack('<i', 120)";
}

void tst_VrmController::plcForm()
{
    QFETCH(bool, newFirmware);
    QFETCH(qint64, form);
    QFETCH(int, voltage);
    QFETCH(int, code);
    QFETCH(QString, requests);
    QFETCH(QString, lastBody);
    PazzikBusRig rig(socketsOf(newFirmware ? SimPazzikBoards::NewFirmware : SimPazzikBoards::OldFirmware));
    QVERIFY(rig.started);
    const auto vrm = controllerOf(newFirmware, VRM_ADDRESS_1);
    vrm->setTimeoutScale(kLoadedHostScale);

    const ErrorCodeString result = vrm->VRM_SetPLCForm(form, voltage);
    QCOMPARE(result.errorCode, code);
    if (code != 0)
        QCOMPARE(result.errorString, QStringLiteral("Unknown voltage"));
    SimMcBoard* board = rig.boards.socketBoard(1);
    QCOMPARE(requestList(board), requests);
    QCOMPARE(requestBody(board, board->requests().size() - 1).toHex(), pythonBytes(lastBody).toHex());
    if (!newFirmware && voltage == 240)
        QCOMPARE(quint8(rig.boards.socketModel(1)->relays().at(VrmControllerOld::plcVoltageRelay)), quint8(0));
    if (newFirmware)
        QCOMPARE(rig.boards.socketModel(1)->plcVoltage(), voltage);
}

void tst_VrmController::plcFormFailureLeavesRelay()
{
    PazzikBusRig rig(socketsOf(SimPazzikBoards::OldFirmware));
    QVERIFY(rig.started);
    rig.boards.socketBoard(2)->setFault(SimMcFault::nak(SimMcFault::Nak, ERR_BUSY).onCommand(OLD_PZ_VRM_SET_PLC_FORM));
    VrmControllerOld vrm(VRM_ADDRESS_2);
    vrm.setTimeoutScale(kLoadedHostScale);
    QCOMPARE(vrm.VRM_SetPLCForm(5, 120).errorCode, int(ERR_BUSY));
    QCOMPARE(requestList(rig.boards.socketBoard(2)), QStringLiteral("136/5:0"));
}

// The older firmware has single- and three-phase synthesizers only, and
// wants four zero bytes with the transformer wiring.
void tst_VrmController::synthTypeAndWiring_data()
{
    QTest::addColumn<bool>("newFirmware");
    QTest::addColumn<QString>("requests");
    QTest::newRow("old") << false << "130/1:0 130/1:0 130/1:0 130/3:0 132/1:4";
    QTest::newRow("new") << true << "130/0:0 130/1:0 130/2:0 130/3:0 132/1:0";
}

void tst_VrmController::synthTypeAndWiring()
{
    QFETCH(bool, newFirmware);
    QFETCH(QString, requests);
    PazzikBusRig rig(socketsOf(newFirmware ? SimPazzikBoards::NewFirmware : SimPazzikBoards::OldFirmware));
    QVERIFY(rig.started);
    const auto vrm = controllerOf(newFirmware, VRM_ADDRESS_0);
    vrm->setTimeoutScale(kLoadedHostScale);
    for (quint8 type = 0; type < 4; ++type)
        QCOMPARE(vrm->VRM_SetSynthType(type).errorCode, 0);
    QCOMPARE(vrm->VRM_SetVxfrmSorP(parallel).errorCode, 0);
    QCOMPARE(requestList(rig.boards.socketBoard(0)), requests);
    QCOMPARE(requestBody(rig.boards.socketBoard(0), 4), QByteArray(newFirmware ? 0 : 4, '\0'));
    QCOMPARE(rig.boards.socketModel(0)->vxfrmSorP(), quint8(parallel));
}

// The relay map's reply frame is 1033 bytes, 90 ms on the line at 115200
// baud against a 30 ms time-out: the time-out runs between bytes, so the
// map arrives whole. (Doubled here for a loaded host, still below 90 ms.)
void tst_VrmController::relayMapOutlastsItsTimeout()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    rig.boards.socketModel(3)->fitRelays(4);
    VrmControllerNew vrm(VRM_ADDRESS_3);
    vrm.setTimeoutScale(2); // 60 ms, still short of the reply's 90 ms
    QCOMPARE(vrm.VRM_SetRelay(3, 1).errorCode, 0);

    QByteArray relays;
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(vrm.VRM_GetAllRelays(relays).errorCode, 0);
    QVERIFY(timer.elapsed() >= 1033 * 10 * 1000 / 115200);
    QCOMPARE(relays, QByteArray(3, '\0') + '\x01' + QByteArray(1020, '\xFF'));
    qint32 state = -1;
    QCOMPARE(vrm.VRM_GetRelay(3, state).errorCode, 0);
    QCOMPARE(state, 1);
    QCOMPARE(vrm.VRM_GetRelay(4, state).errorCode, int(ERR_BAD_DATA));
    QCOMPARE(state, 1);
}

void tst_VrmController::moduleState()
{
    PazzikBusRig rig(socketsOf(SimPazzikBoards::OldFirmware));
    QVERIFY(rig.started);
    SimVrmCommands* model = rig.boards.socketModel(2);
    model->setMeter(MTR_INSERTED);
    model->pressRelease();
    VrmControllerOld vrm(VRM_ADDRESS_2);
    vrm.setTimeoutScale(kLoadedHostScale);

    MeterConnStatus meter = MTR_BYPASS;
    QCOMPARE(vrm.VRM_GetMeterConnected(meter).errorCode, 0);
    QCOMPARE(meter, MTR_INSERTED);
    QCOMPARE(vrm.VRM_WasReleasePressed().errorCode, VrmController::releasePressedCode);
    QCOMPARE(vrm.VRM_WasReleasePressed().errorCode, 0);
    QCOMPARE(vrm.VRM_SetForm(45).errorCode, 0);
    QCOMPARE(vrm.VRM_SetDisconnectForm(9).errorCode, 0);
    QCOMPARE(vrm.VRM_EnableAuxPower(1).errorCode, 0);
    const currentModeFlags modes(currentNormal, currentInvert, currentExternal);
    QCOMPARE(vrm.VRM_SetCurrentMode(modes).errorCode, 0);
    QCOMPARE(vrm.VRM_ComCheck().errorCode, 0);
    OLD_PZ_McSwRevInfo info;
    QCOMPARE(vrm.VRM_GetSwRevInfo(info).errorCode, 0);

    // The older firmware names itself otherwise than "VRM-MA".
    QCOMPARE(info.toString(), QStringLiteral("VRM1-MA, 1.0.32"));
    QCOMPARE(info.address, quint8(2));
    QCOMPARE(model->form(), quint8(45));
    QCOMPARE(model->disconnectForm(), quint8(9));
    QVERIFY(model->auxPower());
    QVERIFY(model->currentModes() == modes);
    QCOMPARE(requestBody(rig.boards.socketBoard(2), 6).toHex(), pythonBytes("struct.pack('<4B', 0, 4, 2, 0)").toHex());
}

// The transformer board's two 40-byte bodies, reserved words included.
void tst_VrmController::transformerBodies()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    XfrmController xfrm;
    xfrm.setTimeoutScale(kLoadedHostScale);
    const AmpXfrmState amp(QJsonDocument::fromJson(R"({"enabled":true,"spVB":1})").object());
    const AuxXfrmState aux(auxXformSourceIso, 120, 240);
    QCOMPARE(xfrm.XFRM_SetAmpXfrmState(amp).errorCode, 0);
    QCOMPARE(xfrm.XFRM_SetAuxXfrmState(aux).errorCode, 0);

    QCOMPARE(requestList(rig.boards.xfrmBoard()), QStringLiteral("200/0:40 201/0:40"));
    QCOMPARE(requestBody(rig.boards.xfrmBoard(), 0).toHex(), pythonBytes("bytes([1, 0, 1, 0]) + bytes(36)").toHex());
    QCOMPARE(requestBody(rig.boards.xfrmBoard(), 1).toHex(), pythonBytes("struct.pack('<3i28x', 1, 120, 240)").toHex());
    QVERIFY(rig.boards.xfrmModel()->ampState() == amp);
    QVERIFY(rig.boards.xfrmModel()->auxState() == aux);
}

// As the bus worker runs them: every client on one port that stays open.
void tst_VrmController::clientsShareOnePort()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    SerialPort port(RootPath::resolve(QStringLiteral("/dev/ttymxc0")));
    port.setBaudRate(SimPazzikBoards::busBaud);
    VrmControllerNew vrm(VRM_ADDRESS_1);
    vrm.setTimeoutScale(kLoadedHostScale);
    XfrmController xfrm;
    xfrm.setTimeoutScale(kLoadedHostScale);
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    for (SerialPacketController* client : std::initializer_list<SerialPacketController*>{&vrm, &xfrm, &unit}) {
        client->setSerialPort(&port);
        client->closePortAfterExchange(false);
    }
    for (int round = 0; round < 3; ++round) {
        QCOMPARE(vrm.VRM_ComCheck().errorCode, 0);
        QCOMPARE(xfrm.MC_ComCheck().errorCode, 0);
        QCOMPARE(unit.comCheck().errorCode, 0);
    }
    QVERIFY(port.isOpen());
    QCOMPARE(requestList(rig.boards.socketBoard(1)), QStringLiteral("111/0:0 111/0:0 111/0:0"));
    QCOMPARE(requestList(rig.boards.unitBoard()), QStringLiteral("1/0:0 1/0:0 1/0:0"));
}

ORVANE_TEST_GUILESS_MAIN(tst_VrmController)
#include "tst_VrmController.moc"
