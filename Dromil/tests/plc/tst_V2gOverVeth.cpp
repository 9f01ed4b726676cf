/*
 * Runs the EVCC class over real sockets against a charger double at the other end of a veth pair.
 * Each test starts the double with a script, a discovery mode plus the handshake and session steps
 * to play, then calls init(), seccDiscovery() and the protocol steps in that order, as each needs
 * what the one before set up. Results are checked on both sides: the error codes and state of the
 * EVCC, and the events the double recorded, such as the request bytes or the port it saw. All
 * tests but one share a recording clock.
 */
#include "Common/drivers/SteadyClock.h"
#include "drivers/deviceDrivers/EVCC.h"
#include "drivers/exi/ExiError.h"
#include "helpers/TestRegistry.h"
#include "plc/helpers/RecordingClock.h"
#include "plc/helpers/SeccDoubleRig.h"

#include <QJsonArray>
#include <QTest>

#include <memory>

// Discovery, connection and handshake against the SECC double over a veth
// pair, with the real sockets.
class tst_V2gOverVeth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void discoversAndConnects();
    void sdpAnswersJudged_data();
    void sdpAnswersJudged();
    void tenthRefusedConnectionGivesUp();
    void handshakeOffers_data();
    void handshakeOffers();
    void handshakeAnswers_data();
    void handshakeAnswers();
    void answerOneBytePer40Ms();
    void undecodableAnswerSaysWhy();

private:
    // One object serves all test functions and data rows, so recorded waits add up across them. A
    // test that counts waits has to call forget() first.
    std::shared_ptr<RecordingClock> clock = std::make_shared<RecordingClock>();
};

void tst_V2gOverVeth::initTestCase()
{
    // Qt Test runs this function before all others, and a skip or failure here keeps them from
    // running.
    SECC_DOUBLE_REQUIRED();
}

void tst_V2gOverVeth::discoversAndConnects()
{
    SeccDoubleRig rig;
    // start() returns an empty string when the double is up and the reason when it isn't, which
    // the next line puts into the test output.
    const QString reason = rig.start(SeccDoubleRig::script("ok"));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    EVCC evcc(nullptr, clock);
    QCOMPARE(evcc.init(500, 200, 100000, true, true, false), ErrorCodeString());
    // One call covers both the UDP discovery and the TCP connection, so the events of both can be
    // checked after it.
    QCOMPARE(evcc.seccDiscovery(), ErrorCodeString());

    const QJsonObject sdp = rig.event("sdp");
    QCOMPARE(sdp.value("hex").toString(), QString("01fe9000000000021000"));
    // The scope is cut off from the expected address, as an interface name has a meaning only on
    // its own side of the pair.
    QCOMPARE(QHostAddress(sdp.value("source").toString()), QHostAddress(SeccDoubleRig::eth1LinkLocal().toString().section('%', 0, 0)));
    QCOMPARE(sdp.value("sourcePort").toInt(), 49458);
    // The request goes to the multicast address for all nodes on the link, because the charger's
    // own address isn't known yet.
    QCOMPARE(sdp.value("destination").toString(), QString("ff02::1"));
    QCOMPARE(rig.event("connected").value("port").toInt(), 49152);
    QCOMPARE(evcc.getEvccPort(), quint16(49152));
    evcc.closeSockets();
    // The close has to be seen by the peer, which shows that the connection was really ended and
    // not just forgotten here.
    QVERIFY(!rig.event("closed").isEmpty());
}

void tst_V2gOverVeth::sdpAnswersJudged_data()
{
    QTest::addColumn<QString>("sdp");
    QTest::addColumn<QString>("failure");
    QTest::newRow("27 bytes") << "short" << "Received data from SDP must be 28 bytes or higher!";
    QTest::newRow("TLS offered") << "tls" << "Received data from SDP has a wrong SECC security!";
    QTest::newRow("wrong version") << "wrongVersion" << "Validate SDP header: Invalid SDP version.";
}

