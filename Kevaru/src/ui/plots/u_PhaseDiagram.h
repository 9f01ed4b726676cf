#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// Directions of the three voltages and three currents on a reference circle:
// angles grow clockwise from the right-hand horizontal, voltages reach the
// circle, currents three quarters of it. Lengths carry no magnitude.
class u_PhaseDiagram : public QWidget
{
    Q_OBJECT

public:
    struct PhasorValues
    {
        bool visible[6] = {false, false, false, false, false, false};
        double phase[6] = {0, 0, 0, 0, 0, 0};
    };
    struct PlotColors
    {
        QColor VaColor, VbColor, VcColor, IaColor, IbColor, IcColor;
    };

    explicit u_PhaseDiagram(QWidget* parent = nullptr);

    void clear();
    void setPhaseDiagram(const PhasorValues& values);
    void updatePlotColors(const PlotColors& colors);

    const PhasorValues& phasors() const { return mPhasor; }
    QColor color(int channel) const { return waveColor[channel]; }
    double radiusUnit() const { return pdRadius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QFont labelFont;
    PhasorValues mPhasor;
    QString waveLabel[6];
    QColor waveColor[6];
    double pdWidth = 0;
    double pdHeight = 0;
    double pdRadius = 0;
};
