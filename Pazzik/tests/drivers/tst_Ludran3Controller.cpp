/*
 * Calls the generator-unit clients (the usual one, the one without acknowledgement and the older
 * one) over a simulated bus, and checks both the result they return and the requests that reached
 * the unit. Each test builds its own PazzikBusRig, confirms that it started and, in all but one
 * case, stretches the client's time-outs before the first call. Replies and faults are set on the
 * unit's model or board before the client call that meets them. Afterwards requestList(),
 * requestBody() and received() show what was sent, while bytesCarried() shows that a refused call
 * put nothing on the line. Some frames are also compared byte for byte with frames Python builds
 * independently.
 */
#include "PazzikBusRig.h"

#include "drivers/deviceDrivers/Ludran3Controller.h"
#include "drivers/deviceDrivers/Ludran3ControllerNoAck.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OldPzLudran3Controller.h"
#include "sim/SimLudran3Commands.h"

#include "Common/structs/ErrorCodes.h"
#include "Sim/SimMcBus.h"
#include "helpers/IntelHexText.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// The station's generator-unit clients against the simulated unit on the
// bus, which carries every byte at 115200 baud.
class tst_Ludran3Controller : public QObject
{
    Q_OBJECT

private slots:
    void uploadFrames_data();
    void uploadFrames();
    void uploadStopsAtFirstFailure();
    void olderUploadEndsAnyUploadFirst();
    void jsonTunnelChunks_data();
    void jsonTunnelChunks();
    void jsonTunnelReplies_data();
    void jsonTunnelReplies();
    void fixedLengthReplies_data();
    void fixedLengthReplies();
    void feedbackNeedsSixChannels();
    void feedbackFloatsWithoutAck();
    void feedbackToAbsentUnitSucceeds();
    void echoAllowsTurnaround_data();
    void echoAllowsTurnaround();
    void echoMismatch();
    void jsonRecordReplies_data();
    void jsonRecordReplies();
    void oversizedBodiesRefusedUnsent();
    void largestBodiesMeasured();
    void powerOffForceFlag();
};

namespace {
// Channel i gets 120.1 + i, so a swapped or repeated channel changes the bytes sent. The sum is
// written in the same order as in the Python script of feedbackFloatsWithoutAck(), so both sides
// round alike.
MetTdResults tdResults(int channels)
{
    MetTdResults results;
    for (int i = 0; i < channels; ++i) {
        MetTdChan chan;
        chan.acRms = 120.0 + i + 0.1;
        results.chanInst.append(chan);
    }
    return results;
}

// Builds an object whose compact JSON is exactly length characters: 1023 gives a value of 1015
// x's. length must be at least 8.
QJsonObject objectOfTextLength(int length)
{
    // {"k":"..."} is eight characters around the value.
    return QJsonObject{{QStringLiteral("k"), QString(length - 8, QLatin1Char('x'))}};
}
}

// An upload is a start with the name's UTF-8 bytes, 1024-byte chunks and an end whose CRC
// goes low byte first; Python's binascii builds the same frames.
void tst_Ludran3Controller::uploadFrames_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("requests");
    // The name has nine characters but ten bytes, as its umlaut takes two in UTF-8; hence 11/0:10.
    // The 1025th byte travels in a chunk of its own.
    QTest::newRow("1025 bytes") << 1025 << "11/0:10 12/0:1024 12/0:1 13/0:2";
    // An exact multiple of 1024 is not followed by an empty chunk.
    QTest::newRow("1024 bytes") << 1024 << "11/0:10 12/0:1024 13/0:2";
    // Without data there is no chunk at all, but the start and the end are still sent.
    QTest::newRow("empty") << 0 << "11/0:10 13/0:2";
}

