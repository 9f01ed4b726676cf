#include "workers/Ludran3SerialServer.h"

#include "drivers/deviceDrivers/Ludran3SerialCommands.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/drivers/serial/BppFrameReader.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimPty.h"
#include "helpers/KeccakOracle.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cstring>
#include <memory>

namespace {
// Answers the server's generator requests from a thread of its own, as the
// unit's engine does.
class ScriptedEngine : public ThreadedWorker
{
    Q_OBJECT
public:
    ScriptedEngine() : ThreadedWorker(QStringLiteral("Scripted engine")) {}
    ErrorCodeString answer;
    bool lastForce = false;
    qint32 lastCyclesPeriod = -1;
    qint32 lastCyclesBrownout = -1;
public slots:
    void powerOff(bool force, const eLambda& retLambda)
    {
        lastForce = force;
        callReturnLambda(answer, retLambda);
    }
    void brownout(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda)
    {
        lastCyclesPeriod = cyclesPeriod;
        lastCyclesBrownout = cyclesBrownout;
        callReturnLambda(answer, retLambda);
    }
protected:
    void _initialize() override {}
};

// The server on the far end of a pty under a scratch root, on a virtual
// clock; the test is the station.
struct ServerRig
{
    ServerRig()
    {
        PlatformFactory::set(platform);
        server = std::make_unique<Ludran3SerialServer>(clock, 1);
        ready = line.isOpen() && server->startWorker(true).errorCode == 0;
    }
    ~ServerRig()
    {
        ThreadedWorker::destroyAndWait(server.release());
        PlatformFactory::set(nullptr);
    }

    // Sends one frame and collects the frames that come back within waitMs.
    QVector<BppFrame> exchange(const QByteArray& frame, int expectedFrames, int waitMs = 3000)
    {
        line.write(frame.constData(), frame.size());
        QVector<BppFrame> frames;
        BppFrameReader reader;
        QByteArray pending;
        QElapsedTimer timer;
        timer.start();
        while (frames.size() < expectedFrames && timer.elapsed() < waitMs) {
            pending += line.read();
            while (!pending.isEmpty()) {
                const int used = reader.push(pending.constData(), pending.size());
                pending.remove(0, used);
                if (reader.stage() == BppFrameReader::Complete) {
                    frames.append(reader.frame());
                    reader = BppFrameReader();
                } else if (used == 0) {
                    break;
                }
            }
            QTest::qWait(2);
        }
        if (expectedFrames == 0)
            QTest::qWait(100);
        pending += line.read();
        return frames;
    }
    QVector<BppFrame> ask(quint8 cmd0, quint8 cmd1, const QByteArray& body, int expectedFrames,
                          quint8 address = LUDRAN3_ADDRESS)
    {
        return exchange(BppFrame::encode(address, cmd0, cmd1, body), expectedFrames);
    }

    ScratchRoot root;
    SimPty line{QStringLiteral("/dev/ttymxc0")};
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<Ludran3SerialServer> server;
    bool ready = false;
};

qint32 codeOf(const BppFrame& ack)
{
    qint32 code = -1;
    if (ack.body.size() >= 4)
        std::memcpy(&code, ack.body.constData(), 4);
    return code;
}

QString textOf(const BppFrame& ack)
{
    return QString::fromUtf8(ack.body.mid(4));
}

QByteArray crcBody(const QByteArray& data)
{
    const quint16 crc = CRC16(data.constData(), quint32(data.size()));
    return QByteArray(1, char(crc & 0xFF)) + char(crc >> 8);
}
}

Q_DECLARE_METATYPE(BppFrame)

// A station's commands to its generator unit, answered over the serial line.
class tst_Ludran3SerialServer : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void unansweredAddress();
    void upload();
    void uploadRefusals_data();
    void uploadRefusals();
    void waveformHash();
    void shellCommand();
    void deferredAnswer();
    void jsonBodies_data();
    void jsonBodies();
    void jsonTunnel();
};

