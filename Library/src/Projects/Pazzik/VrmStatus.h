#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/Pazzik/PazzikModuleEnums.h"
#include "Projects/Pazzik/currentModeFlags.h"

#include <QJsonObject>
#include <QMetaType>

#include <cstdint>

// The bus worker's shadow of one socket module: what it last polled and sent.
class VrmStatus : public I_Jsonable
{
public:
    VrmStatus() = default;
    explicit VrmStatus(int address) : addr(uint8_t(address)) {}
    explicit VrmStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const VrmStatus& other) const;
    bool operator!=(const VrmStatus& other) const { return !(*this == other); }

    uint8_t addr = 0;
    MeterConnStatus meterConnected = MTR_DISCONNECTED;
    bool releasePressed = false;
    uint8_t socketForm = 0;
    bool disconnectMode = false;
    bool plcMode = false;
    currentModeFlags currentModes;
    SorP ampXfrmSorP = series;
    bool auxXfrmEnabled = false;
};

Q_DECLARE_METATYPE(VrmStatus)