void tst_Ludran3Controller::uploadFrames()
{
    QFETCH(int, size);
    QFETCH(QString, requests);
    PazzikBusRig rig;
    QVERIFY(rig.started);
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    const QByteArray data = countingBytes(size);

    const ErrorCodeString result = unit.uploadFile(QString::fromUtf8("z\xC3\xA4hler.wf"), data);
    QCOMPARE(result.errorCode, 0);
    QCOMPARE(requestList(rig.boards.unitBoard()), requests);
    QCOMPARE(rig.boards.unitModel()->uploadedData(), data);

    QString error;
    // The umlaut is written as an escape that Python resolves, so the script stays ASCII and
    // toLatin1() loses nothing. %1 is the data size, from which pattern() makes the same bytes as
    // countingBytes().
    const QByteArray script = QStringLiteral(R"PY(
data = pattern(%1)
out = frame(170, 11, 0, 'z\u00e4hler.wf'.encode('utf-8'))
for at in range(0, len(data), 1024):
    out += frame(170, 12, 0, data[at:at + 1024])
out += frame(170, 13, 0, struct.pack('<H', binascii.crc_hqx(data, 0xFFFF)))
print(out.hex())
)PY").arg(size).toLatin1();
    const QList<QByteArray> expected = pythonImages(script.constData(), &error);
    QVERIFY2(expected.size() == 1, qPrintable(error));
    // Covers the whole stream, including headers, length fields and CRCs, which requestList() does
    // not show.
    QCOMPARE(rig.boards.unitBoard()->received().toHex(), expected.first().toHex());
    // With no data the CRC keeps its starting value 0xFFFF, so both bytes are FF. Index 1 is the
    // end request, since no chunk comes between.
    if (size == 0)
        QCOMPARE(requestBody(rig.boards.unitBoard(), 1), QByteArray("\xFF\xFF"));
}

void tst_Ludran3Controller::uploadStopsAtFirstFailure()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    // after(1) lets the first data request through; the second one is refused with ERR_BUSY.
    rig.boards.unitBoard()->setFault(
        SimMcFault::nak(SimMcFault::Nak, ERR_BUSY, QStringLiteral("busy")).onCommand(LUDRAN3_FILE_UPLOAD_DATA).after(1));
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);

    const ErrorCodeString result = unit.uploadFile(QStringLiteral("a"), countingBytes(3000));
    QCOMPARE(result.errorCode, int(ERR_BUSY));
    // The client puts the answering board's address, 170, in front of the board's own text.
    QCOMPARE(result.errorString, QStringLiteral("From 170: busy"));
    // 3000 bytes would make chunks of 1024, 1024 and 952. The second is refused, so neither the
    // third nor the end request may follow.
    QCOMPARE(requestList(rig.boards.unitBoard()), QStringLiteral("11/0:1 12/0:1024 12/0:1024"));
}

void tst_Ludran3Controller::olderUploadEndsAnyUploadFirst()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    OldPzLudran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    const QByteArray data = countingBytes(2049);

    QCOMPARE(unit.uploadFileProcess(QStringLiteral("a.bin"), data).errorCode, 0);
    // The end request 204 comes once before the start and once after the data. The start carries
    // the five bytes of "a.bin", and 2049 bytes split into 1024, 1024 and 1.
    QCOMPARE(requestList(rig.boards.unitBoard()), QStringLiteral("204/0:2 202/0:5 203/0:1024 203/0:1024 203/0:1 204/0:2"));
    QCOMPARE(requestBody(rig.boards.unitBoard(), 0), QByteArray(2, '\0'));
    QCOMPARE(rig.boards.unitModel()->uploadedData(), data);
}

// The message and its NUL in 1024-byte chunks; only the last waits for the answer.
void tst_Ludran3Controller::jsonTunnelChunks_data()
{
    QTest::addColumn<int>("textLength");
    QTest::addColumn<QString>("requests");
    // 1023 characters and the NUL fill one chunk exactly; one character more pushes the NUL into a
    // second chunk.
    QTest::newRow("1023 bytes: one chunk") << 1023 << "4/0:1024";
    QTest::newRow("1024 bytes: a lone NUL follows") << 1024 << "4/0:1024 4/0:1";
    // 2100 + 1 = 2101 bytes, which is 1024 + 1024 + 53.
    QTest::newRow("2100 bytes") << 2100 << "4/0:1024 4/0:1024 4/0:53";
}

