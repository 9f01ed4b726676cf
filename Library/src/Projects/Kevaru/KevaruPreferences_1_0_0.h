#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/StdPulseParams.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

class QColor;

// The field tester's user preferences, revision 1.0.0: phase colours,
// beeper, units, brightness, sequence pacing, names, the calibration-due
// notice, the standard-pulse output, regional defaults and the user's own
// labels for six identifying fields. The revision is a constant of the code:
// written, never read.
class KevaruPreferences_1_0_0 : public I_Jsonable
{
public:
    // Travels as an integer, stored without a range check (isValid judges it).
    enum Colors : qint32 { Red, Blue, Green, Brown, Black, Orange, Yellow, Purple };

    KevaruPreferences_1_0_0() = default;
    explicit KevaruPreferences_1_0_0(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    ErrorCodeString isValid() const;

    // The stamp (insertedBy, insertedDateTime) is not compared.
    bool operator==(const KevaruPreferences_1_0_0& other) const;
    bool operator!=(const KevaruPreferences_1_0_0& other) const { return !(*this == other); }

    // A value outside the enumeration: empty name, black.
    static QString getColorName(Colors color);
    // 0xAARRGGBB, opaque: the table behind the two colour operations.
    static quint32 getRgb(Colors color);
    static quint32 getLightRgb(Colors color);
    // Defined with the program's screens, which link the GUI module; the
    // records themselves need Qt Core only.
    static QColor getQColor(Colors color);
    static QColor getLigthQColor(Colors color);
    static const QList<Colors>& getAvailableColors();

    Version rev{1, 0, 0, 'r'};
    Colors colorPHA = Red;
    Colors colorPHB = Yellow;
    Colors colorPHC = Blue;
    bool beeperSound = true;
    bool useFahrenheit = true;
    bool brightnessAutoAdjust = false;
    bool useRegistration = true;
    qint32 delayBetweenTests = -1; // s; below 1 the sequence waits for the user
    double defaultMultiplierLimit = 10.0;
    double brightnessLevel = 60.0; // percent
    QString userName = QStringLiteral("ORVANE");
    QString sysName = QStringLiteral("FEXO. 19");
    qint32 calDueNotifyDays = 30;
    StdPulseParams stdPulseParams;
    QString defaultCtTestType = QStringLiteral("BURDEN + RATIO");
    QString defaultCountry = QStringLiteral("United States");
    QString defaultState = QStringLiteral("AL");
    QString nomMeterSN = QStringLiteral("Meter SN");
    QString nomUtilitySerial = QStringLiteral("Utility Serial");
    QString nomCommSerial = QStringLiteral("Comm Serial");
    QString nomSite = QStringLiteral("Site");
    QString nomLocID = QStringLiteral("Loc. ID");
    QString nomLocCode = QStringLiteral("Loc. Code");
    QString insertedBy;
    QDateTime insertedDateTime;
};

QJsonValue toQJsonValue(KevaruPreferences_1_0_0::Colors value);
void fromQJsonVal(const QJsonValue& json, KevaruPreferences_1_0_0::Colors& value);
