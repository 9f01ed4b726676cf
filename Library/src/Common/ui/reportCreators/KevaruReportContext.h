#pragma once

#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/structs/staticStructs/Service.h"
#include "Common/ui/reportCreators/ReportCreatorPrefs.h"
#include "Common/ui/reportCreators/ReportFonts.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVector>

class ReportDocument;
class ReportTable;

// What every section of the field tester's report reads and draws with: the
// creator's copies of the result, the station and the preferences, the
// station's service, the phase colours, the page and the table renderer.
struct KevaruReportContext
{
    ReportDocument& document;
    ReportTable& tables;
    const MeterStationSequenceResult& sequenceResult;
    const MeterStation& site;
    const Service& siteService;
    const ReportCreatorPrefs& prefs;
    const QVector<QColor>& phColors;
    const ReportFonts& fonts = ReportFonts::kevaru();

    // "Jun-27-2025 3:05 PM" in the instrument's local time.
    static QString getLocalDateTime(const QDateTime& dateTime);
    // A number for a table cell; "-" when it is not finite (a division by a
    // zero duration, current or fundamental), never "nan" or "inf"; a figure
    // that rounds to zero carries no sign.
    static QString number(double value, int decimals);
    static const QStringList& phChar();

    // A heading in the font given, baseline at (x, current y), shrunk when
    // wider than the room to the right margin.
    void drawTitle(const QString& text, const QFont& font, double x = 0);
    // Free text in the 12 pt font from the current y, wrapped at the margin;
    // y moves down one line per line drawn.
    void drawTextLines(const QString& text);
    QFont underlined(const QFont& font) const;
};
