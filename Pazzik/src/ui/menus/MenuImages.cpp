#include "MenuImages.h"

#include <QHash>
#include <QPair>

QString MenuImages::getImage(const QString& key, const QString& language)
{
    using Picture = QPair<QString, QString>;
    static const QHash<QString, Picture> pictures = {
        {QStringLiteral("MANUAL"), {QStringLiteral("01_MainMenu"), QStringLiteral("manual")}},
        {QStringLiteral("SEQUENCE"), {QStringLiteral("01_MainMenu"), QStringLiteral("sequence")}},
        {QStringLiteral("SETTINGS"), {QStringLiteral("01_MainMenu"), QStringLiteral("settings")}},
        {QStringLiteral("DATABASE"), {QStringLiteral("01_MainMenu"), QStringLiteral("database")}},
        {QStringLiteral("DRIVE"), {QStringLiteral("02_ManualMode"), QStringLiteral("drive")}},
        {QStringLiteral("PLC"), {QStringLiteral("02_ManualMode"), QStringLiteral("plc")}},
        {QStringLiteral("DISC."), {QStringLiteral("02_ManualMode"), QStringLiteral("disconnect")}},
        {QStringLiteral("PREFS"), {QStringLiteral("03_Settings"), QStringLiteral("prefs")}},
        {QStringLiteral("SYSTEM"), {QStringLiteral("03_Settings"), QStringLiteral("system")}},
        {QStringLiteral("TEMPS"), {QStringLiteral("05_SystemInformation"), QStringLiteral("tempInfo")}},
        {QStringLiteral("CONFIG"), {QStringLiteral("05_SystemInformation"), QStringLiteral("configurations")}},
        {QStringLiteral("CAL"), {QStringLiteral("05_SystemInformation"), QStringLiteral("calibrationInfo")}},
        {QStringLiteral("GENERAL"), {QStringLiteral("04_Preferences"), QStringLiteral("generalOptions")}},
        {QStringLiteral("USERS"), {QStringLiteral("04_Preferences"), QStringLiteral("user")}},
        {QStringLiteral("TESTING"), {QStringLiteral("04_Preferences"), QStringLiteral("testingOptions")}},
        {QStringLiteral("CAL2"), {QStringLiteral("04_Preferences"), QStringLiteral("calibration")}},
        {QStringLiteral("LOGS"), {QStringLiteral("06_Diagnostics"), QStringLiteral("logs")}},
        {QStringLiteral("DB VIEWER"), {QStringLiteral("06_Diagnostics"), QStringLiteral("dbViewer")}},
        {QStringLiteral("STATUS"), {QStringLiteral("06_Diagnostics"), QStringLiteral("statusInfo")}},
    };
    const auto found = pictures.constFind(key);
    const bool spanish = language == QLatin1String("Spanish");
    if (found == pictures.constEnd() || (spanish && key == QLatin1String("DATABASE")))
        return QString();
    return QStringLiteral(":/resources/images/MenuButtons/") + found->first + QLatin1Char('/') + found->second
           + (spanish ? QStringLiteral("_es.png") : QStringLiteral(".png"));
}
