#pragma once

#include "Common/ui/utils/WaveTraceView.h"

#include <QColor>

class Ui_u_WaveformDisplay;

// Up to six sampled waveforms (three voltages, three currents) over one to
// four cycles of 256 samples, voltages and currents each on a symmetric
// scale of one significant digit, with a legend, amplitude labels, dashed
// half-cycle lines and a degree scale underneath.
class u_WaveformDisplay : public WaveTraceView<6>
{
    Q_OBJECT

public:
    struct PlotColors
    {
        QColor VaColor, VbColor, VcColor, IaColor, IbColor, IcColor;
    };

    explicit u_WaveformDisplay(QWidget* parent = nullptr);
    ~u_WaveformDisplay() override;

    void updatePlotColors(const PlotColors& colors);

    Ui_u_WaveformDisplay* form() const { return ui; }

protected:
    // The current legend: the probes' or the phases'.
    void shown() override;

private:
    Ui_u_WaveformDisplay* ui;
};