void tst_Ludran3Controller::jsonTunnelChunks()
{
    QFETCH(int, textLength);
    QFETCH(QString, requests);
    PazzikBusRig rig;
    QVERIFY(rig.started);
    // The text has 15 characters; the length of 16 takes in the literal's terminating NUL, without
    // which processJsonMsg() would reject the reply.
    rig.boards.unitModel()->setJsonReply(QByteArray("{\"errorCode\":0}", 16));
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    const QJsonObject message = objectOfTextLength(textLength);
    // Checks the helper itself: if the text were a byte longer or shorter, the rows would miss the
    // chunk boundary they are meant to hit.
    QCOMPARE(QJsonDocument(message).toJson(QJsonDocument::Compact).size(), textLength);

    QJsonObject reply;
    QCOMPARE(unit.processJsonMsg(message, reply).errorCode, 0);
    QCOMPARE(requestList(rig.boards.unitBoard()), requests);
    QCOMPARE(rig.boards.unitModel()->jsonMessage(), QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0');
    QCOMPARE(reply, QJsonObject({{QStringLiteral("errorCode"), 0}}));
}

void tst_Ludran3Controller::jsonTunnelReplies_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("reply");
    // Same content as the object the test passes in, so a failed call must leave the caller's
    // reply alone.
    const QJsonObject untouched{{QStringLiteral("before"), true}};
    // Seven characters and the NUL.
    QTest::newRow("object") << QByteArray("{\"a\":1}", 8) << 0 << QString() << QJsonObject{{QStringLiteral("a"), 1}};
    // A NUL with no text before it counts as success and empties the reply, unlike an answer of no
    // bytes at all.
    QTest::newRow("lone NUL") << QByteArray(1, '\0') << 0 << QString() << QJsonObject();
    // The text would parse, yet the missing NUL alone makes it an error.
    QTest::newRow("no NUL") << QByteArray("{\"a\":1}") << int(ERR_BPP_INVALID_RESPONSE)
                            << "Json response is not null terminating" << untouched;
    QTest::newRow("empty") << QByteArray() << int(ERR_BPP_INVALID_RESPONSE) << "Json response is empty" << untouched;
}

void tst_Ludran3Controller::jsonTunnelReplies()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QJsonObject, reply);
    PazzikBusRig rig;
    QVERIFY(rig.started);
    rig.boards.unitModel()->setJsonReply(answer);
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);

    QJsonObject got{{QStringLiteral("before"), true}};
    const ErrorCodeString result = unit.processJsonMsg(QJsonObject(), got);
    QCOMPARE(result.errorCode, code);
    QCOMPARE(result.errorString, text);
    QCOMPARE(got, reply);
    // The empty object is "{}" and its NUL, sent as the last chunk.
    QCOMPARE(requestBody(rig.boards.unitBoard(), 0), QByteArray("{}", 3));
}

// Replies of a fixed length: anything else is 214 and the output keeps its value.
void tst_Ludran3Controller::fixedLengthReplies_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("result");
    // The address arrives lowest part first: 0a 00 00 c0 reads 192.0.0.10. The 01 that opens the
    // second four bytes turns DHCP on.
    QTest::newRow("network") << int(LUDRAN3_GET_NETWORK) << QByteArray::fromHex("0a0000c001000000") << 0
                             << "192.0.0.10 dhcp";
    // Seven bytes already hold the address and the 01, but the length is judged before anything is
    // taken over.
    QTest::newRow("network, 7 bytes") << int(LUDRAN3_GET_NETWORK) << QByteArray::fromHex("0a0000c0010000")
                                      << int(ERR_BPP_EXPECTED_LENGTH) << "10.1.1.1";
    QTest::newRow("network, 9 bytes") << int(LUDRAN3_GET_NETWORK) << QByteArray::fromHex("0a0000c00100000000")
                                      << int(ERR_BPP_EXPECTED_LENGTH) << "10.1.1.1";
    // Three 32-bit numbers, low byte first: 3, 1 and 8. The reply has no letter; the "r" comes
    // from the client and replaces the preset "A".
    QTest::newRow("old version 3.1.8") << int(LUDRAN3_GET_SW_VERSION_OLD)
                                       << QByteArray::fromHex("030000000100000008000000") << 0 << "3.1.8r";
    QTest::newRow("old version, 11 bytes") << int(LUDRAN3_GET_SW_VERSION_OLD)
                                           << QByteArray::fromHex("0300000001000000080000") << int(ERR_BPP_EXPECTED_LENGTH)
                                           << "9.9.9A";
    // Low byte first, 00 01 00 00 is 256; read the other way round it would be 65536.
    QTest::newRow("status only") << int(LUDRAN3_RUN_LINUX_COMMAND) << QByteArray::fromHex("00010000") << 0 << "256";
    QTest::newRow("status, 5 bytes") << int(LUDRAN3_RUN_LINUX_COMMAND) << QByteArray::fromHex("0001000000")
                                     << int(ERR_BPP_EXPECTED_LENGTH) << "-7";
    // Six bytes arrive, but the name ends at the first NUL and the "k" behind it is dropped.
    QTest::newRow("name") << int(LUDRAN3_GET_SW_NAME) << QByteArray("Pazz\0k", 6) << 0 << "Pazz";
}

