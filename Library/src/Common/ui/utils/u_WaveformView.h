#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;
class QLayout;
class QScrollArea;

// Sampled waveforms of N channels over whole cycles, each channel against one
// of K symmetric vertical scales: a zero axis, dashed half-cycle lines, a
// degree strip underneath, each scale's full value at the corners of its side
// with its title beside the plot, and a legend line per drawn channel.
// A program's display builds its own form and record, then binds the record's
// fields once; the view draws that record in place, so it is never copied,
// and prepare() cleans the samples and fills in the full scales after the
// owner changed it.
class u_WaveformView : public QWidget
{
    Q_OBJECT

public:
    enum Side { LeftSide, RightSide };

    struct Scale
    {
        double* fullScale = nullptr; // the record's field that receives the full value
        // The full value of a peak above 0.
        std::function<double(double)> roundUp;
        QLabel* positive = nullptr;
        QLabel* negative = nullptr;
        QLabel* title = nullptr;
        Side side = LeftSide;
        QString unit;
        int decimals = 3;
    };

    struct Channel
    {
        double* samples = nullptr; // room for maxCycles whole cycles
        bool* enabled = nullptr;
        int scale = 0;
        Qt::PenStyle style = Qt::SolidLine;
        int width = 2;
        QLabel* legend = nullptr;
    };

    // The widgets of the owner's form that the view places and fills.
    struct Parts
    {
        QScrollArea* scrollArea = nullptr;
        QWidget* contents = nullptr;
        QLayout* contentsLayout = nullptr;
        QLabel* ticks = nullptr;
    };

    // The curves, in the scroll area's contents.
    class WDrawingArea : public QWidget
    {
    public:
        explicit WDrawingArea(u_WaveformView* display);

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        u_WaveformView* wDisplay;
    };

    u_WaveformView(int samplesPerCycle, int maxCycles, QWidget* parent = nullptr);

    // Caps the cycles, replaces every non-finite sample of an enabled channel
    // by 0, sets each scale from the largest magnitude of its enabled
    // channels, writes the scale labels and schedules a repaint.
    void prepare();
    // Switches a channel on or off, keeping its samples, and prepares again;
    // false and a warning for a channel that does not exist.
    bool setChannelVisible(int channel, bool visible);
    void setChannelColor(int channel, const QColor& color);
    QColor channelColor(int channel) const;

    int channelCount() const { return channels.size(); }
    int scaleCount() const { return scales.size(); }
    double fullScaleOf(int scale) const;
    int samplesPerCycle() const { return cycleSamples; }
    int maxCycles() const { return cycleLimit; }
    WDrawingArea* drawingArea() const { return wDrawArea; }

    static double sanitizeValue(double value);
    // A peak rounded up at its leading digit: ceil(m / 10^k) * 10^k with
    // k = log10(m) truncated (123.4 -> 200, 0.05 -> 0.1); 0 for no usable peak.
    static double roundUpOneDigit(double peak);

protected:
    // Once, after the owner's form is built: the form's parts, the record's
    // cycle count, its scales and its channels (each naming its scale).
    void bind(const Parts& parts, qint32* cycles, const QVector<Scale>& scales, const QVector<Channel>& channels);
    // A channel whose scale is 0 (all its samples 0) lies on the zero axis
    // instead of being left out.
    void setDrawsUnscaledChannels(bool draws) { drawsUnscaled = draws; }
    // The room kept right of the plot for the legend lines; a display
    // without a legend gives it 0 and its plot takes that width.
    void setLegendWidth(int pixels) { legendWidth = pixels; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showScaleTexts();
    void placeLabels();
    void drawDegreeStrip();
    void fillBackground();

    const int cycleSamples;
    const int cycleLimit;
    Parts form;
    qint32* cycles = nullptr;
    QVector<Scale> scales;
    QVector<Channel> channels;
    QVector<QColor> colors;
    WDrawingArea* wDrawArea = nullptr;
    bool drawsUnscaled = false;
    int legendWidth = 100;
};
