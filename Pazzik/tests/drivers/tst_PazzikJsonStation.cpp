#include "helpers/PazzikBenchRig.h"
#include "helpers/TestRegistry.h"

#include "Projects/Pazzik/JsonPazzik.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "sim/SimLudran3Commands.h"
#include "sim/SimPazzikBoards.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Sim/SimMcAnswer.h"
#include "Sim/SimMcBoard.h"

#include <QJsonDocument>
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QTest>
#include <QVector>

#include <memory>

// A station's bus commands over its JSON port, from the library's remote
// client: the core with its bus worker on the simulated bench, its
// generator unit modelled on the bus.
class tst_PazzikJsonStation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unitRunsTheCommand();
    void rawPacketCarriesItsResponse_data();
    void rawPacketCarriesItsResponse();

private:
    std::unique_ptr<PazzikBenchRig> rig;
    std::unique_ptr<JsonPazzik> client;
};

namespace {
constexpr quint8 unitAddress = 170;

SimPazzikScenario station()
{
    SimPazzikScenario scenario;
    scenario.model = QStringLiteral("Ludran4");
    return scenario;
}

QVector<BppFrame> requestsOf(SimMcBoard* board, quint8 cmd0)
{
    QVector<BppFrame> found;
    for (const BppFrame& frame : board->requests())
        if (frame.cmd0 == cmd0)
            found << frame;
    return found;
}
} // namespace

void tst_PazzikJsonStation::initTestCase()
{
    rig = std::make_unique<PazzikBenchRig>(station());
    QVERIFY(rig->start());
    quint16 port = 0;
    QMetaObject::invokeMethod(
        rig->core, [&port, core = rig->core] { port = core->jsonServerPort(); }, Qt::BlockingQueuedConnection);
    QVERIFY(port != 0);
    client = std::make_unique<JsonPazzik>(QStringLiteral("127.0.0.1"));
    client->setServerPort(port);
    QVERIFY(client->connectToHostWithSyncTimeout(10000));
    QCOMPARE(client->handshake().toString(), ErrorCodeString().toString());
    QCOMPARE(client->requestElevatedAccess().toString(), ErrorCodeString().toString());
    // The station has found its unit once the unit's revision is known.
    PazzikFixedConfig fixed;
    QTRY_VERIFY_WITH_TIMEOUT(client->getFixedConfig(fixed).errorCode == ERR_NONE
                                 && !fixed.ludran3BoardFpgaName.isEmpty(),
                             30000);
}

void tst_PazzikJsonStation::cleanupTestCase()
{
    client.reset();
    rig.reset();
}

// The unit's status and output come back through the station to the client;
// the wire names the output "retString", as every peer reads it.
void tst_PazzikJsonStation::unitRunsTheCommand()
{
    SimPazzikBoards* boards = rig->unit->boards();
    boards->unitModel()->script(LUDRAN3_RUN_LINUX_COMMAND,
                                SimMcAnswer::withReply(QByteArray::fromHex("00010000") + "5.10.72-simulated\n"
                                                       + QByteArray(1, '\0') + "after the NUL"));
    boards->unitBoard()->clearTraffic();

    ErrorCodeString error(-1, QStringLiteral("no answer"));
    qint32 status = -1;
    QString output;
    client->asyncRunLudran3LinuxCommand(QStringLiteral("uname -r"), 5000, [&](ErrorCodeString e, qint32 s, QString o) {
        error = e;
        status = s;
        output = o;
    });
    QTRY_VERIFY_WITH_TIMEOUT(error.errorCode != -1, 10000);
    QCOMPARE(error.toString(), ErrorCodeString().toString());
    QCOMPARE(status, 256);
    QCOMPARE(output, QStringLiteral("5.10.72-simulated\n"));
    const QVector<BppFrame> asked = requestsOf(boards->unitBoard(), LUDRAN3_RUN_LINUX_COMMAND);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().body, QByteArray("uname -r"));
    QCOMPARE(int(asked.first().cmd1), 1);

    QJsonObject reply;
    const QJsonObject request{{"command", "elevatedCommand"}, {"type", "runLudran3LunuxCommand"},
                              {"linuxCommand", "uname -r"}, {"timeout", 3000}};
    QCOMPARE(client->blockingSendRecievePacket(request, &reply, 10000).errorCode, 0);
    QCOMPARE(reply.value("retVal").toInt(), 256);
    QCOMPARE(reply.value("retString").toString(), QStringLiteral("5.10.72-simulated\n"));
    boards->unitModel()->clearScript();
}

// A raw packet's answer body travels under "response" whether the exchange
// succeeded or not.
void tst_PazzikJsonStation::rawPacketCarriesItsResponse_data()
{
    QTest::addColumn<int>("expectedLength");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("response");
    QTest::newRow("echoed") << 3 << 0 << "YWJj";
    QTest::newRow("any length") << -1 << 0 << "YWJj";
    QTest::newRow("wrong length") << 5 << int(ERR_BPP_EXPECTED_LENGTH) << "";
}

void tst_PazzikJsonStation::rawPacketCarriesItsResponse()
{
    QFETCH(int, expectedLength);
    QFETCH(int, code);
    QFETCH(QString, response);
    const QJsonObject request{{"command", "elevatedCommand"}, {"type", "customSerialBpp"},
                              {"addr", unitAddress},      {"cmd0", LUDRAN3_ECHO},
                              {"cmd1", 0},                {"payload", QString::fromLatin1(QByteArray("abc").toBase64())},
                              {"expectedLenReturnBody", expectedLength}, {"timeout", 1000}};
    QJsonObject reply;
    QCOMPARE(client->blockingSendRecievePacket(request, &reply, 10000).errorCode, code);
    QCOMPARE(reply.value("errorCode").toInt(), code);
    QVERIFY2(reply.contains("response"), qPrintable(QJsonDocument(reply).toJson()));
    QCOMPARE(reply.value("response").toString(), response);

    // The library's own call reads the same body, and keeps its output on failure.
    QByteArray body("kept");
    const ErrorCodeString sent = client->customSerialBppPacket(unitAddress, LUDRAN3_ECHO, 0, "abc", &body,
                                                               expectedLength, 1000);
    QCOMPARE(sent.errorCode, code);
    QCOMPARE(body, code == 0 ? QByteArray("abc") : QByteArray("kept"));
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikJsonStation)
#include "tst_PazzikJsonStation.moc"
