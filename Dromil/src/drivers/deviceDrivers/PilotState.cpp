#include "drivers/deviceDrivers/PilotState.h"

#include <QString>

namespace {
const QString kReady = QStringLiteral("PILOT STATE READY");
const QString kIdle = QStringLiteral("PILOT STATE IDLE");
const QString kFaulted = QStringLiteral("PILOT STATE FAULTED");
const QString kSna = QStringLiteral("PILOT STATE SNA");
}

QJsonValue toQJsonValue(PILOT_STATE value)
{
    switch (value) {
    case PILOT_STATE_READY:
        return kReady;
    case PILOT_STATE_IDLE:
        return kIdle;
    case PILOT_STATE_FAULTED:
        return kFaulted;
    default:
        return kSna;
    }
}

void fromQJsonVal(const QJsonValue& json, PILOT_STATE& value)
{
    if (!json.isString())
        return;
    const QString text = json.toString();
    if (text == kReady)
        value = PILOT_STATE_READY;
    else if (text == kIdle)
        value = PILOT_STATE_IDLE;
    else if (text == kFaulted)
        value = PILOT_STATE_FAULTED;
    else
        value = PILOT_STATE_SNA;
}
