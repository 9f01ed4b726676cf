#include "workers/SerialCommRig.h"

#include "helpers/TestRegistry.h"

#include <QTest>

// The GFCI command set and the raw requests on the line, each frame read
// back by an independent parser that checks its CRC with crcmod.
class tst_SerialCommGfciRequests : public QObject
{
    Q_OBJECT

private slots:
    void cpStateSendsItsSwitches_data();
    void cpStateSendsItsSwitches();
    void diagControlPicksItsCommand_data();
    void diagControlPicksItsCommand();
    void partAndSerialNumberStopAtTheFirstRefusal_data();
    void partAndSerialNumberStopAtTheFirstRefusal();
    void customPacketBoundsItsLengths_data();
    void customPacketBoundsItsLengths();
};


namespace {
SerialCommRig::Board requestsGfci()
{
    return {QStringLiteral("GFCI-BL"), QStringLiteral("GFCI-MA"), Version(1, 1, 13, 'r'), QString()};
}

// [address, cmd0, cmd1, body hex] of each frame the host sent, all CRCs right.
QStringList hostFrames(const SimMcBoard* board, bool* crcsRight)
{
    QStringList frames;
    *crcsRight = true;
    for (const QJsonValue& value : framesCheckedByPython(board->received())) {
        const QJsonArray frame = value.toArray();
        *crcsRight = *crcsRight && frame.at(4).toBool();
        frames << QStringLiteral("%1 %2 %3 %4")
                      .arg(frame.at(0).toInt())
                      .arg(frame.at(1).toInt())
                      .arg(frame.at(2).toInt())
                      .arg(frame.at(3).toString());
    }
    return frames;
}
}

void tst_SerialCommGfciRequests::cpStateSendsItsSwitches_data()
{
    QTest::addColumn<quint32>("state");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<QString>("frame"); // empty: nothing sent

    const ErrorCodeString ok;
    const ErrorCodeString unknown(4, "Unknown CP State");
    QTest::newRow("A") << quint32(EVSE_CP_STATE_A) << ok << "16 101 0 0000000000000000000000";
    QTest::newRow("B1") << quint32(EVSE_CP_STATE_B1) << ok << "16 101 0 0101000100000000000000";
    QTest::newRow("B2") << quint32(EVSE_CP_STATE_B2) << ok << "16 101 0 0101000100000000000000";
    QTest::newRow("C") << quint32(EVSE_CP_STATE_C) << ok << "16 101 0 0101000101000000000000";
    QTest::newRow("D") << quint32(EVSE_CP_STATE_D) << ok << "16 101 0 0101000100000100000000";
    QTest::newRow("E") << quint32(EVSE_CP_STATE_E) << ok << "16 101 0 0101000000000000000000";
    QTest::newRow("F") << quint32(EVSE_CP_STATE_F) << unknown << "";
    QTest::newRow("unknown") << quint32(EVSE_CP_STATE_UNKNOWN) << unknown << "";
}

void tst_SerialCommGfciRequests::cpStateSendsItsSwitches()
{
    QFETCH(quint32, state);
    QFETCH(ErrorCodeString, result);
    QFETCH(QString, frame);

    SerialCommRig rig(requestsGfci());
    QVERIFY(rig.started);
    const auto cpState = EVSE_CP_STATE(state);
    QCOMPARE(rig.ask([cpState](SerialComm& scm, const eLambda& done) { scm.gfciSetCpState(cpState, done); }), result);
    // A later request on the same line shows that nothing else was sent.
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.gfciSetMode(CCS1_DC_MITM_MODE, done); }),
             ErrorCodeString());

    bool crcsRight = false;
    QStringList expected;
    if (!frame.isEmpty())
        expected << frame;
    expected << "16 108 2 ";
    QCOMPARE(hostFrames(rig.gfci, &crcsRight), expected);
    QVERIFY(crcsRight);
}

void tst_SerialCommGfciRequests::diagControlPicksItsCommand_data()
{
    QTest::addColumn<qint32>("index");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<QString>("frame");

    const ErrorCodeString invalid(2, "Invalid Diag Control Index!");
    QTest::newRow("load box relay on") << 0 << true << ErrorCodeString() << "16 102 1 ";
    QTest::newRow("CAN relay off") << 1 << false << ErrorCodeString() << "16 106 0 ";
    QTest::newRow("CCS1 lock") << 2 << true << ErrorCodeString() << "16 103 0 01";
    QTest::newRow("CCS2 unlock") << 3 << false << ErrorCodeString() << "16 103 1 00";
    QTest::newRow("Tesla lock") << 4 << true << ErrorCodeString() << "16 103 2 01";
    QTest::newRow("index 5") << 5 << true << invalid << "";
    QTest::newRow("index -1") << -1 << true << invalid << "";
}