void tst_Ludran3Controller::fixedLengthReplies()
{
    QFETCH(int, command);
    QFETCH(QByteArray, answer);
    QFETCH(int, code);
    QFETCH(QString, result);
    PazzikBusRig rig;
    QVERIFY(rig.started);
    rig.boards.unitModel()->script(quint8(command), SimMcAnswer::withReply(answer));
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);

    QString got;
    ErrorCodeString outcome;
    if (command == LUDRAN3_GET_NETWORK) {
        Network net(10, 1, 1, 1, false);
        outcome = unit.getNetwork(net);
        got = net.toString() + (net.DHCP ? QStringLiteral(" dhcp") : QString());
    } else if (command == LUDRAN3_GET_SW_VERSION_OLD) {
        Version version(9, 9, 9, 'A');
        outcome = unit.getSwVersionOld(version);
        got = version.toString();
    } else if (command == LUDRAN3_RUN_LINUX_COMMAND) {
        qint32 status = -7;
        outcome = unit.runLinuxCommand("true", status, nullptr, 100);
        got = QString::number(status);
    } else {
        // Writes straight into got, so this branch needs no preset or conversion.
        outcome = unit.getSwName(got);
    }
    QCOMPARE(outcome.errorCode, code);
    QCOMPARE(got, result);
}

void tst_Ludran3Controller::feedbackNeedsSixChannels()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    Ludran3ControllerNoAck noAck;
    noAck.setTimeoutScale(kLoadedHostScale);
    MetFdResults fd;
    // One channel short of the six needed, like tdResults(5).
    fd.chanInst.resize(5);

    // All three calls run before the first comparison; the byte count after the loop therefore
    // covers them all.
    for (const ErrorCodeString& result :
         {unit.WfgMetTdData(tdResults(5)), unit.WfgMetFdData(fd), noAck.WfgMetTdData(tdResults(5))}) {
        QCOMPARE(result.errorCode, int(ERR_BAD_DATA));
        QCOMPARE(result.errorString, QStringLiteral("Invalid param"));
    }
    // The check happens in the client: not one byte reached the bus, so the error cannot be an
    // answer from the unit.
    QCOMPARE(rig.boards.bus().bytesCarried(), 0);
}

// Six RMS values as single-precision floats, to the address that never answers.
void tst_Ludran3Controller::feedbackFloatsWithoutAck()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    Ludran3ControllerNoAck noAck;
    noAck.setTimeoutScale(kLoadedHostScale);
    // Seven channels are accepted, but only the first six are sent, as the expected frame shows.
    QCOMPARE(noAck.WfgMetTdData(tdResults(7)).errorCode, 0);
    // The call does not wait for an answer, so it can return before the simulated board has taken
    // in the request; hence the retrying comparison.
    QTRY_COMPARE(rig.boards.noAckBoard()->requests().size(), 1);

    QString error;
    // Address 254, command 107 and a body of 6 * 4 = 24 bytes, each float low byte first.
    const QList<QByteArray> expected = pythonImages(R"PY(
print(frame(254, 107, 0, struct.pack('<6f', *[120.0 + i + 0.1 for i in range(6)])).hex())
)PY", &error);
    QVERIFY2(expected.size() == 1, qPrintable(error));
    QCOMPARE(rig.boards.noAckBoard()->received().toHex(), expected.first().toHex());
    // The unit's ordinary board must stay without requests: the frame belongs to the other address
    // alone.
    QCOMPARE(rig.boards.unitBoard()->requests().size(), 0);
}

