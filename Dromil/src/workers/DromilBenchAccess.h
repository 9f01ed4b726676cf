#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Linux/workers/OperatorPrompt.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilStatus.h"
#include "structs/ChargerControllerStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What the core lends the charger tests beyond its public requests and
// signals: the records it owns, its prompt and the few steps of its own a
// test needs. The core fills it once; the bench reaches into nothing else.
struct DromilBenchAccess
{
    DromilStatus& status;
    const DromilFixedConfig& fixedConfig;
    const MetCalibration& calibration;
    const ChargerControllerStatus& ccm;
    const SerialComGfciStatus& gfci;
    const SerialComPerifStatus& perif;
    OperatorPrompt& prompt;
    // Monotonic milliseconds and local wall time, the core's clocks.
    std::function<qint64()> nowMs;
    std::function<QDateTime()> now;
    // The pending initialisation or calibration error as a start refusal.
    std::function<ErrorCodeString()> pendingStartError;
    std::function<void(DromilStatus::EV_USER_INPUT_STATE, const QString&)> setPrompt;
    // Idle without cancelling a sequence.
    std::function<void()> enterIdle;
};