void tst_V2gOverVeth::sdpAnswersJudged()
{
    QFETCH(QString, sdp);
    QFETCH(QString, failure);
    SeccDoubleRig rig;
    const QString reason = rig.start(SeccDoubleRig::script(sdp));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    EVCC evcc(nullptr, clock);
    evcc.init(500, 200, 100000, true, true, false);
    QCOMPARE(evcc.seccDiscovery(), ErrorCodeString(2, failure));
    // A refused answer must end the discovery before TCP: the double saw no connection.
    QVERIFY(rig.eventsNamed("connected").isEmpty());
}

void tst_V2gOverVeth::tenthRefusedConnectionGivesUp()
{
    SeccDoubleRig rig;
    const QString reason = rig.start(SeccDoubleRig::script("refused"));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    EVCC evcc(nullptr, clock);
    evcc.init(500, 200, 100000, true, true, false);
    // Waits of earlier tests are still on the shared clock and would falsify the count below.
    clock->forget();
    QCOMPARE(evcc.seccDiscovery(), ErrorCodeString(2, "TCP Connection to EVSE failed! Maximum retries reached!"));
    // Ten attempts have nine pauses of 1000 ms between them, and the ports run from 49152 to
    // 49161.
    QCOMPARE(clock->countOf(1000), 9);
    QCOMPARE(evcc.getEvccPort(), quint16(49161));
}

void tst_V2gOverVeth::handshakeOffers_data()
{
    QTest::addColumn<bool>("din");
    QTest::addColumn<bool>("iso");
    QTest::addColumn<QString>("request");
    QTest::newRow("both") << true << true << "appHandshake/supportedAppProtocolReq_DIN_ISO";
    QTest::newRow("ISO only") << false << true << "appHandshake/supportedAppProtocolReq_ISO_only";
    QTest::newRow("DIN only") << true << false << "appHandshake/supportedAppProtocolReq_DIN_only";
    // With both protocols switched off the request is not empty: it offers DIN, the same bytes as
    // in the row above.
    QTest::newRow("neither") << false << false << "appHandshake/supportedAppProtocolReq_DIN_only";
}

void tst_V2gOverVeth::handshakeOffers()
{
    QFETCH(bool, din);
    QFETCH(bool, iso);
    QFETCH(QString, request);
    SeccDoubleRig rig;
    const QString reason =
        rig.start(SeccDoubleRig::script("ok", {SeccDoubleRig::step(request, "appHandshake/supportedAppProtocolRes_OK_DIN")}));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    EVCC evcc(nullptr, clock);
    evcc.init(500, 200, 100000, din, iso, true);
    QCOMPARE(evcc.seccDiscovery(), ErrorCodeString());
    QCOMPARE(evcc.processSupportedAppProtocol(), ErrorCodeString());
    const QJsonObject seen = rig.event("request");
    // The double compares the request with the expected message; on a mismatch the bytes it
    // received are printed.
    QVERIFY2(seen.value("match").toBool(), qPrintable(seen.value("hex").toString()));
    QCOMPARE(evcc.getSchemaID(), qint32(EVCC::DIN_70121));
    QCOMPARE(evcc.getChargerStatus().appProtocol, QString("DIN 70121"));
}

void tst_V2gOverVeth::handshakeAnswers_data()
{
    QTest::addColumn<QString>("response");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<qint32>("schemaID");
    QTest::addColumn<QString>("appProtocol");
    // A minor deviation counts as success, and schema 1 stands for ISO 15118 here.
    QTest::newRow("minor deviation, ISO") << "supportedAppProtocolRes_MinorDeviation_ISO" << QString() << 1
                                          << "ISO 15118";
    QTest::newRow("no negotiation") << "supportedAppProtocolRes_Failed_NoNegotiation"
                                    << "Failed to get OK_SuccessfulNegotiation response!" << 0 << QString();
    // The handshake fails, yet the received number 5 is still what getSchemaID() returns. The
    // protocol name stays empty, so the ID alone doesn't tell that a protocol was agreed on.
    QTest::newRow("schema 5") << "supportedAppProtocolRes_OK_SchemaID5" << "SchemaID is not valid!" << 5
                              << QString();
}