void tst_SerialCommGfciRequests::diagControlPicksItsCommand()
{
    QFETCH(qint32, index);
    QFETCH(bool, enable);
    QFETCH(ErrorCodeString, result);
    QFETCH(QString, frame);

    SerialCommRig rig(requestsGfci());
    QVERIFY(rig.started);
    QCOMPARE(rig.ask([=](SerialComm& scm, const eLambda& done) { scm.gfciSetDiagControl(index, enable, done); }),
             result);
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.gfciSetVehChargePerm(true, done); }),
             ErrorCodeString());
    bool crcsRight = false;
    QStringList expected;
    if (!frame.isEmpty())
        expected << frame;
    expected << "16 111 1 ";
    QCOMPARE(hostFrames(rig.gfci, &crcsRight), expected);
    QVERIFY(crcsRight);
}

void tst_SerialCommGfciRequests::partAndSerialNumberStopAtTheFirstRefusal_data()
{
    QTest::addColumn<int>("refusedCommand"); // 0: none
    QTest::addColumn<QVector<int>>("commands");

    QTest::newRow("all accepted") << 0 << QVector<int>{MC_CMN_COM_CHECK, MC_CMN_SET_PART_NUM, MC_CMN_SET_SERIAL_NUM,
                                                       MC_CMN_SYSTEM_RESET};
    QTest::newRow("part number refused") << int(MC_CMN_SET_PART_NUM)
                                         << QVector<int>{MC_CMN_COM_CHECK, MC_CMN_SET_PART_NUM};
    QTest::newRow("serial number refused")
        << int(MC_CMN_SET_SERIAL_NUM) << QVector<int>{MC_CMN_COM_CHECK, MC_CMN_SET_PART_NUM, MC_CMN_SET_SERIAL_NUM};
}

void tst_SerialCommGfciRequests::partAndSerialNumberStopAtTheFirstRefusal()
{
    QFETCH(int, refusedCommand);
    QFETCH(QVector<int>, commands);

    SerialCommRig rig(requestsGfci());
    QVERIFY(rig.started);
    if (refusedCommand)
        rig.gfci->setFault(SimMcFault::nak(SimMcFault::Nak, 2, "write protected").onCommand(refusedCommand));
    const PartNumber partNumber("846-0541-0001-0B03");
    const SerialNumber serialNumber(QStringLiteral("GF-000123"));
    const ErrorCodeString result = rig.ask([=](SerialComm& scm, const eLambda& done) {
        scm.setMcDeviceSerialPartNumber(GFCI::address, partNumber, serialNumber, done);
    });
    QCOMPARE(result.errorCode, refusedCommand ? 2 : 0);

    QVector<int> sent;
    for (const BppFrame& frame : rig.gfci->requests())
        sent << frame.cmd0;
    QCOMPARE(sent, commands);
    if (!refusedCommand) {
        QCOMPARE(rig.gfci->state().deviceData().partNumber, partNumber);
        QCOMPARE(rig.gfci->state().deviceData().serialNumber, serialNumber);
    }
}

void tst_SerialCommGfciRequests::customPacketBoundsItsLengths_data()
{
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<int>("payloadLength");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("replyLength");

    QTest::newRow("status, 104 bytes") << 104 << 0 << 0 << 104;
    // Sent: the board's 104 bytes are then not the length asked for.
    QTest::newRow("largest reply is sent") << 4096 << 0 << int(ERR_BPP_EXPECTED_LENGTH) << -1;
    QTest::newRow("any length (-1) refused") << -1 << 0 << int(ERR_BAD_DATA) << 0;
    QTest::newRow("4097 refused") << 4097 << 0 << int(ERR_BAD_DATA) << 0;
    QTest::newRow("payload of 4097 refused") << 104 << 4097 << int(ERR_BAD_DATA) << 0;
}

void tst_SerialCommGfciRequests::customPacketBoundsItsLengths()
{
    QFETCH(int, expectedLength);
    QFETCH(int, payloadLength);
    QFETCH(int, code);
    QFETCH(int, replyLength); // -1: not checked

    SerialCommRig rig(requestsGfci());
    QVERIFY(rig.started);
    bool answered = false;
    ErrorCodeString result;
    QByteArray reply;
    const ErrorByteArrayLambda done = [&](ErrorCodeString err, QByteArray bytes) {
        result = err;
        reply = bytes;
        answered = true;
    };
    SerialComm* scm = rig.scm;
    const QByteArray payload(payloadLength, '\0');
    rig.requester.request([=] { scm->customBppPacket(GFCI::address, GFCI_GET_STATUS, 0, payload, expectedLength, 300, done); });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
    QCOMPARE(result.errorCode, code);
    if (replyLength >= 0)
        QCOMPARE(reply.size(), replyLength);
    if (code == int(ERR_BAD_DATA)) {
        QVERIFY(rig.gfci->received().isEmpty());
    } else {
        // The communication check goes first.
        QCOMPARE(rig.gfci->requests().first().cmd0, quint8(MC_CMN_COM_CHECK));
        if (replyLength > 0)
            QCOMPARE(reply, GfciStatus().toWire());
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialCommGfciRequests)
#include "tst_SerialCommGfciRequests.moc"
