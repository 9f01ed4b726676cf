#pragma once

#include "Common/ui/utils/u_PhasePlotter.h"

#include <QImage>
#include <QMap>
#include <QPolygonF>

class QTimer;

// Ratio error (%) against phase error (minutes) of up to three CTs (phases
// 0 to 2), each with the accuracy parallelogram of its class and, for a
// multiplier above 1, the wider parallelogram of the multiplied class. Both
// axes stay symmetric about the origin and are tied by the parallelogram's
// slope (52 minutes per percent), so every parallelogram and point fits.
class u_RatioPlotter : public u_PhasePlotter
{
    Q_OBJECT

public:
    struct Range
    {
        double min = -1;
        double max = -1;
    };

    u_RatioPlotter(int plotWidth, int plotHeight, QWidget* parent);
    ~u_RatioPlotter() override;

    void setAccuracyClass(int phase, double accuracy);
    void setMultiplier(int phase, double multiplier);
    void setPhasePoints(int phase, const QList<QPointF>& points);
    void setPhaseVisible(int phase, bool visible) override;
    void setIEEEParalStyle(int phase, const QPen& pen, const QBrush& brush);
    void setUserDefParalStyle(int phase, const QPen& pen, const QBrush& brush);
    // A phase in its colour: its points, its class outlined and the
    // multiplied class hatched, each phase with a hatch of its own.
    void setPhaseStyle(int phase, const QColor& color);

    void setErrText(const QString& text);
    void clearErrText();
    void setErrFont(const QFont& font) { errTextFont = font; }
    void setErrBrush(const QBrush& brush) { errTextBrush = brush; }
    void setErrColor(const QColor& color) { errTextColor = color; }
    void setTextStyle(const QFont& font, const QColor& color);
    void setErrTextBlink(bool on);
    bool isErrTextBlinking() const;

    double getPhaseMultiplier(int phase) const { return multipliers.value(phase, -1); }
    double getPhaseAccClass(int phase) const { return accuracyClasses.value(phase, -1); }
    QPolygonF errorParallegramPolygon(int phase) const;

    static double getPhaseErr(double accuracy);
    static double getAccClass(double phaseErr);
    static double getIdealPhaseLimit(double phaseErr);
    static double getIdealAccuracyLimit(double accuracy);
    static QList<QPointF> getPolygonPoints(double accuracy);

    // The layers, for whoever checks the drawing.
    int ieeeLayerOf(int phase) const { return ieeeParalLayers.value(phase, -1); }
    int userDefLayerOf(int phase) const { return userDefParalLayers.value(phase, -1); }
    int errLayer() const { return errTextLayer; }

private:
    void initChart();
    void createPlotLayers();
    Range getYPlotLimits() const;
    Range getXPlotLimits() const;
    bool replotIfNeedsRescaling() override;
    void plotAll() override;
    void drawIEEEParal(int phase);
    void drawUserDefParal(int phase);
    void plotPhasePoints(int phase) override;
    void writeErrMessage();
    void blinkTick();
    double multiplierOf(int phase) const;

    QMap<int, double> accuracyClasses;
    QMap<int, double> multipliers;
    QMap<int, int> ieeeParalLayers;
    QMap<int, int> userDefParalLayers;
    int errTextLayer = -1;
    QMap<int, QPen> ieeeParalPens;
    QMap<int, QBrush> ieeeParalBrushes;
    QMap<int, QPen> userDefParalPens;
    QMap<int, QBrush> userDefParalBrushes;
    QBrush errTextBrush;
    QFont errTextFont;
    QColor errTextColor;
    QFont textFont;
    QColor textColor;
    QString errText;
    QTimer* errTextTimer = nullptr;
    // Each plotter blinks on its own: a second plotter's blink must not
    // restore this one's picture.
    QPixmap blinkSaved;
    int blinkLevel = 255;
};
