#pragma once

#include "Common/ui/utils/u_WaveformView.h"

#include <QColor>

#include <memory>

class Ui_u_WaveformDisplay;

// Up to six sampled waveforms (three voltages, three currents) over one to
// four cycles of 256 samples, voltages and currents each on a symmetric
// scale of one significant digit, with a legend, amplitude labels, dashed
// half-cycle lines and a degree scale underneath.
class u_WaveformDisplay : public u_WaveformView
{
    Q_OBJECT

public:
    static constexpr int numSamples = 1024;
    static constexpr int samplesPerCycle = 256;
    static constexpr int maxCycles = 4;

    struct WaveInfo
    {
        double dataPoints[6][numSamples] = {};
        bool enable[6] = {false, false, false, false, false, false};
        qint32 numOfCycles = 1;
        double maxVolAmplitude = 0;
        double maxCurAmplitude = 0;
        bool showProbeCurrent = false;
    };
    struct PlotColors
    {
        QColor VaColor, VbColor, VcColor, IaColor, IbColor, IcColor;
    };

    explicit u_WaveformDisplay(QWidget* parent = nullptr);
    ~u_WaveformDisplay() override;

    void clear();
    void setWaveformDisplay(const WaveInfo& info);
    void updatePlotColors(const PlotColors& colors);
    // The peak rounded up to one significant digit; 0 for no usable peak.
    static double roundUpAmplitude(double peak);

    const WaveInfo& waveInfo() const { return *wInfo; }
    Ui_u_WaveformDisplay* form() const { return ui; }

private:
    void showCurrentLegend();

    Ui_u_WaveformDisplay* ui;
    // On the heap: six rows of samples are too large for a widget member
    // that pages keep by value.
    std::unique_ptr<WaveInfo> wInfo;
};
