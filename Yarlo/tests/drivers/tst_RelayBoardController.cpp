/*
 * Pins down which relay lines each mode switches for the current and the voltage comparator, and
 * what is logged when a mode does not apply. Before each case, init makes a new scratch root and
 * drives the four simulated lines high, so a low level seen later was set by the controller. The
 * mode table feeds one test body, which brings the board to a known arrangement, requests the mode
 * and compares levels, reported mode and log.
 */
#include "drivers/deviceDrivers/RelayBoardController.h"
#include "helpers/TestRegistry.h"
#include "Sim/SimGpioLines.h"

#include "helpers/LogCapture.h"
#include "helpers/ScratchRoot.h"

#include <QTest>

#include <memory>

namespace {
// The order here fixes the digit positions in every expected string: "1011" means C high, EB1 low,
// E and S high.
const QList<qint32> relayLines{RelayBoardController::relayC, RelayBoardController::relayEB1,
                               RelayBoardController::relayE, RelayBoardController::relayS};

// C, EB1, E, S as "0"/"1", in that order.
QString lineLevels()
{
    QString levels;
    for (qint32 line : relayLines)
        levels += SimGpioLines::isHigh(line) ? QLatin1Char('1') : QLatin1Char('0');
    return levels;
}
}

class tst_RelayBoardController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsNormalWithLowOutputs();
    void linesPerMode_data();
    void linesPerMode();
    void unknownComparatorSwitchesNothing();

private:
    std::unique_ptr<ScratchRoot> root;
};

void tst_RelayBoardController::init()
{
    // The root comes before the lines because the tests read the GPIO files back through it.
    root = std::make_unique<ScratchRoot>();
    SimGpioLines::create(relayLines);
    for (qint32 line : relayLines)
        SimGpioLines::setLevel(line, true);
}

void tst_RelayBoardController::cleanup()
{
    root.reset();
}

void tst_RelayBoardController::startsNormalWithLowOutputs()
{
    // No mode is requested here, so levels, directions and reported mode all come from the
    // constructor.
    RelayBoardController relays(YarloModel::CurrentComparator);
    QCOMPARE(lineLevels(), QString("0000"));
    for (qint32 line : relayLines)
        QCOMPARE(root->readFile(QString("/sys/class/gpio/gpio%1/direction").arg(line)), QByteArray("out"));
    QCOMPARE(relays.getRelayBoardMode(), YRL_RELAY_BOARD_NORMAL);
}

void tst_RelayBoardController::linesPerMode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("levels"); // C, EB1, E, S after the request
    QTest::addColumn<int>("complaint");  // level of the "Invalid mode!" line, -1 for none

    const int current = YarloModel::CurrentComparator;
    const int voltage = YarloModel::VoltageComparator;
    // QtDebugMsg has the value 0, so zero could not stand for "no message"; -1 lies outside
    // QtMsgType.
    const int none = -1;
    // Each request starts from the 1 A calibration arrangement (current) or
    // calibration (voltage), so that "unchanged" is visible.
    QTest::newRow("current normal") << current << int(YRL_RELAY_BOARD_NORMAL) << "0000" << none;
    QTest::newRow("current 1A ref") << current << int(YRL_RELAY_BOARD_1A_REF) << "0111" << none;
    QTest::newRow("current cal") << current << int(YRL_RELAY_BOARD_CAL) << "1000" << none;
    QTest::newRow("current 1A cal") << current << int(YRL_RELAY_BOARD_1A_CAL) << "1011" << none;
    // The levels stay at the starting 1011, yet the test body still expects the requested mode to
    // be reported.
    QTest::newRow("current ratio mismatch unchanged")
        << current << int(YRL_RELAY_RATIO_MISMATCH) << "1011" << int(QtDebugMsg);
    QTest::newRow("voltage normal") << voltage << int(YRL_RELAY_BOARD_NORMAL) << "0000" << none;
    QTest::newRow("voltage 1A ref unchanged") << voltage << int(YRL_RELAY_BOARD_1A_REF) << "1111" << int(QtWarningMsg);
    QTest::newRow("voltage cal") << voltage << int(YRL_RELAY_BOARD_CAL) << "1111" << none;
    QTest::newRow("voltage 1A cal unchanged") << voltage << int(YRL_RELAY_BOARD_1A_CAL) << "1111" << int(QtWarningMsg);
    QTest::newRow("voltage ratio mismatch") << voltage << int(YRL_RELAY_RATIO_MISMATCH) << "0100" << none;
}

void tst_RelayBoardController::linesPerMode()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(QString, levels);
    QFETCH(int, complaint);

    const auto borx = YarloModel::BORX_TYPE(type);
    RelayBoardController relays(borx);
    // This request runs before the log capture exists, so its messages cannot be counted against
    // the row.
    relays.setRelayBoard(borx == YarloModel::CurrentComparator ? YRL_RELAY_BOARD_1A_CAL : YRL_RELAY_BOARD_CAL);

    LogCapture log;
    relays.setRelayBoard(YRL_RELAY_BOARD_MODE(mode));
    QCOMPARE(lineLevels(), levels);
    QCOMPARE(relays.getRelayBoardMode(), YRL_RELAY_BOARD_MODE(mode));
    const QString text("Invalid mode! This should never happen!");
    // The first count ignores the level and the second asks for one level; together they show that
    // the single message has the expected severity.
    QCOMPARE(log.count(text), complaint < 0 ? 0 : 1);
    if (complaint >= 0)
        QCOMPARE(log.count(text, QtMsgType(complaint)), 1);
}

void tst_RelayBoardController::unknownComparatorSwitchesNothing()
{
    // The capture must exist before the controller, since the two warnings counted below cover
    // construction and the request together.
    LogCapture log;
    RelayBoardController relays(YarloModel::UnknownComparator);
    relays.setRelayBoard(YRL_RELAY_BOARD_CAL);
    // The lines were high after init, so construction pulled them low even for an unknown type,
    // and the calibration request then raised none of them.
    QCOMPARE(lineLevels(), QString("0000"));
    QCOMPARE(relays.getRelayBoardMode(), YRL_RELAY_BOARD_CAL);
    QCOMPARE(log.count("Unknown BorxType! This should never happen!: ", QtWarningMsg), 2);
}

ORVANE_TEST_GUILESS_MAIN(tst_RelayBoardController)
#include "tst_RelayBoardController.moc"
