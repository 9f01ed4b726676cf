#pragma once

#include "Common/structs/MetPowerPair.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

class KevaruStatus;
class QLabel;

// What the live views and the site scan result share: channel presence in
// a service, the meter form's power pairs as the screens caption them,
// angle wrapping, bounded access to the engine's channel lists, the phase
// colour style sheets and the coloured chart title.
class LivePageTools
{
public:
    LivePageTools() = delete;

    static const QStringList& phaseLetters();

    static bool hasChannel(const Service& service, int channel) { return service.chan(channel).rms() != 0; }
    // Forms 5 and 45 take phase B as the second voltage of pairs 1 and 3.
    static MetPowerPairsSet screenPowerPairs(const MeterFormInfo& form);
    // "A" for 0, "B" for 1 or -1, "C" for 2 or -2, "N" for anything else.
    static QString secondVoltageLetter(qint32 v2);

    // Rounded to 3 decimals, then wrapped into [0, 360).
    static double ang(double degrees);
    // Wrapped into [-180, 180).
    static double wrap180(double degrees);
    // A difference of angles as shown: rounded to 3 decimals, wrapped into
    // [-180, 180), never "-0.000".
    static double angDiff(double degrees);

    // Element n of a channel list, a default element past its end.
    template <typename T>
    static T at(const QVector<T>& list, int n)
    {
        return n >= 0 && n < list.size() ? list.at(n) : T();
    }

    // A probe counts when calibrated, or any probe in external calibration.
    static bool probeUsable(const KevaruStatus& status, int probe);

    using Colors = KevaruPreferences1_0_1::Colors;
    static Colors phaseChoice(const KevaruPreferences1_0_1& prefs, int phase);
    static QColor phaseColor(const KevaruPreferences1_0_1& prefs, int phase);
    // The phase group, its banner and its fields in the phase's colour.
    static QString groupCss(Colors phase);
    static QString bannerCss(Colors phase);
    static QString fieldCss(Colors phase);

    // One character a line, for the narrow view-name label.
    static QString vertical(const QString& text);

    // The chart title: each name in its colour, " + " in black between; the
    // names flagged as outlines are stroked when there is more than one.
    struct TitlePart
    {
        QString text;
        QColor color;
        bool outline = false;
    };
    static QImage plotTitle(const QVector<TitlePart>& parts, const QSize& size);
};
