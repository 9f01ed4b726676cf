#pragma once

#include "Common/ui/utils/u_WaveformView.h"
#include "Linux/ui/FormOwner.h"

#include <QColor>
#include <QString>

#include <array>

class Ui_u_WaveformDisplay;

// Samples of the console's three waveforms (reference, TUT, error) over one
// to four cycles of 256 samples, and the full scales the display derives.
struct WaveInfo
{
    static constexpr int channels = 3;
    static constexpr int samples = 1024;
    static constexpr int samplesPerCycle = 256;
    static constexpr int maxCycles = samples / samplesPerCycle;

    std::array<std::array<double, samples>, channels> dataPoints{};
    std::array<bool, channels> enable{};
    qint32 numOfCycles = 1;
    double maxRefTutAmplitude = 0;
    double maxErrAmplitude = 0;
};

struct PlotColors
{
    QColor RefColor;
    QColor TutColor;
    QColor ErrColor;
};

// Draws the reference and TUT on one vertical scale and the error on its own,
// labels each scale's full value with the channel unit, shows a legend and
// marks the horizontal axis in degrees. It keeps its own copy of the samples,
// so it redraws or switches a channel without new ones.
class u_WaveformDisplay : public FormOwner<u_WaveformView, Ui_u_WaveformDisplay>
{
    Q_OBJECT

public:
    u_WaveformDisplay(const QString& unit, QWidget* parent = nullptr);

    void setWaveformDisplay(const WaveInfo& info);
    void updatePlotColors(const PlotColors& plotColors);
    void setPlotChanVisible(int channel, bool visible);
    void clear();

    const WaveInfo& waveInfo() const { return wInfo; }

    // The one-digit full scale at or above a magnitude: 169.7 gives 200.
    static double fullScale(double magnitude);

private:
    WaveInfo wInfo;
};
