/*
 * Runs the remote client's blocking and asynchronous calls against a live core and checks what
 * comes back. Each test gets a core of its own: init writes a calibration, starts the core and
 * learns its JSON port, and cleanup destroys it again. The tests open their connections through
 * client(), which depends on that port. Results are judged by the client's answers and, for the CT
 * and the connection count, also by the statuses the run's probe collects.
 */
#include "helpers/CoreRun.h"
#include "helpers/TestRegistry.h"

#include "Linux/workers/MetCalibrationFile.h"
#include "Projects/Yarlo/JsonYarlo.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// The console's remote client against the console itself: the core started
// whole on the simulated console, its client connections on their threads,
// and the serial worker on the simulated board bus. Every operation of the
// client goes over TCP, through the core and back.
class tst_YarloRemoteClient : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void blockingOperationsRoundTrip();
    void asynchronousOperationsRoundTrip();
    void connectionsAreCountedInTheStatus();

private:
    std::unique_ptr<JsonYarlo> client();

    std::unique_ptr<CoreRun> run;
    quint16 port = 0;
};

namespace {
// A model with both boards, so the serial worker runs them.
void writeCalibration(const QString& model)
{
    MetCalibration cal = SimComparatorBench::calibration(model);
    cal.calDate = QDateTime::currentDateTimeUtc();
    const QString path = RootPath::resolve(MetrologyEngine::calibrationFile);
    QDir().mkpath(QFileInfo(path).absolutePath());
    MetCalibrationFile::save(path, cal);
}
}

void tst_YarloRemoteClient::init()
{
    run = std::make_unique<CoreRun>();
    // Written before start(), so the calibration is in place when the core comes up.
    writeCalibration("Boralt-A1X");
    run->start(true);
    // The port is checked on the next line, so this relies on onCore returning only after the
    // lambda has run.
    run->onCore([this] { port = run->core->jsonServerPort(); });
    QVERIFY(port != 0);
}

void tst_YarloRemoteClient::cleanup()
{
    // Clients are locals of the test functions, so they are gone before the core is.
    run.reset();
}

std::unique_ptr<JsonYarlo> tst_YarloRemoteClient::client()
{
    auto unit = std::make_unique<JsonYarlo>("127.0.0.1");
    unit->setServerPort(port);
    unit->connectToHostWithSyncTimeout(5000);
    return unit;
}

void tst_YarloRemoteClient::blockingOperationsRoundTrip()
{
    const auto unit = client();
    // Each comes back with the core's own answer, never a time-out or a failed send.
    const QList<std::function<ErrorCodeString()>> modes{
        [&] { return unit->gotoNormalModeReq(); },        [&] { return unit->goto1ARefModeReq(); },
        [&] { return unit->gotoDemagModeReq(); },         [&] { return unit->gotoRatioMisMatchModeReq(); },
        [&] { return unit->startHoldAndMeasure(); },      [&] { return unit->stopHoldAndMeasure(); },
        [&] { return unit->gotoNormalModeReq(); },
    };
    for (const auto& mode : modes) {
        const ErrorCodeString answer = mode();
        // Only transport failures fail here; a mode the core refuses with another code still
        // counts as a round trip.
        QVERIFY2(answer.errorCode != ERR_JSON_TIMEOUT && answer.errorCode != ERR_TCP_SOCKET_SEND,
                 qPrintable(answer.toString()));
    }

    YarloPreferences prefs;
    QCOMPARE(unit->getUserPrefs(prefs), ErrorCodeString());
    prefs.holdAndMeasureSeconds = 7;
    prefs.sysName = "BENCH 7";
    QCOMPARE(unit->setUserPreferences(prefs), ErrorCodeString());
    // A fresh record, so the 7 and "BENCH 7" compared below can only come from the core's reply.
    YarloPreferences stored;
    QCOMPARE(unit->getUserPrefs(stored), ErrorCodeString());
    QCOMPARE(stored.holdAndMeasureSeconds, 7);
    QCOMPARE(stored.sysName, QString("BENCH 7"));

    YarloConfig config;
    QCOMPARE(unit->getConfig(config), ErrorCodeString());
    config.mainBoardSN = SerialNumber("12345-67-8901");
    QCOMPARE(unit->setConfiguration(config).errorCode, 303); // elevated only
    // The same record is sent again after these two calls and accepted, which shows that the 303
    // came from the access level and not from the data.
    QCOMPARE(unit->handshake(), ErrorCodeString());
    QCOMPARE(unit->requestElevatedAccess(), ErrorCodeString());
    QCOMPARE(unit->setConfiguration(config), ErrorCodeString());
    YarloConfig storedConfig;
    QCOMPARE(unit->getConfig(storedConfig), ErrorCodeString());
    QCOMPARE(storedConfig.mainBoardSN.toString(), QString("12345-67-8901"));

    YarloFixedConfig fixedConfig;
    QCOMPARE(unit->getFixedConfig(fixedConfig), ErrorCodeString());
    QCOMPARE(fixedConfig.model.model(), QString("Boralt-A1X"));
    YarloStatus status;
    QCOMPARE(unit->getSystemStatus(status), ErrorCodeString());
    // Counts the top-level keys the received record writes, so a key added to or dropped from
    // YarloStatus::toJsonObj changes this number.
    QCOMPARE(status.toJsonObj().size(), 33);
}

