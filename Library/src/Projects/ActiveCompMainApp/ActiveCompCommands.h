#pragma once

#include <QMetaType>
#include <QtGlobal>

// The active compensation board's own commands on the board bus (address 194).
enum ACTIVE_COMP_COMMANDS : quint8 {
    ACTIVE_COMP_GET_STATUS = 100,       // reply: ActiveCompStatus
    ACTIVE_COMP_GOTO_ACTIVE_MODE = 101, // second byte 1: compensate, 0: idle
    ACTIVE_COMP_GET_ADC_BUFFER = 102,   // second byte: ACTIVE_COMP_ADC1 channel; reply: ActiveCompAdcResultsBuffer
};

// The channels of the board's ADC1.
enum ACTIVE_COMP_ADC1 : qint32 {
    ADC1_SENSE_VOLTAGE = 0,
    ADC1_COMP_VOLTAGE = 1,
    ADC1_COMP_CURRENT = 2,
    ADC1_NUM_CHANNELS = 3,
};

Q_DECLARE_METATYPE(ACTIVE_COMP_ADC1)
