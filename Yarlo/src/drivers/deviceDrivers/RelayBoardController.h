#pragma once

#include "Common/structs/staticStructs/YarloModel.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"

enum YRL_RELAY_BOARD_MODE : qint32 {
    YRL_RELAY_BOARD_NORMAL = 0,
    YRL_RELAY_BOARD_1A_REF = 1,
    YRL_RELAY_BOARD_CAL = 2,
    YRL_RELAY_BOARD_1A_CAL = 3,
    YRL_RELAY_RATIO_MISMATCH = 4,
};

// The four relay lines that switch the comparator's circuit: C, EB1, E and
// S. Which lines a mode drives depends on whether the console compares
// current or voltage transformers; a mode the board type has no arrangement
// for is logged and recorded without touching a line.
class RelayBoardController
{
public:
    static constexpr qint32 relayC = 179;
    static constexpr qint32 relayEB1 = 143;
    static constexpr qint32 relayE = 130;
    static constexpr qint32 relayS = 144;

    // All four lines become low outputs.
    explicit RelayBoardController(YarloModel::BORX_TYPE borxType);

    void setRelayBoard(YRL_RELAY_BOARD_MODE mode);
    YRL_RELAY_BOARD_MODE getRelayBoardMode() const { return relayBoardMode; }

private:
    // C, EB1, E, S; false when the board type has no arrangement for the mode.
    struct Lines
    {
        bool c, eb1, e, s;
    };
    static bool linesFor(YarloModel::BORX_TYPE type, YRL_RELAY_BOARD_MODE mode, Lines& lines);

    void setRelayBoardCurrent(YRL_RELAY_BOARD_MODE mode);
    void setRelayBoardVoltage(YRL_RELAY_BOARD_MODE mode);
    void write(const Lines& lines);

    GPIO gpioPinRelay_C;
    GPIO gpioPinRelay_EB1;
    GPIO gpioPinRelay_E;
    GPIO gpioPinRelay_S;
    YarloModel::BORX_TYPE _borxType;
    YRL_RELAY_BOARD_MODE relayBoardMode = YRL_RELAY_BOARD_NORMAL;
};
