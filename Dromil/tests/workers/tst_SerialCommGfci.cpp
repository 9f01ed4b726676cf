#include "workers/SerialCommRig.h"

#include "helpers/LogLines.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

// The GFCI board's machine on a real pty: identification, firmware and the
// part-number repair of early units.
class tst_SerialCommGfci : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boardIsIdentifiedFlashedAndMonitored_data();
    void boardIsIdentifiedFlashedAndMonitored();
    void threeFailedPollsRaiseOneError();
    void lostBoardIsScannedAgain_data();
    void lostBoardIsScannedAgain();
    void boardFoundAgainIsResetBeforeItIsMonitored();
    void exitFromErrorActsOnlyInAnError();
    void failedFlashWaitsAndRetries();
    void portThatDoesNotOpenIsReported();
};

namespace {
SerialCommRig::Board gfciBoardAt(const char* rev, const QString& partNumber = QString())
{
    return {QStringLiteral("GFCI-BL"), QStringLiteral("GFCI-MA"), Version(rev), partNumber};
}

SerialCommRig::Board currentGfci()
{
    return {QStringLiteral("GFCI-BL"), QStringLiteral("GFCI-MA"), Version(1, 1, 13, 'r'), QString()};
}

// A cable behind the board ends the peripheral side's scanning, which would
// otherwise probe three silent addresses every tick.
const SerialCommRig::Board kCable{QStringLiteral("MITM-BL"), QStringLiteral("MITM-MA"), Version(1, 0, 3, 'r'), QString()};

int linesWith(const LogLines& log, const QString& text)
{
    return int(log.all().filter(text).size());
}
}

void tst_SerialCommGfci::initTestCase()
{
    qRegisterMetaType<SerialComGfciStatus>();
}

void tst_SerialCommGfci::boardIsIdentifiedFlashedAndMonitored_data()
{
    QTest::addColumn<QString>("gfciPartNumber");
    QTest::addColumn<QString>("mainBoardPN");
    QTest::addColumn<QString>("deviceSerial");
    QTest::addColumn<QString>("repairedTo"); // empty: no part number written
    QTest::addColumn<QString>("images");

    QTest::newRow("board without part number: HD") << "" << "846-0540-0001-0B12" << "AB-0012" << "" << "HD";
    QTest::newRow("XL board") << "846-0541-0001-0B07" << "" << "" << "" << "XL";
    QTest::newRow("other board: HD") << "846-0541-0002-0A01" << "" << "" << "" << "HD";
    QTest::newRow("early unit AB-0007 is repaired, then XL")
        << "" << "846-0540-0001-0B12" << "AB-0007" << "846-0541-0001-0B00" << "XL";
    QTest::newRow("serial 9 is not an early unit") << "" << "846-0540-0001-0B12" << "9" << "" << "HD";
    QTest::newRow("early main board of the other form") << "" << "846-0540-0001-00B3" << "1" << "846-0541-0001-0B00"
                                                         << "XL";
}

void tst_SerialCommGfci::boardIsIdentifiedFlashedAndMonitored()
{
    QFETCH(QString, gfciPartNumber);
    QFETCH(QString, mainBoardPN);
    QFETCH(QString, deviceSerial);
    QFETCH(QString, repairedTo);
    QFETCH(QString, images);

    SerialCommRig rig(gfciBoardAt("1.0.1r", gfciPartNumber), &kCable);
    QVERIFY(rig.started);
    rig.configure(mainBoardPN, deviceSerial);
    QSignalSpy statuses(rig.scm, &SerialComm::newScmGfciStatus);
    LogLines log;

    rig.tick();
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_FIRMWARE_UPDATE);
    QCOMPARE(rig.gfciRecord().runningAppInfo.rev, Version(1, 0, 1, 'r'));
    const qint64 beforeUpdate = rig.clock->nowMs();
    rig.tick();
    const SerialComGfciStatus record = rig.gfciRecord();
    QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(record.lastKnownError, ErrorCodeString());
    // The board was reset and given its second to start.
    QCOMPARE(SerialCommRig::requests(rig.gfci, MC_CMN_SYSTEM_RESET).size(), 1);
    QVERIFY(rig.clock->nowMs() - beforeUpdate >= 200 + SerialComm::gfciResetSettleMs);

    const QVector<BppFrame> partNumberWrites = SerialCommRig::requests(rig.gfci, MC_CMN_SET_PART_NUM);
    if (repairedTo.isEmpty()) {
        QCOMPARE(partNumberWrites.size(), 0);
    } else {
        QCOMPARE(partNumberWrites.size(), 1);
        QCOMPARE(rig.gfci->state().deviceData().partNumber.toString(), repairedTo);
    }
    QCOMPARE(record.gfciDevData.partNumber.toString(), repairedTo.isEmpty() ? gfciPartNumber : repairedTo);
    QCOMPARE(linesWith(log, "GFCI images: " + images), 1);

    // Both programs now carry the required versions; the main application ran before the reset.
    const McDeviceData board = rig.gfci->state().deviceData();
    QCOMPARE(board.bootLoaderInfo.appRevName.rev, Version(1, 1, 0, 'r'));
    QCOMPARE(board.mainAppInfo.appRevName.rev, Version(1, 1, 13, 'r'));
    QCOMPARE(record.runningAppInfo.getSwName(), QString("GFCI-MA"));
    QCOMPARE(record.gfciDevData.mainAppInfo.appRevName.rev, Version(1, 1, 13, 'r'));

    // Monitoring polls the status; the record says so in its JSON text.
    rig.tick();
    QCOMPARE(SerialCommRig::requests(rig.gfci, GFCI_GET_STATUS).size(), 1);
    QTRY_COMPARE(statuses.count(), 3);
    const auto last = statuses.last().first().value<SerialComGfciStatus>();
    QCOMPARE(last.tickCounter, quint64(3));
    const QByteArray json = QJsonDocument(last.toJsonObj()).toJson(QJsonDocument::Compact);
    QVERIFY2(json.contains("\"gfciState\":\"4\""), json.constData());
}

