#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// What the operator of a meter test board may change, kept in "userPref.json".
class PazzikPreferences : public I_Jsonable
{
public:
    // The nomenclature labels in the user interface's language.
    PazzikPreferences();
    // Defaults, then each key present with its JSON type; integers truncated.
    explicit PazzikPreferences(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // The first broken rule.
    ErrorCodeString isValid() const;

    // The stamp (insertedBy, insertedDateTime) is not part of the identity.
    bool operator==(const PazzikPreferences& other) const;
    bool operator!=(const PazzikPreferences& other) const { return !(*this == other); }

    Version rev{1, 0, 0, 'r'};
    bool beeperSound = true;
    bool titleFlashing = true;
    bool useFahrenheit = true;
    bool useRegistration = true;
    QString userName = QStringLiteral("ORVANE");
    QString sysName = QStringLiteral("Pazzik");
    qint32 calDueNotifyDays = 30;
    QString locationCode;
    bool captureTestNotes = true;
    QString nomMeterSN;
    QString nomUtilitySerial;
    QString nomCommSerial;
    QString nomLocCode;
    QString language = QStringLiteral("English");
    QString insertedBy;
    QDateTime insertedDateTime;
};

Q_DECLARE_METATYPE(PazzikPreferences)
