#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class Ui_u_WaveformDisplay;

// Up to six sampled waveforms (three voltages, three currents) over one to
// four cycles of 256 samples, voltages and currents each on a symmetric
// scale of one significant digit, with a legend, amplitude labels, dashed
// half-cycle lines and a degree scale underneath.
class u_WaveformDisplay : public QWidget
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

    // The curves, in the scroll area of the display.
    class WDrawingArea : public QWidget
    {
    public:
        explicit WDrawingArea(u_WaveformDisplay* display);

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        u_WaveformDisplay* wDisplay;
    };

    explicit u_WaveformDisplay(QWidget* parent = nullptr);
    ~u_WaveformDisplay() override;

    void clear();
    void setWaveformDisplay(const WaveInfo& info);
    void updatePlotColors(const PlotColors& colors);
    static double sanitizeValue(double value);
    // The peak rounded up to one significant digit; 0 for no usable peak.
    static double roundUpAmplitude(double peak);

    const WaveInfo& waveInfo() const { return *wInfo; }
    Ui_u_WaveformDisplay* form() const { return ui; }
    WDrawingArea* drawingArea() const { return wDrawArea; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeLabels();
    void drawDegreeScale();

    Ui_u_WaveformDisplay* ui;
    // On the heap: six rows of samples are too large for a widget member
    // that pages keep by value.
    std::unique_ptr<WaveInfo> wInfo;
    WDrawingArea* wDrawArea;
    QColor colors[6];
    static const Qt::PenStyle styles[6];
    static const int widths[6];
};
