/*
 * Sets four relay outputs from a table keyed by comparator type and mode. A request enters at
 * setRelayBoard, goes to the handler for the type fixed at construction, which finds the row
 * through linesFor and hands it to write. The mode is remembered after the handler returns, so
 * getRelayBoardMode reports the last request rather than the state of the lines.
 */
#include "drivers/deviceDrivers/RelayBoardController.h"

#include <QDebug>

namespace {
struct Arrangement
{
    YarloModel::BORX_TYPE type;
    YRL_RELAY_BOARD_MODE mode;
    // The rows below fill these by position, so their order must match the columns of the table.
    bool c, eb1, e, s;
};

// A current comparator selects its reference's 1 A tap with E and S (EB1
// joins them for comparison); C switches the inputs to the external
// calibration terminals. A voltage comparator's ratio-mismatch divider sits
// behind EB1 alone, so the reference secondary is scaled to the nominal
// secondary of the transformer under test.
constexpr Arrangement arrangements[] = {
    {YarloModel::CurrentComparator, YRL_RELAY_BOARD_NORMAL, false, false, false, false},
    {YarloModel::CurrentComparator, YRL_RELAY_BOARD_1A_REF, false, true, true, true},
    {YarloModel::CurrentComparator, YRL_RELAY_BOARD_CAL, true, false, false, false},
    {YarloModel::CurrentComparator, YRL_RELAY_BOARD_1A_CAL, true, false, true, true},
    {YarloModel::VoltageComparator, YRL_RELAY_BOARD_NORMAL, false, false, false, false},
    {YarloModel::VoltageComparator, YRL_RELAY_BOARD_CAL, true, true, true, true},
    {YarloModel::VoltageComparator, YRL_RELAY_RATIO_MISMATCH, false, true, false, false},
};
}

RelayBoardController::RelayBoardController(YarloModel::BORX_TYPE borxType)
    : gpioPinRelay_C(relayC), gpioPinRelay_EB1(relayEB1), gpioPinRelay_E(relayE), gpioPinRelay_S(relayS),
      _borxType(borxType)
{
    // Low on all four lines equals the normal row of both comparator types, so the setRelayBoard
    // call after the loop leaves the levels as they are.
    for (GPIO* line : {&gpioPinRelay_C, &gpioPinRelay_EB1, &gpioPinRelay_E, &gpioPinRelay_S}) {
        line->setDirection(GPIO_OUT);
        line->setValue(GPIO_LOW);
    }
    setRelayBoard(YRL_RELAY_BOARD_NORMAL);
}

bool RelayBoardController::linesFor(YarloModel::BORX_TYPE type, YRL_RELAY_BOARD_MODE mode, Lines& lines)
{
    for (const Arrangement& a : arrangements) {
        if (a.type == type && a.mode == mode) {
            lines = {a.c, a.eb1, a.e, a.s};
            return true;
        }
    }
    // Without a matching row the caller's lines stay untouched, and the false result keeps the
    // handlers from writing them.
    return false;
}

void RelayBoardController::setRelayBoard(YRL_RELAY_BOARD_MODE mode)
{
    switch (_borxType) {
    case YarloModel::CurrentComparator:
        setRelayBoardCurrent(mode);
        break;
    case YarloModel::VoltageComparator:
        setRelayBoardVoltage(mode);
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Unknown BorxType! This should never happen!: " << _borxType;
        break;
    }
    relayBoardMode = mode;
}

void RelayBoardController::setRelayBoardCurrent(YRL_RELAY_BOARD_MODE mode)
{
    Lines lines{};
    if (linesFor(YarloModel::CurrentComparator, mode, lines))
        write(lines);
    else
        qDebug() << Q_FUNC_INFO << "Invalid mode! This should never happen!";
}

void RelayBoardController::setRelayBoardVoltage(YRL_RELAY_BOARD_MODE mode)
{
    Lines lines{};
    if (linesFor(YarloModel::VoltageComparator, mode, lines))
        write(lines);
    else
        qWarning() << Q_FUNC_INFO << "Invalid mode! This should never happen!";
}

void RelayBoardController::write(const Lines& lines)
{
    // The lines change one after another, so a mode change passes through mixed states: going from
    // 1A_REF to CAL on a current comparator, C rises before EB1, E and S fall.
    gpioPinRelay_C.setValue(lines.c ? GPIO_HIGH : GPIO_LOW);
    gpioPinRelay_EB1.setValue(lines.eb1 ? GPIO_HIGH : GPIO_LOW);
    gpioPinRelay_E.setValue(lines.e ? GPIO_HIGH : GPIO_LOW);
    gpioPinRelay_S.setValue(lines.s ? GPIO_HIGH : GPIO_LOW);
}