void tst_SerialCommGfci::threeFailedPollsRaiseOneError()
{
    SerialCommRig rig(currentGfci(), &kCable);
    QVERIFY(rig.started);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    rig.tick(3);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);

    // Two broken replies, then a good one: no error.
    rig.gfci->setFault(SimMcFault::of(SimMcFault::WrongReplyCrc).onCommand(GFCI_GET_STATUS).times(6));
    rig.tick(2);
    rig.gfci->clearFaults();
    rig.tick();
    QCOMPARE(errors.count(), 0);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);

    // Three in a row: one error, recording where it arose.
    rig.gfci->setFault(SimMcFault::of(SimMcFault::WrongReplyCrc).onCommand(GFCI_GET_STATUS));
    rig.tick(3);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QString("GFCI"));
    const SerialComGfciStatus record = rig.gfciRecord();
    QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_TESTING_ERROR);
    QCOMPARE(record.lastKnownErrorState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(record.errorReturnState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(record.lastKnownError.errorCode, qint32(ERR_BPP_CRC));

    rig.gfci->clearFaults();
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.gfciExitFromError(done); }), ErrorCodeString());
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(rig.gfciRecord().lastKnownError, ErrorCodeString());
}

void tst_SerialCommGfci::lostBoardIsScannedAgain_data()
{
    QTest::addColumn<int>("lostPolls"); // 0: the board answers nothing from now on
    QTest::addColumn<bool>("scanned");
    QTest::newRow("one late poll") << 1 << false;
    QTest::newRow("two late polls") << 2 << false;
    QTest::newRow("board gone") << 0 << true;
}

// A poll or two left unanswered (a busy host) is polled on; a board that
// answers nothing three times in a row is gone and scanned for again.
void tst_SerialCommGfci::lostBoardIsScannedAgain()
{
    QFETCH(int, lostPolls);
    QFETCH(bool, scanned);
    SerialCommRig rig(currentGfci(), &kCable);
    QVERIFY(rig.started);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    rig.tick(3);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    const quint32 finds = rig.gfciRecord().boardFinds;
    SimMcFault lost = SimMcFault::of(SimMcFault::NoAck).onCommand(GFCI_GET_STATUS);
    rig.gfci->setFault(lostPolls > 0 ? lost.times(lostPolls) : lost);
    rig.tick(3);
    const SerialComGfciStatus record = rig.gfciRecord();
    if (scanned) {
        QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_SCANNING_STATE);
        QCOMPARE(record.gfciDevData, McDeviceData());
    } else {
        QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
        QVERIFY(record.gfciDevData != McDeviceData());
        QCOMPARE(record.boardFinds, finds);
    }
    QCOMPARE(errors.count(), 0);
}