void tst_YarloRemoteClient::asynchronousOperationsRoundTrip()
{
    const auto unit = client();
    int calls = 0;
    QList<ErrorCodeString> errors;
    YarloStatus status;
    YarloPreferences prefs;
    YarloConfig config;
    YarloFixedConfig fixedConfig;
    // Builds a callback for any record type: target stays bound to the caller's variable, which
    // must therefore outlive the request.
    const auto keep = [&](auto& target) {
        return [&](ErrorCodeString err, auto record) {
            ++calls;
            errors << err;
            target = record;
        };
    };
    const auto count = [&](ErrorCodeString err) {
        ++calls;
        errors << err;
    };
    Ct ct;
    ct.ctSerial = "CT-REMOTE";
    unit->asyncSetCtInfo(ct, -1, 3000, count);
    unit->asyncGetPrefs(3000, keep(prefs));
    unit->asyncGetConfig(3000, keep(config));
    unit->asyncGetFixedConfig(3000, keep(fixedConfig));
    // Waits with the event loop running. The status is requested only after these four answers, so
    // the count then goes from 4 to 5.
    QTRY_COMPARE(calls, 4);
    unit->asyncGetSystemStatus(3000, keep(status));
    QTRY_COMPARE(calls, 5);
    for (const ErrorCodeString& err : errors)
        QVERIFY2(err.errorCode == ERR_NONE, qPrintable(err.toString()));
    QCOMPARE(fixedConfig.model.model(), QString("Boralt-A1X"));
    // Compares the received preferences with their own copy written to JSON and read back, so it
    // checks the conversion pair and not particular values.
    QCOMPARE(prefs, YarloPreferences(QJsonValue(prefs.toJsonObj())));

    // A VT on a current comparator is refused by the core; the CT is in its next broadcast.
    Vt vt;
    vt.vtSerial = "VT-REMOTE";
    // -1 marks "not answered yet"; any other code, success included, ends the wait below.
    ErrorCodeString vtAnswer(-1, QString());
    unit->asyncSetVtInfo(vt, -1, 3000, [&](ErrorCodeString err) { vtAnswer = err; });
    QTRY_VERIFY(vtAnswer.errorCode != -1);
    QCOMPARE(vtAnswer, ErrorCodeString(ERR_BAD_DATA, "Invalid TUT type"));
    // The emptiness test comes first so that last() is not reached before a status has arrived.
    QTRY_VERIFY(!run->probe.statuses.isEmpty() && run->probe.last().ctInfo.ctSerial == "CT-REMOTE");
}

void tst_YarloRemoteClient::connectionsAreCountedInTheStatus()
{
    const auto first = client();
    // Sends no request; it is held only so that its connection counts as the second.
    const auto second = client();
    QTRY_VERIFY(!run->probe.statuses.isEmpty() && run->probe.last().numOfJClients == 2);
    YarloStatus status;
    // Each retry sends a new request, and the count is read only from an answer without error.
    QTRY_VERIFY(first->getSystemStatus(status).errorCode == 0 && status.numOfJClients == 2);
}

ORVANE_TEST_MAIN(tst_YarloRemoteClient)
#include "tst_YarloRemoteClient.moc"
