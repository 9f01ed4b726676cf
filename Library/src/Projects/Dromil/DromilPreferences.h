#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"
#include "Projects/Dornel5MainApp/Dornel5Modes.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The user's settings of the charger tester, kept in "userPref.json"; the
// revision read is kept as it was.
class DromilPreferences : public I_Jsonable
{
public:
    DromilPreferences() = default;
    // Defaults, then each key present with its JSON type; integers truncated.
    explicit DromilPreferences(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The first broken rule, code 4.
    ErrorCodeString isValid() const;

    // The stamp (insertedBy, insertedDateTime) is not part of the identity.
    bool operator==(const DromilPreferences& other) const;
    bool operator!=(const DromilPreferences& other) const { return !(*this == other); }

    Version rev{1, 0, 0, 'r'};
    bool beeperSound = true;
    bool useFahrenheit = true;
    bool brightnessAutoAdjust = false;
    double brightnessLevel = 60.0; // 40 to 100 unless it follows the ambient light
    QString userName = QStringLiteral("ORVANE");
    QString sysName = QStringLiteral("Fexo1");
    qint32 calDueNotifyDays = -1;
    qint32 digitsForKWh = 4;
    bool use50HzFreq = false;
    QString defaultCountry = QStringLiteral("United States");
    QString defaultState = QStringLiteral("AL");
    double rampRateValue = 0.5;
    qint32 rampRatePeriod = 1;
    bool includeDin70121 = true;
    bool includeIso15118_2 = true;
    bool includeIso15118_20 = false; // stored and shown only: no session offers it
    qint32 pwrDelToB2Interval = 200; // ms: longest wait for the DC current to drop after stop-charging
    bool showInstValues = false;
    bool skipLoadboxSelfTest = false;
    quint8 dornel5HeaterBoardToUse = DORNEL5_HEATER_BOARD_ALL; // a DORNEL5_HEATER_BOARD
    bool allow800VTest = false;
    double acTolType = 0.1;
    double dcTolType = 0.1;
    QString insertedBy;
    QDateTime insertedDateTime;
};

Q_DECLARE_METATYPE(DromilPreferences)