// Data answers come as an acknowledgement then a frame from 170; errors
// as one acknowledgement with the code and text.
void tst_Ludran3SerialServer::answers_data()
{
    QTest::addColumn<int>("cmd0");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("2: name") << 2 << QByteArray() << 0 << "" << QByteArray("Pazzik");
    QTest::newRow("3: version") << 3 << QByteArray() << 0 << "" << QByteArray::fromHex("03010872");
    QTest::newRow("185: old version") << 185 << QByteArray() << 0 << ""
                                      << QByteArray::fromHex("030000000100000008000000");
    QTest::newRow("0: echo") << 0 << QByteArray("abc") << 0 << "" << QByteArray("abc");
    QTest::newRow("1: check") << 1 << QByteArray() << 0 << "" << QByteArray();
    QTest::newRow("181: old check") << 181 << QByteArray() << 0 << "" << QByteArray();
    QTest::newRow("50: unknown") << 50 << QByteArray() << int(ERR_BPP_UNKNOWN_CMD) << "Unknown BPP command"
                                 << QByteArray();
    QTest::newRow("1 with a body") << 1 << QByteArray("x") << int(ERR_BPP_EXPECTED_LENGTH) << "Invalid packet length"
                                   << QByteArray();
    QTest::newRow("6 with 7 bytes") << 6 << QByteArray(7, '\1') << int(ERR_BPP_EXPECTED_LENGTH)
                                    << "Invalid packet length" << QByteArray();
    QTest::newRow("6 with 9 bytes") << 6 << QByteArray(9, '\1') << int(ERR_BPP_EXPECTED_LENGTH)
                                    << "Invalid packet length" << QByteArray();
    QTest::newRow("107 with 23 bytes") << 107 << QByteArray(23, '\0') << int(ERR_BPP_EXPECTED_LENGTH)
                                       << "Invalid packet length" << QByteArray();
    QTest::newRow("4 without a JSON server") << 4 << QByteArray("{}") << int(ERR_INTERNAL)
                                             << "Failed to connect to json server" << QByteArray();
    // An echo whose answer cannot fit one frame is refused, not left unanswered.
    QTest::newRow("echo of 4096 bytes") << 0 << QByteArray(4096, 'e') << 0 << "" << QByteArray(4096, 'e');
}

void tst_Ludran3SerialServer::answers()
{
    QFETCH(int, cmd0);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QByteArray, data);
    ServerRig rig;
    QVERIFY(rig.ready);
    const bool withData = code == 0 && cmd0 != 1 && cmd0 != 181;
    const QVector<BppFrame> frames = rig.ask(quint8(cmd0), 0, body, withData ? 2 : 1);
    QCOMPARE(frames.size(), withData ? 2 : 1);
    QCOMPARE(frames.at(0).address, quint8(LUDRAN3_ADDRESS));
    QCOMPARE(frames.at(0).cmd0, quint8(cmd0));
    QCOMPARE(codeOf(frames.at(0)), code);
    QCOMPARE(textOf(frames.at(0)), text);
    if (withData)
        QCOMPARE(frames.at(1).body, data);
}

// Commands to 254 are carried out and never answered; the line stays usable.
void tst_Ludran3SerialServer::unansweredAddress()
{
    ServerRig rig;
    QVERIFY(rig.ready);
    QSignalSpy feedback(rig.server.get(), &Ludran3SerialServer::wfgNewMetTdDataReq);
    QByteArray floats(24, '\0');
    const float rms = 120.5f;
    std::memcpy(floats.data() + 12, &rms, sizeof rms);
    QCOMPARE(rig.ask(LUDRAN3_WFG_MET_TD_DATA, 0, floats, 0, LUDRAN3_NO_ACK_ADDRESS).size(), 0);
    QCOMPARE(rig.ask(LUDRAN3_GET_SW_NAME, 0, QByteArray(), 0, LUDRAN3_NO_ACK_ADDRESS).size(), 0);
    QTRY_COMPARE(feedback.count(), 1);
    const auto results = feedback.first().at(0).value<MetTdResults>();
    QCOMPARE(results.chanInst.size(), 6);
    QCOMPARE(results.chanSum.size(), 6);
    QCOMPARE(results.chanInst.at(3).acRms, 120.5);
    QCOMPARE(rig.ask(LUDRAN3_COM_CHECK, 0, QByteArray(), 1).size(), 1);
}

