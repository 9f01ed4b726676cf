#pragma once

#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/Dornel5MainApp/Dornel5Modes.h"

#include <QJsonObject>
#include <QMetaType>

// The charger tester's user preferences; here those the charging session
// and the load boxes read.
class DromilPreferences : public I_Jsonable
{
public:
    DromilPreferences() = default;
    // Defaults, then each key present with its JSON type.
    explicit DromilPreferences(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const DromilPreferences& other) const;
    bool operator!=(const DromilPreferences& other) const { return !(*this == other); }

    qint32 pwrDelToB2Interval = 200; // ms: longest wait for the DC current to drop after stop-charging
    bool skipLoadboxSelfTest = false;
    quint8 dornel5HeaterBoardToUse = DORNEL5_HEATER_BOARD_ALL; // a DORNEL5_HEATER_BOARD
};

Q_DECLARE_METATYPE(DromilPreferences)