// Nothing answers at 254: the station cannot tell a unit that is not there.
void tst_Ludran3Controller::feedbackToAbsentUnitSucceeds()
{
    SimPazzikBoards::Layout layout;
    // Leaves the unit off the bus, so the requests below have no receiver.
    layout.generatorUnit = false;
    PazzikBusRig rig(layout);
    QVERIFY(rig.started);
    Ludran3ControllerNoAck noAck;
    MetFdResults fd;
    fd.chanInst.resize(6);
    // A result of 0 from this client only says that the request was sent, not that it arrived.
    QCOMPARE(noAck.WfgMetFdData(fd).errorCode, 0);
    QCOMPARE(noAck.WfgMetTdData(tdResults(6)).errorCode, 0);
}

// Three line times of 3 bytes are 0 ms at 115200 baud: the unit's turnaround
// comes on top, or the echo could never be answered in time.
void tst_Ludran3Controller::echoAllowsTurnaround_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("timeout");
    // 3 bytes at ten bits each take 30 / 115200 s, about 0.26 ms, which rounds down to 0; only the
    // 30 ms allowance is left.
    QTest::newRow("3 bytes") << 3 << 30;
    // 10000 bits take 86.8 ms, cut to 86 before the tripling: 3 * 86 + 30 = 288 ms.
    QTest::newRow("1000 bytes") << 1000 << 3 * 86 + 30;
    // The largest body a frame holds: 355.5 ms is cut to 355, giving 1095 ms.
    QTest::newRow("4096 bytes") << 4096 << 3 * 355 + 30;
}

void tst_Ludran3Controller::echoAllowsTurnaround()
{
    QFETCH(int, size);
    QFETCH(int, timeout);
    PazzikBusRig rig;
    QVERIFY(rig.started);
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    // echoTimeout() gives the unscaled figure: the scale of 10 is already set here, yet the
    // expected value does not include it.
    QCOMPARE(unit.echoTimeout(size), timeout);
    QCOMPARE(unit.echo(countingBytes(size)).errorCode, 0);
}

void tst_Ludran3Controller::echoMismatch()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    // The reply has the right length and differs only in its last byte, so a comparison of lengths
    // alone would not notice.
    rig.boards.unitModel()->script(LUDRAN3_ECHO, SimMcAnswer::withReply("abd"));
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    const ErrorCodeString result = unit.echo("abc");
    QCOMPARE(result.errorCode, int(ERR_BPP_INVALID_RESPONSE));
    QCOMPARE(result.errorString, QStringLiteral("Echoo failed"));
}

// A reply that does not parse is not the unit's record: taken as the
// defaults, it would replace a good configuration, status or calibration
// with nothing. An object replaces the record whole.
void tst_Ludran3Controller::jsonRecordReplies_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("value");
    // These replies carry no terminating NUL and are still accepted, unlike those of the JSON
    // tunnel.
    QTest::newRow("fixed config") << int(LUDRAN3_GET_FIXED_CONFIG) << QByteArray(R"({"mainBoardLinuxRev":"2.1.0r"})")
                                  << 0 << "2.1.0r";
    // The text breaks off inside a string, as a truncated reply would, and must not be applied in
    // part.
    QTest::newRow("fixed config, cut short") << int(LUDRAN3_GET_FIXED_CONFIG)
                                             << QByteArray(R"({"mainBoardLinuxRev":"2.1)") << int(ERR_BPP_INVALID_RESPONSE)
                                             << "kept";
    QTest::newRow("status") << int(LUDRAN3_GET_SYSTEM_STATUS) << QByteArray(R"({"activeWfgSetupName":"FL"})") << 0
                            << "FL";
    // Valid JSON, but not an object, so it is refused like text that does not parse.
    QTest::newRow("status, an array") << int(LUDRAN3_GET_SYSTEM_STATUS) << QByteArray("[1]")
                                      << int(ERR_BPP_INVALID_RESPONSE) << "kept";
    QTest::newRow("calibration") << int(LUDRAN3_WFG_GET_CALIBRATION) << QByteArray(R"({"board":"new"})") << 0 << "new";
    QTest::newRow("calibration, empty") << int(LUDRAN3_WFG_GET_CALIBRATION) << QByteArray()
                                        << int(ERR_BPP_INVALID_RESPONSE) << "kept";
    // An empty object is a valid record: "kept" gives way to the default, an empty string. The row
    // above, with no bytes at all, must leave it in place.
    QTest::newRow("calibration, empty object") << int(LUDRAN3_WFG_GET_CALIBRATION) << QByteArray("{}") << 0 << "";
}