void tst_V2gOverVeth::handshakeAnswers()
{
    QFETCH(QString, response);
    QFETCH(QString, failure);
    QFETCH(qint32, schemaID);
    QFETCH(QString, appProtocol);
    SeccDoubleRig rig;
    const QString reason = rig.start(SeccDoubleRig::script(
        "ok", {SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_DIN_ISO", "appHandshake/" + response)}));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    EVCC evcc(nullptr, clock);
    evcc.init(500, 200, 100000, true, true, false);
    QCOMPARE(evcc.seccDiscovery(), ErrorCodeString());
    const ErrorCodeString result = evcc.processSupportedAppProtocol();
    QCOMPARE(result.errorString, failure);
    QCOMPARE(result.errorCode, failure.isEmpty() ? 0 : 2);
    QCOMPARE(evcc.getSchemaID(), schemaID);
    QCOMPARE(evcc.getChargerStatus().appProtocol, appProtocol);
    // Checked last, so that a wrong answer is traced to the response and not to a request the
    // double didn't expect.
    QVERIFY(rig.event("request").value("match").toBool());
}

// The session setup answer sent one byte every 40 ms on the real clock: read
// whole within the window, and the next exchange finds nothing of it left.
void tst_V2gOverVeth::answerOneBytePer40Ms()
{
    const QString din = "din70121/";
    QJsonObject trickled = SeccDoubleRig::step(din + "SessionSetupReq", din + "SessionSetupRes_OK_NewSessionEstablished");
    // These two entries make the double send this step's answer byte by byte, with 40 ms between
    // the bytes. The steps before and after it are sent without them.
    trickled.insert("pieces", "bytes");
    trickled.insert("pieceGapMs", 40);
    SeccDoubleRig rig;
    const QString reason = rig.start(SeccDoubleRig::script(
        "ok", {SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_DIN_ISO", "appHandshake/supportedAppProtocolRes_OK_DIN"),
               trickled, SeccDoubleRig::step("", din + "ServiceDiscoveryRes_OK")}));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    // The gaps pass in real time, so the receive window must be measured on a steady clock as well
    // and not on the shared recording one.
    EVCC evcc(nullptr, SteadyClock::shared());
    evcc.init(500, 200, 100000, true, true, false);
    QCOMPARE(evcc.seccDiscovery(), ErrorCodeString());
    QCOMPARE(evcc.processSupportedAppProtocol(), ErrorCodeString());
    QCOMPARE(evcc.processSessionSetup(), ErrorCodeString());
    QVERIFY(evcc.isInSession());
    // Bytes of the slow answer left in the socket would be read as the start of this response, so
    // its success shows that the stream is still aligned.
    QCOMPARE(evcc.processServiceDiscovery(), ErrorCodeString());
    QVERIFY(rig.mismatches().isEmpty());
}

// A valid header before bytes that are no EXI message: the codec's code
// and a text the technician can read.
void tst_V2gOverVeth::undecodableAnswerSaysWhy()
{
    SeccDoubleRig rig;
    const QString reason = rig.start(SeccDoubleRig::script(
        "ok", {SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_DIN_ISO", "appHandshake/supportedAppProtocolRes_OK_DIN"),
               SeccDoubleRig::stepWithBytes("din70121/SessionSetupReq", QByteArray::fromHex("01fe800100000004deadbeef"))}));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    EVCC evcc(nullptr, clock);
    evcc.init(500, 200, 100000, true, true, false);
    QCOMPARE(evcc.seccDiscovery(), ErrorCodeString());
    QCOMPARE(evcc.processSupportedAppProtocol(), ErrorCodeString());
    // The code is the decoder's own and not the 2 that the link and handshake failures carry, so a
    // caller can tell them apart.
    QCOMPARE(evcc.processSessionSetup(),
             ErrorCodeString(EXI_BAD_HEADER, "Failed to decode the charger's response: it is no EXI message."));
}

ORVANE_TEST_GUILESS_MAIN(tst_V2gOverVeth)
#include "tst_V2gOverVeth.moc"
