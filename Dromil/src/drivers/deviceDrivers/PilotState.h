#pragma once

#include <QJsonValue>
#include <QtGlobal>

// The Tesla charger's pilot state as its status frame reports it.
enum PILOT_STATE : quint32 {
    PILOT_STATE_READY = 0,
    PILOT_STATE_IDLE = 1,
    PILOT_STATE_FAULTED = 2,
    PILOT_STATE_SNA = 3,
};

// Any value outside the table writes as "PILOT STATE SNA"; an unknown text
// reads as PILOT_STATE_SNA; a value that is not text leaves the target alone.
QJsonValue toQJsonValue(PILOT_STATE value);
void fromQJsonVal(const QJsonValue& json, PILOT_STATE& value);