// An upload is written to the root, byte for byte, only with a matching CRC;
// a wrong CRC leaves it open for a corrected end.
void tst_Ludran3SerialServer::upload()
{
    ServerRig rig;
    QVERIFY(rig.ready);
    QByteArray data;
    for (int i = 0; i < 3000; ++i)
        data += char(i * 7);
    rig.root.writeFile("/home/root/update.bin", "old");
    QCOMPARE(codeOf(rig.ask(LUDRAN3_FILE_UPLOAD_START, 0, "/home/root/update.bin", 1).value(0)), 0);
    QCOMPARE(codeOf(rig.ask(LUDRAN3_FILE_UPLOAD_DATA, 0, data.left(1024), 1).value(0)), 0);
    QCOMPARE(codeOf(rig.ask(LUDRAN3_FILE_UPLOAD_DATA, 0, data.mid(1024), 1).value(0)), 0);
    const BppFrame wrong = rig.ask(LUDRAN3_FILE_UPLOAD_END, 0, QByteArray(2, '\0'), 1).value(0);
    QCOMPARE(codeOf(wrong), int(ERR_BAD_DATA));
    QCOMPARE(textOf(wrong), QStringLiteral("CRC16 does not match comuted CRC16"));
    QCOMPARE(rig.root.readFile("/home/root/update.bin"), QByteArray("old"));
    QCOMPARE(codeOf(rig.ask(LUDRAN3_FILE_UPLOAD_END, 0, crcBody(data), 1).value(0)), 0);
    QCOMPARE(rig.root.readFile("/home/root/update.bin"), data);
    // Done: the next end has no upload.
    QCOMPARE(codeOf(rig.ask(LUDRAN3_FILE_UPLOAD_END, 0, crcBody(data), 1).value(0)), int(ERR_WRONG_STATE));

    // An empty upload with CRC 0xFFFF is an empty file.
    QCOMPARE(codeOf(rig.ask(LUDRAN3_FILE_UPLOAD_START, 0, "/home/root/empty.txt", 1).value(0)), 0);
    QCOMPARE(codeOf(rig.ask(LUDRAN3_FILE_UPLOAD_END, 0, QByteArray::fromHex("ffff"), 1).value(0)), 0);
    QVERIFY(rig.root.exists("/home/root/empty.txt"));
    QCOMPARE(rig.root.readFile("/home/root/empty.txt"), QByteArray());
}

void tst_Ludran3SerialServer::uploadRefusals_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<qint64>("lateMs");
    QTest::addColumn<int>("startCode");
    QTest::addColumn<int>("dataCode");
    QTest::newRow("data 15000 ms on") << QByteArray("/home/root/a.bin") << qint64(15000) << 0 << 0;
    QTest::newRow("data 15001 ms late") << QByteArray("/home/root/a.bin") << qint64(15001) << 0
                                        << int(ERR_WRONG_STATE);
    QTest::newRow("blank name") << QByteArray() << qint64(0) << int(ERR_BAD_DATA) << int(ERR_WRONG_STATE);
    QTest::newRow("out of the root") << QByteArray("/home/root/../../../etc/passwd") << qint64(0) << int(ERR_BAD_DATA)
                                     << int(ERR_WRONG_STATE);
    // The name is judged on its bytes, not on the text before its first NUL.
    QTest::newRow("NUL first") << QByteArray("\0", 1) << qint64(0) << int(ERR_BAD_DATA) << int(ERR_WRONG_STATE);
    QTest::newRow("NUL inside") << QByteArray("/home/root/a.bin\0rest", 21) << qint64(0) << int(ERR_BAD_DATA)
                                << int(ERR_WRONG_STATE);
}

void tst_Ludran3SerialServer::uploadRefusals()
{
    QFETCH(QByteArray, path);
    QFETCH(qint64, lateMs);
    QFETCH(int, startCode);
    QFETCH(int, dataCode);
    ServerRig rig;
    QVERIFY(rig.ready);
    QCOMPARE(codeOf(rig.ask(LUDRAN3_FILE_UPLOAD_START, 0, path, 1).value(0)), startCode);
    rig.clock->advance(lateMs);
    const BppFrame data = rig.ask(LUDRAN3_FILE_UPLOAD_DATA, 0, "abc", 1).value(0);
    QCOMPARE(codeOf(data), dataCode);
    if (dataCode == ERR_WRONG_STATE)
        QCOMPARE(textOf(data), QStringLiteral("Use the upload file start command first"));
}

