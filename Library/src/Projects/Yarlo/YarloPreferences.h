#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The console user's settings, the content of "userPref.json": how results
// are shown, the automatic rundown, printout and HTTP server switches, the
// hold-and-measure time, names and serial texts. Reads the key set of earlier
// software too (no "rev", display choices as numbers) and converts it.
class YarloPreferences : public I_Jsonable
{
public:
    // -1 in each is "no valid choice": only the readers produce it and
    // isValid refuses it.
    enum AbsoluteVsRatio : qint32 { AbsoluteVsRatioUnknown = -1, AbsoluteValues = 0, PercentRatio = 1 };
    enum RsultType : qint32 { RsultTypeUnknown = -1, RCF = 0, PercentError = 1 };
    enum PhaseType : qint32 { PhaseTypeUnknown = -1, Degrees = 0, MilliRads = 1, Minutes = 2 };
    enum ReferenceAmps : qint32 { ReferenceAmpsUnknown = -1, OneAmp = 1, FiveAmps = 5 };

    static Version layoutRev() { return Version(2, 0, 0, 'r'); }

    YarloPreferences() = default;
    explicit YarloPreferences(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    // Code 4 with the first check that fails.
    ErrorCodeString isValid() const;

    // Who saved the record and when take no part.
    bool operator==(const YarloPreferences& other) const;
    bool operator!=(const YarloPreferences& other) const { return !(*this == other); }

    Version rev = layoutRev();
    AbsoluteVsRatio avrType = AbsoluteValues;
    RsultType rType = RCF;
    PhaseType mType = Degrees;
    bool enableAutoRundown = true;
    bool enableAutoPrint = true;
    bool enableHttpServer = false;
    bool showTcf = false;
    bool useTightTolerance = false;
    qint32 holdAndMeasureSeconds = 3; // 1 to 9
    QString userName = QStringLiteral("ORVANE");
    QString sysName = QStringLiteral("YARLO");
    qint32 calDueNotifyDays = 30; // -1 switches the calibration-due notice off
    QString moduleSerial;
    QString refXfrmSerial;
    QString insertedBy;
    QDateTime insertedDateTime;

private:
    void readOlderKeys(const QJsonObject& object);
};

// By name; a value without a name writes the name of -1, an unknown name
// reads as -1, and a JSON value that is not a string leaves the target alone.
QJsonValue toQJsonValue(YarloPreferences::AbsoluteVsRatio value);
QJsonValue toQJsonValue(YarloPreferences::RsultType value);
QJsonValue toQJsonValue(YarloPreferences::PhaseType value);
QJsonValue toQJsonValue(YarloPreferences::ReferenceAmps value);
void fromQJsonVal(const QJsonValue& json, YarloPreferences::AbsoluteVsRatio& value);
void fromQJsonVal(const QJsonValue& json, YarloPreferences::RsultType& value);
void fromQJsonVal(const QJsonValue& json, YarloPreferences::PhaseType& value);
void fromQJsonVal(const QJsonValue& json, YarloPreferences::ReferenceAmps& value);

Q_DECLARE_METATYPE(YarloPreferences)