void tst_Ludran3Controller::jsonRecordReplies()
{
    QFETCH(int, command);
    QFETCH(QByteArray, answer);
    QFETCH(int, code);
    QFETCH(QString, value);
    PazzikBusRig rig;
    QVERIFY(rig.started);
    rig.boards.unitModel()->script(quint8(command), SimMcAnswer::withReply(answer));
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    const QString kept = QStringLiteral("kept");

    ErrorCodeString result;
    QString got;
    if (command == LUDRAN3_GET_FIXED_CONFIG) {
        PazzikFixedConfig config;
        // Marks the record before the call; the rows that fail expect to read this value back.
        config.mainBoardLinuxRev = kept;
        result = unit.getFixedConfig(config);
        got = config.mainBoardLinuxRev;
    } else if (command == LUDRAN3_GET_SYSTEM_STATUS) {
        PazzikStatus status;
        status.activeWfgSetupName = kept;
        result = unit.getSystemStatus(status);
        got = status.activeWfgSetupName;
    } else {
        WfgCalibration_1_0_0 calibration;
        calibration.board = kept;
        result = unit.WfgGetCalibration(calibration);
        got = calibration.board;
    }
    QCOMPARE(result.errorCode, code);
    QCOMPARE(got, value);
}

// The frame holds 4096 bytes: a longer body is refused whole, never sent cut
// to its low 16 bits.
void tst_Ludran3Controller::oversizedBodiesRefusedUnsent()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    WfgCalibration_1_0_0 calibration;
    // 64 channels make the calibration's JSON longer than a frame holds, even with default values.
    calibration.chan.resize(64);
    QByteArray hash("kept");

    // 4000 bytes of file data would fit a frame by themselves, but the body built from them does
    // not. In 65536 + 3 the low 16 bits are 3, so a cut length would pass for a harmless
    // three-byte body; both the hash request and the echo try this.
    const QList<ErrorCodeString> results{unit.WfgSaveWaveformFile(QStringLiteral("w.bin"), QByteArray(4000, 'w')),
                                         unit.WfgSetCalibration(calibration, true),
                                         unit.WfgGetWaveformFileHash(QString(65536 + 3, QLatin1Char('n')), hash),
                                         unit.echo(QByteArray(65536 + 3, 'e'))};
    for (const ErrorCodeString& result : results)
        QCOMPARE(result.errorCode, int(ERR_BPP_MAX_PACKET_SIZE));
    QCOMPARE(rig.boards.bus().bytesCarried(), 0);
    // A refused request must leave the caller's output as it was.
    QCOMPARE(hash, QByteArray("kept"));
}