// Command 106 is Keccak-256 (PyCryptodome's), which SHA3-256 is not.
void tst_Ludran3SerialServer::waveformHash()
{
    KeccakOracle& oracle = KeccakOracle::instance();
    if (!oracle.available())
        QSKIP(qPrintable(oracle.skipReason()));
    ServerRig rig;
    QVERIFY(rig.ready);
    const QString text = QStringLiteral("0,1.0\n128,0.5\n");
    rig.root.writeFile(Ludran3SerialServer::specialWavesFolder + "dip.wave", text.toUtf8());
    const QVector<BppFrame> frames = rig.ask(LUDRAN3_WFG_GET_WAVEFORM_FILE_HASH, 0, "dip.wave", 2);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(QString::fromLatin1(frames.at(1).body.toHex()), oracle.digest(text));
    QVERIFY(frames.at(1).body != QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::RealSha3_256));

    const BppFrame missing = rig.ask(LUDRAN3_WFG_GET_WAVEFORM_FILE_HASH, 0, "none.wave", 1).value(0);
    QCOMPARE(codeOf(missing), int(ERR_FILE_NOT_FOUND));
    QCOMPARE(textOf(missing), QStringLiteral("No such waveform file"));
    rig.root.writeFile("/home/root/Pazzik/secret.txt", "x");
    QCOMPARE(codeOf(rig.ask(LUDRAN3_WFG_GET_WAVEFORM_FILE_HASH, 0, "../secret.txt", 1).value(0)),
             int(ERR_FILE_NOT_FOUND));
}

// Shell commands go through the command runner: a simulated unit records
// them and runs nothing.
void tst_Ludran3SerialServer::shellCommand()
{
    ServerRig rig;
    QVERIFY(rig.ready);
    rig.platform->simRunner().script(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("uname -r")},
                                     CommandResult{3, QByteArray("5.4.0\n")});
    const QVector<BppFrame> withOutput = rig.ask(LUDRAN3_RUN_LINUX_COMMAND, 1, "uname -r", 2);
    QCOMPARE(withOutput.size(), 2);
    QCOMPARE(withOutput.at(1).body, QByteArray::fromHex("03000000") + "5.4.0\n");
    const QVector<BppFrame> statusOnly = rig.ask(LUDRAN3_RUN_LINUX_COMMAND, 0, "uname -r", 2);
    QCOMPARE(statusOnly.value(1).body, QByteArray::fromHex("03000000"));
    const auto calls = rig.platform->simRunner().calls();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.first().arguments, QStringList({QStringLiteral("-c"), QStringLiteral("uname -r")}));

    // An output the frame cannot carry is an error, not silence.
    rig.platform->simRunner().script(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("dmesg")},
                                     CommandResult{0, QByteArray(5000, 'd')});
    const BppFrame tooLong = rig.ask(LUDRAN3_RUN_LINUX_COMMAND, 1, "dmesg", 1).value(0);
    QCOMPARE(codeOf(tooLong), int(ERR_BPP_MAX_PACKET_SIZE));
    QCOMPARE(calls.at(1).program, QStringLiteral("sh"));
}

// A generator request is answered when the engine answers, with its result.
void tst_Ludran3SerialServer::deferredAnswer()
{
    ServerRig rig;
    QVERIFY(rig.ready);
    auto* engine = new ScriptedEngine;
    engine->answer = ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    QObject::connect(rig.server.get(), &Ludran3SerialServer::wfgPowerOffReq, engine, &ScriptedEngine::powerOff);
    QVERIFY(engine->startWorker(true).errorCode == 0);
    const BppFrame ack = rig.ask(LUDRAN3_WFG_POWER_OFF, 1, QByteArray(), 1).value(0);
    QCOMPARE(codeOf(ack), int(ERR_BUSY));
    QCOMPARE(textOf(ack), QStringLiteral("Device is busy"));
    QCOMPARE(ack.cmd0, quint8(LUDRAN3_WFG_POWER_OFF));
    QCOMPARE(engine->lastForce, true);
    ThreadedWorker::destroyAndWait(engine);
}

