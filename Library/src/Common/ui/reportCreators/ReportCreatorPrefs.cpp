/*
 * Converts the logo placement to JSON text and back; a failed parse is reported through ok and
 * selects 0.
 */
#include "ReportCreatorPrefs.h"

QJsonValue toQJsonValue(ReportCreatorPrefs::LogoOptions value)
{
    return QString::number(qint32(value));
}

void fromQJsonVal(const QJsonValue& json, ReportCreatorPrefs::LogoOptions& value)
{
    bool ok = false;
    const qint32 number = json.isString() ? json.toString().toInt(&ok, 10) : 0;
    value = ReportCreatorPrefs::LogoOptions(ok ? number : 0);
}
