#pragma once

#include <QColor>
#include <QJsonValue>
#include <QString>

// The options a report creator is built with: phase colours of the tables,
// registration or percent error, an optional logo, the output file and the
// user's own words for a few labels. A plain value, never stored by the
// programs; the page that exports a report fills one per export.
class ReportCreatorPrefs
{
public:
    enum LogoOptions : qint32 {
        topLeft = 0,
        topLeftWatermark = 1,
        topRight = 2,
        topRightWatermark = 3,
        centerLargeWatermark = 4,
        centerSmallWatermark = 5,
    };

    QColor colorPhaseA = QColor(255, 0, 0);
    QColor colorPhaseB = QColor(255, 204, 0);
    QColor colorPhaseC = QColor(0, 0, 255);
    bool useRegistration = true;
    bool includeAfAl = true;
    LogoOptions logoOptions = topLeft;
    // Empty: no logo.
    QString customLogoPath;
    QString reportFileName;
    // Opacity of the watermark placements, 0 to 1.
    double logoTransparency = 1.0;
    QString nomMeterSN;
    QString nomUtilitySerial;
    QString nomCommSerial;
    QString nomSite;
    QString nomLocID;
    QString nomLocCode;
};

// Written as a string holding the number ("0" to "5"); a value that is not a
// string or not an integer reads as topLeft, other numbers are kept as they are.
QJsonValue toQJsonValue(ReportCreatorPrefs::LogoOptions value);
void fromQJsonVal(const QJsonValue& json, ReportCreatorPrefs::LogoOptions& value);