// A body the unit cannot read is an empty object: the request goes on with
// its defaults and is answered as the engine answers it. A key given twice is
// such a body, at any depth; everything Qt reads is read as before.
void tst_Ludran3SerialServer::jsonBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("cyclesPeriod");
    QTest::addColumn<int>("cyclesBrownout");
    const auto nested = [](int depth) {
        return "{\"cyclesPeriod\":5,\"x\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + "}";
    };
    // The costliest document a frame carries: chains of arrays as deep as
    // Qt reads, one container and one value every two bytes.
    const QByteArray chain = QByteArray(1000, '[') + '0' + QByteArray(1000, ']');
    const QByteArray costliest = "{\"cyclesPeriod\":5,\"x\":[" + chain + ',' + chain + "]}";
    QTest::newRow("read") << QByteArray(R"({"cyclesPeriod":5,"cyclesBrownout":2})") << 5 << 2;
    QTest::newRow("not JSON") << QByteArray(R"({"cyclesPeriod":5,)") << 0 << 0;
    QTest::newRow("key given twice") << QByteArray(R"({"cyclesPeriod":5,"cyclesPeriod":7})") << 0 << 0;
    QTest::newRow("array key given twice inside")
        << QByteArray(R"({"cyclesPeriod":5,"cyclesBrownout":2,"":[{}],"":[]})") << 0 << 0;
    QTest::newRow("key given twice deeper") << QByteArray(R"({"cyclesPeriod":5,"x":[{"a":1,"a":{}}]})") << 0 << 0;
    QTest::newRow("same key in two objects") << QByteArray(R"({"cyclesPeriod":5,"x":[{"a":1},{"a":2}]})") << 5 << 0;
    QTest::newRow("as deep as Qt reads") << nested(1024) << 5 << 0;
    QTest::newRow("deeper than Qt reads") << nested(1025) << 0 << 0;
    QTest::newRow("costliest body a frame carries") << costliest << 5 << 0;
}

void tst_Ludran3SerialServer::jsonBodies()
{
    QFETCH(QByteArray, body);
    QFETCH(int, cyclesPeriod);
    QFETCH(int, cyclesBrownout);
    QVERIFY(body.size() <= BppFrame::maxBodyLength);
    ServerRig rig;
    QVERIFY(rig.ready);
    auto* engine = new ScriptedEngine;
    QObject::connect(rig.server.get(), &Ludran3SerialServer::wfgBrownoutReq, engine, &ScriptedEngine::brownout);
    QVERIFY(engine->startWorker(true).errorCode == 0);
    const QVector<BppFrame> frames = rig.ask(LUDRAN3_WFG_BROWN_OUT, 0, body, 1);
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).cmd0, quint8(LUDRAN3_WFG_BROWN_OUT));
    QCOMPARE(codeOf(frames.at(0)), 0);
    QCOMPARE(engine->lastCyclesPeriod, cyclesPeriod);
    QCOMPARE(engine->lastCyclesBrownout, cyclesBrownout);
    ThreadedWorker::destroyAndWait(engine);
}

// The tunnel passes text to the unit's JSON server and its reply back as a
// frame of its own.
void tst_Ludran3SerialServer::jsonTunnel()
{
    QTcpServer json;
    QVERIFY(json.listen(QHostAddress::LocalHost));
    PlatformFactory::set(std::make_shared<SimPlatformFactory>());
    ScratchRoot root;
    SimPty line(QStringLiteral("/dev/ttymxc0"));
    auto server = std::make_unique<Ludran3SerialServer>(std::make_shared<SimClock>(), json.serverPort());
    QVERIFY(server->startWorker(true).errorCode == 0);
    const QByteArray request = BppFrame::encode(LUDRAN3_ADDRESS, LUDRAN3_PROCESS_JSON_MSG, 0, QByteArray("{\"a\":1}", 8));
    line.write(request.constData(), request.size());
    QVERIFY(json.waitForNewConnection(3000));
    QTcpSocket* peer = json.nextPendingConnection();
    QTRY_COMPARE(peer->bytesAvailable() > 0 || peer->waitForReadyRead(10), true);
    QCOMPARE(peer->readAll(), QByteArray("{\"a\":1}", 8));
    peer->write(QByteArray("{\"ok\":true}", 12));
    peer->flush();
    QByteArray received;
    QTRY_VERIFY((received += line.read()).contains("{\"ok\":true}"));
    ThreadedWorker::destroyAndWait(server.release());
    PlatformFactory::set(nullptr);
}

ORVANE_TEST_GUILESS_MAIN(tst_Ludran3SerialServer)
#include "tst_Ludran3SerialServer.moc"