// The power-on and calibration bodies at their largest: six calibrated
// channels and a sinusoidal setup, every number at full precision, fit one
// frame; a setup with all 51 harmonics on six channels does not, and is
// refused before anything is sent.
void tst_Ludran3Controller::largestBodiesMeasured()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    WfgCalibration_1_0_0 calibration;
    calibration.board = calibration.model = calibration.serial = QString(40, QLatin1Char('B'));
    calibration.calDateTime = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 6; ++i) {
        WfgCalibration_1_0_0::WfgChanCalibration chan;
        chan.type = WfgCalibration_1_0_0::WfgChanCalibration::WfgParallelCurrentChannel;
        // A sign, 17 significant digits and a three-digit exponent make this about as long as a
        // double gets in JSON text, which is what the size measurement needs.
        chan.engUnits = -1.2345678901234567e-300;
        chan.phaseCorrection = -179.12345678901234;
        // Eleven characters, the longest a 32-bit integer takes in decimal.
        chan.priCurrentChan = -2147483647;
        calibration.chan.append(chan);
    }
    QCOMPARE(unit.WfgSetCalibration(calibration, true).errorCode, 0);
    const int calibrationBody = requestBody(rig.boards.unitBoard(), 0).size();
    // The second argument of WfgSetCalibration() travels inside the JSON body, as saveToFile.
    QCOMPARE(QJsonDocument::fromJson(requestBody(rig.boards.unitBoard(), 0)).object().value(QStringLiteral("saveToFile")),
             QJsonValue(true));

    WfgSetup setup;
    // Collects pointers to the setup's fields, so that each gets the same long number and none
    // shortens the body.
    for (double* value : {&setup.rmsVa, &setup.phaseVb, &setup.rmsVb, &setup.rmsVc, &setup.phaseVc, &setup.rmsIa,
                          &setup.phaseIa, &setup.rmsIb, &setup.phaseIb, &setup.rmsIc, &setup.phaseIc})
        *value = -1.2345678901234567e-300;
    QCOMPARE(unit.WfgPowerOn(setup, AmpXfrmState(true, 1, 1, 1), true, true, true, true).errorCode, 0);
    // Index 1, because the calibration was request 0 on the same board.
    const QByteArray powerOn = requestBody(rig.boards.unitBoard(), 1);
    const QJsonObject amp =
        QJsonDocument::fromJson(powerOn).object().value(QStringLiteral("ampXfrmState")).toObject();
    // QJsonObject returns its keys sorted, so the list is in alphabetical order and also fails if
    // a further key appears.
    QCOMPARE(amp.keys(), QStringList({"enabled", "spVA", "spVB", "spVC"}));

    // Starts from the sinusoidal setup, so the harmonics come on top of fields that are already at
    // their longest.
    WfgSetup harmonics = setup;
    for (SynthWaveform* waveform : {&harmonics.waveformVa, &harmonics.waveformVb, &harmonics.waveformVc,
                                    &harmonics.waveformIa, &harmonics.waveformIb, &harmonics.waveformIc}) {
        waveform->waveformDataType = SynthWaveform::Harmonic;
        // Orders 0 to 50 on six channels make 306 complex values, two long numbers each.
        for (int order = 0; order < 51; ++order)
            waveform->harm[order] = Complex(-1.2345678901234567e-300, -179.12345678901234);
    }
    // Two requests have already crossed the bus, so the refusal is checked against this reading
    // rather than against 0.
    const qint64 carried = rig.boards.bus().bytesCarried();
    QCOMPARE(unit.WfgPowerOn(harmonics, AmpXfrmState(), false, false, false, false).errorCode,
             int(ERR_BPP_MAX_PACKET_SIZE));
    QCOMPARE(rig.boards.bus().bytesCarried(), carried);

    // Only the setup is measured here, without the other parts of a power-on body; the figure goes
    // to the log and no check depends on it.
    const int harmonicSetup = QJsonDocument(harmonics.toJsonObj()).toJson(QJsonDocument::Compact).size();
    qInfo("bodies: calibration %d, sinusoidal power on %d, harmonic setup alone %d bytes", calibrationBody,
          int(powerOn.size()), harmonicSetup);
    // Succeeding above already shows that both bodies went out; these limits tie the measured
    // sizes to the 4096 bytes of a frame.
    QVERIFY(calibrationBody < 4096);
    QVERIFY(powerOn.size() < 4096);
}

void tst_Ludran3Controller::powerOffForceFlag()
{
    PazzikBusRig rig;
    QVERIFY(rig.started);
    Ludran3Controller unit;
    unit.setTimeoutScale(kLoadedHostScale);
    QCOMPARE(unit.WfgPowerOff(true).errorCode, 0);
    QCOMPARE(unit.WfgPowerOff(false).errorCode, 0);
    // The force flag travels as the second command byte, 1 or 0, and the body stays empty.
    QCOMPARE(requestList(rig.boards.unitBoard()), QStringLiteral("102/1:0 102/0:0"));
}

ORVANE_TEST_GUILESS_MAIN(tst_Ludran3Controller)
#include "tst_Ludran3Controller.moc"
