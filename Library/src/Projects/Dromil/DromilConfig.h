#pragma once

#include "Common/structs/PartNumber.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>

// The charger tester's configuration; here what the charging session and
// the peripherals read: the main board's part number, whose revision picks
// the Tesla CAN transceiver pins and the GFCI board's firmware images.
class DromilConfig : public I_Jsonable
{
public:
    DromilConfig() = default;
    // Defaults, then each key present with its JSON type.
    explicit DromilConfig(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const DromilConfig& other) const;
    bool operator!=(const DromilConfig& other) const { return !(*this == other); }

    PartNumber mainBoardPN;
};

Q_DECLARE_METATYPE(DromilConfig)