// A board that lost its link still drives what it was last told: found
// again, it is reset (which releases the pilot and the fault current) before
// it is monitored, and the log says both.
void tst_SerialCommGfci::boardFoundAgainIsResetBeforeItIsMonitored()
{
    SerialCommRig rig(currentGfci(), &kCable);
    QVERIFY(rig.started);
    rig.tick(3);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(SerialCommRig::requests(rig.gfci, MC_CMN_SYSTEM_RESET).size(), 1);
    LogLines log;

    rig.gfci->setFault(SimMcFault::of(SimMcFault::NoAck));
    rig.tick(3);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_SCANNING_STATE);
    QCOMPARE(linesWith(log, "GFCI board lost"), 1);
    rig.tick(2); // still silent: lost once
    QCOMPARE(linesWith(log, "GFCI board lost"), 1);

    rig.gfci->clearFaults();
    rig.gfci->clearTraffic();
    rig.tick(2);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(rig.gfciRecord().boardFinds, quint32(2));
    QCOMPARE(SerialCommRig::requests(rig.gfci, MC_CMN_SYSTEM_RESET).size(), 1);
    QCOMPARE(SerialCommRig::requests(rig.gfci, GFCI_GET_STATUS).size(), 0);
    QCOMPARE(linesWith(log, "GFCI board found again and reset to idle"), 1);
}

// Clearing an error is for an error: elsewhere it would throw a monitored
// board (or a running ground-fault test) back to scanning.
void tst_SerialCommGfci::exitFromErrorActsOnlyInAnError()
{
    SerialCommRig rig(currentGfci(), &kCable);
    QVERIFY(rig.started);
    rig.tick(3);
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(rig.ask([](SerialComm& scm, const eLambda& done) { scm.gfciExitFromError(done); }), ErrorCodeString());
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QVERIFY(rig.gfciRecord().gfciDevData != McDeviceData());
}

// A failed update is no testing error: the side waits in its own state and
// tries again every 5 s while the board answers.
void tst_SerialCommGfci::failedFlashWaitsAndRetries()
{
    SerialCommRig rig(gfciBoardAt("1.0.1r"), &kCable);
    QVERIFY(rig.started);
    QSignalSpy errors(rig.scm, &SerialComm::testingError);
    // The update's first question, after the scan's, is refused.
    rig.gfci->setFault(SimMcFault::nak(SimMcFault::Nak, 2, "busy").onCommand(MC_CMN_GET_SW_REV_INFO).after(1).times(3));
    rig.tick(2);
    SerialComGfciStatus record = rig.gfciRecord();
    QCOMPARE(record.gfciState, SerialComGfciStatus::GFCI_FIRMWARE_UPDATE_ERROR);
    QCOMPARE(record.lastKnownError.errorCode, 2);
    QVERIFY2(record.lastKnownError.errorString.startsWith("Failed to flash GFCI (HD). Error from GFCI Board: "),
             qPrintable(record.lastKnownError.errorString));
    QCOMPARE(record.errorReturnState, SerialComGfciStatus::GFCI_FIRMWARE_UPDATE);

    rig.gfci->clearFaults();
    rig.tick(24); // 4800 ms
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_FIRMWARE_UPDATE_ERROR);
    rig.tick(1);  // 5000 ms
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_FIRMWARE_UPDATE);
    QCOMPARE(rig.gfciRecord().lastKnownError, ErrorCodeString());
    rig.tick();
    QCOMPARE(rig.gfciRecord().gfciState, SerialComGfciStatus::GFCI_MONITORING_STATE);
    QCOMPARE(errors.count(), 0);
}

void tst_SerialCommGfci::portThatDoesNotOpenIsReported()
{
    ScratchRoot root; // no line at "/dev/ttymxc1"
    auto clock = std::make_shared<SimClock>();
    SerialComm::Timings timings;
    timings.tickMs = 0;
    timings.clock = clock;
    auto* scm = new SerialComm(timings);
    QSignalSpy errors(scm, &SerialComm::scmError);
    QCOMPARE(scm->startWorker(true), ErrorCodeString());
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().value<ErrorCodeString>(), ErrorCodeString(101, "Failed to open serial port!"));
    // The machine keeps ticking, and keeps scanning.
    QSignalSpy statuses(scm, &SerialComm::newScmGfciStatus);
    QMetaObject::invokeMethod(scm, [scm] { scm->processStateMachine(); }, Qt::BlockingQueuedConnection);
    QTRY_COMPARE(statuses.count(), 1);
    QCOMPARE(statuses.first().first().value<SerialComGfciStatus>().gfciState, SerialComGfciStatus::GFCI_SCANNING_STATE);
    QCOMPARE(errors.count(), 1);
    ThreadedWorker::destroyAndWait(scm);
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialCommGfci)
#include "tst_SerialCommGfci.moc"
