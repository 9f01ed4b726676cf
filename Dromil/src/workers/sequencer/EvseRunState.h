#pragma once

#include "Common/drivers/math/StatsCalculator.h"
#include "Common/structs/db/TestSetup.h"
#include "workers/sequencer/EvseBoardSessions.h"
#include "workers/sequencer/SeqError.h"

#include <QQueue>
#include <QVector>

// The charger's working state for the running test; the
// test machines read and write it between ticks.
struct EvseRunState
{
    QQueue<SeqError> seqErrorList;
    SeqError activeSeqError;
    qint32 subState = 0;
    qint32 subState2 = 0;
    // Ticks in the current step: -1 right after a change, 0 on its first tick.
    qint32 stateCounter = -1;
    bool skipTestFlg = false;
    bool skipTestHandled = false;
    bool userPopupFlag = false;
    bool showTestTimeAndEnergyFlg = false;
    double currentStartTimeStamp = 0;
    bool testIsValid = false;
    StatsCalculator statsVoltage;
    StatsCalculator statsCurrent;
    StatsCalculator statsPower;
    StatsCalculator statsPowerFactor;
    EvseBoardSessions boards;
    double unitPriceReply = 0;
    double kwhDelReply = 0;
    double totalSaleReply = 0;
    // Monotonic ms of the last step change.
    qint64 stepStartMs = 0;

    // What a charging test starts from once its start checks passed.
    void beginCharge()
    {
        subState2 = 0;
        skipTestFlg = false;
        skipTestHandled = false;
        userPopupFlag = false;
        showTestTimeAndEnergyFlg = false;
        testIsValid = false;
        currentStartTimeStamp = 0;
        statsVoltage.clearStats(1);
        statsCurrent.clearStats(1);
        statsPower.clearStats(1);
        statsPowerFactor.clearStats(1);
        seqErrorList.clear();
        activeSeqError = SeqError();
    }
};
