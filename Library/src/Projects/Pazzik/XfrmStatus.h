#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/AuxXfrmState.h"

#include <QJsonObject>
#include <QMetaType>

#include <cstdint>

// The bus worker's shadow of the transformer board: the states last sent.
class XfrmStatus : public I_Jsonable
{
public:
    XfrmStatus() = default;
    explicit XfrmStatus(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const XfrmStatus& other) const;
    bool operator!=(const XfrmStatus& other) const { return !(*this == other); }

    uint8_t addr = 0;
    AmpXfrmState amplifierXfrmState;
    AuxXfrmState auxileryXfrmState;
};

Q_DECLARE_METATYPE(XfrmStatus)
