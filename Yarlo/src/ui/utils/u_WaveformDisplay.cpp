/*
 * Plots up to three sampled waveforms with their scales, legend and degree marks.
 * setWaveformDisplay() takes a copy of the samples, cleans it and derives the two full scales;
 * both paint handlers then read that copy, the display for the scale texts, legend and degree
 * strip, the nested drawing area for the curves. A channel can therefore be switched without new
 * data. resizeEvent() and drawDegreeStrip() depend on the same margins, which must change together
 * or the degree marks drift from the curves.
 */
#include "u_WaveformDisplay.h"

#include "ui/forms/Ui_u_WaveformDisplay.h"

#include <QDebug>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>

#include <cmath>
#include <limits>

// The plot itself, inside the display's scroll area: the axis, the enabled
// waveforms on their scales and a dashed grid line per half cycle.
class u_WaveformDisplay::WDrawingArea : public QWidget
{
public:
    WDrawingArea(u_WaveformDisplay* display, QWidget* parent) : QWidget(parent), wDisplay(display)
    {
        setObjectName(QStringLiteral("wDrawArea"));
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const WaveInfo& info = wDisplay->wInfo;
        const int w = width();
        const int h = height();
        const int n = info.numOfCycles * WaveInfo::samplesPerCycle;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.translate(0, h / 2);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
        painter.drawLine(0, 0, w, 0);
        if (n <= 0)
            return;

        for (int c = 0; c < WaveInfo::channels; ++c) {
            if (!info.enable[size_t(c)])
                continue;
            const double scale = c == 2 ? info.maxErrAmplitude : info.maxRefTutAmplitude;
            // A scale of 0 means there is nothing but zeros to draw on it, and the division below
            // needs it out of the way.
            if (scale == 0)
                continue;
            // With y = 0 on the axis, a full-scale sample reaches half the height: for h = 160 and
            // a scale of 200, a sample of 100 lands at y = -40, which is upwards. The path starts
            // on the axis, so a non-zero first sample begins with a vertical stroke.
            QPainterPath path(QPointF(0, 0));
            for (int j = 0; j < n; ++j)
                path.lineTo(double(j) * w / n, -(h / 2 * info.dataPoints[size_t(c)][size_t(j)] / scale));
            painter.strokePath(path, QPen(wDisplay->colors[size_t(c)], wDisplay->widths[size_t(c)],
                                          wDisplay->styles[size_t(c)]));
        }

        painter.setPen(QPen(QBrush(Qt::black), 1, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        if (n > 128) {
            // A line falls every 128 samples, leaving out both edges: two cycles give n = 512, and
            // with w = 400 the lines stand at x = 100, 200 and 300.
            for (int k = 1; k * 128 < n; ++k) {
                const int x = (k * 128 * w) / n;
                painter.drawLine(x, -h, x, h);
            }
        }
    }

private:
    u_WaveformDisplay* wDisplay;
};

u_WaveformDisplay::u_WaveformDisplay(const QString& unit, QWidget* parent)
    : QWidget(parent), ui(new Ui_u_WaveformDisplay), chanUnit(unit),
      styles{Qt::SolidLine, Qt::SolidLine, Qt::DashLine}, widths{2, 2, 2}
{
    ui->setupUi(this);
    wDrawArea = new WDrawingArea(this, ui->scrollAreaWidgetContents);
    ui->scrollAreaWidgetContents->layout()->addWidget(wDrawArea);
    clear();
}

u_WaveformDisplay::~u_WaveformDisplay()
{
    delete ui;
}

QWidget* u_WaveformDisplay::drawingArea() const
{
    return wDrawArea;
}

double u_WaveformDisplay::sanitizeValue(double value)
{
    return std::isfinite(value) ? value : 0;
}

// Rounds up to one leading digit: 23 has the decade 10 and gives 30. The logarithm is cut toward
// zero, so a magnitude below 1 goes up to a power of ten, as 0.05 does to 0.1. Zero, negative
// values and NaN give 0 and never reach the logarithm.
double u_WaveformDisplay::fullScale(double magnitude)
{
    if (!(magnitude > 0))
        return 0;
    const double decade = std::pow(10.0, std::trunc(std::log10(magnitude)));
    return std::ceil(magnitude / decade) * decade;
}

void u_WaveformDisplay::setWaveformDisplay(const WaveInfo& info)
{
    wInfo = info;
    // The sample rows have room for maxCycles cycles; a larger count would make the drawing area
    // read past their end.
    if (wInfo.numOfCycles > WaveInfo::maxCycles)
        wInfo.numOfCycles = WaveInfo::maxCycles;
    double refTut = 0;
    double err = 0;
    for (int c = 0; c < WaveInfo::channels; ++c) {
        if (!wInfo.enable[size_t(c)])
            continue;
        // REF and TUT share one peak and ERR has its own. Disabled channels were skipped above, so
        // a hidden curve does not stretch a scale.
        double& peak = c == 2 ? err : refTut;
        for (double& sample : wInfo.dataPoints[size_t(c)]) {
            // An infinite sample would otherwise become the peak and flatten the other curves.
            sample = sanitizeValue(sample);
            peak = std::max(peak, std::abs(sample));
        }
    }
    // The floor limits the magnification: a REF peak of 0.0004 has the full scale 0.001, which is
    // raised to 0.01. A peak of 0 stays 0, so the painting can tell an empty scale.
    wInfo.maxRefTutAmplitude = refTut == 0 ? 0 : std::max(fullScale(refTut), 0.01);
    wInfo.maxErrAmplitude = err == 0 ? 0 : std::max(fullScale(err), 0.001);
    update();
}

void u_WaveformDisplay::updatePlotColors(const PlotColors& plotColors)
{
    colors = {plotColors.RefColor, plotColors.TutColor, plotColors.ErrColor};
}

void u_WaveformDisplay::setPlotChanVisible(int channel, bool visible)
{
    if (channel < 0 || channel >= WaveInfo::channels) {
        qWarning() << Q_FUNC_INFO << "Invalid channel index: " << channel;
        return;
    }
    // The copy has to be taken before clear() wipes the samples and flags. Passing it back through
    // setWaveformDisplay() derives the scales again, so hiding the larger of REF and TUT can
    // enlarge the other.
    WaveInfo copy = wInfo;
    clear();
    copy.enable[size_t(channel)] = visible;
    setWaveformDisplay(copy);
    update();
    wDrawArea->update();
}

void u_WaveformDisplay::clear()
{
    wInfo.numOfCycles = 1;
    wInfo.maxRefTutAmplitude = 0;
    wInfo.maxErrAmplitude = 0;
    wInfo.enable.fill(false);
    for (auto& row : wInfo.dataPoints)
        row.fill(0);
    update();
}

void u_WaveformDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), isEnabled() ? QColor(Qt::white) : QColor(Qt::transparent));
    placeLabels();

    auto scaleTexts = [this](double scale, QLabel* pos, QLabel* neg) {
        if (scale > 0) {
            const QString number = QString::number(scale, 'f', 3);
            pos->setText(QStringLiteral(" ") + number + chanUnit);
            neg->setText(QStringLiteral("-") + number + chanUnit);
        } else {
            pos->setText(QStringLiteral("0") + chanUnit);
            neg->setText(QStringLiteral("0") + chanUnit);
        }
    };
    scaleTexts(wInfo.maxRefTutAmplitude, ui->lblMaxRefTutPos, ui->lblMaxRefTutNeg);
    scaleTexts(wInfo.maxErrAmplitude, ui->lblMaxErrPos, ui->lblMaxErrNeg);

    const int w = width();
    for (int c = 0; c < WaveInfo::channels; ++c) {
        if (!wInfo.enable[size_t(c)])
            continue;
        painter.setPen(QPen(colors[size_t(c)], widths[size_t(c)], styles[size_t(c)]));
        painter.drawLine(w - 110, 21 + 20 * c, w - 60, 21 + 20 * c);
    }
    drawDegreeStrip();
}

void u_WaveformDisplay::placeLabels()
{
    const int w = width();
    const int h = height();
    const int t = ui->lblXTicks->height();
    ui->lblMaxRefTutNeg->resize(ui->lblMaxErrNeg->size());
    ui->lblMaxRefTutPos->move(5, 1);
    ui->lblMaxErrPos->move(w - 180, 1);
    // The scroll area ends at h - t - 10, so the negative labels are centred on that edge.
    ui->lblMaxRefTutNeg->move(5, h - t - 10 - ui->lblMaxRefTutNeg->height() / 2);
    ui->lblMaxErrNeg->move(w - 180, h - t - 10 - ui->lblMaxErrNeg->height() / 2);
    const int middle = (h - 20) / 2 + 10;
    ui->lblVoltage->move(20, middle - ui->lblVoltage->height() / 2);
    ui->lblCurrent->move(w - 160, middle - ui->lblCurrent->height() / 2);
    ui->lblRef->setGeometry(w - 55, 10, 70, ui->lblRef->height());
    ui->lblTut->setGeometry(w - 55, 30, 70, ui->lblTut->height());
    ui->lblErr->setGeometry(w - 55, 50, 70, ui->lblErr->height());
}

void u_WaveformDisplay::drawDegreeStrip()
{
    const QSize size = ui->lblXTicks->size();
    if (size.isEmpty())
        return;
    QPixmap strip(size);
    strip.fill(Qt::transparent);
    {
        QPainter painter(&strip);
        QFont font(QStringLiteral("Liberation Sans"), 10);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetrics metrics(font);
        const int v = size.width() - 40;
        // Marks are half a cycle apart: a strip 440 wide leaves v = 400, so two cycles give a step
        // of 100 and the marks 0, 180, 360, 540 and 720.
        const int step = int(double(v) / (2 * std::max(1, wInfo.numOfCycles)));
        const int baseline = int(size.height() * 0.75);
        // On a very narrow strip the step can be 0; without the test on it the loop would not end.
        for (int x = 0, degrees = 0; step > 0 && x <= v; x += step, degrees += 180) {
            const QString text = QString::number(degrees);
            painter.drawText(x + 20 - metrics.horizontalAdvance(text) / 2, baseline, text);
        }
    }
    ui->lblXTicks->setPixmap(strip);
}

void u_WaveformDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int t = ui->lblXTicks->height();
    ui->scrollArea->setGeometry(80, 10, w - 260, h - t - 20);
    ui->scrollAreaWidgetContents->setGeometry(0, 0, w - 262, h - t - 22);
    wDrawArea->setGeometry(0, 0, w - 262, h - t - 22);
    // The strip reaches 20 pixels beyond the scroll area on both sides, matching the margin of 20
    // in drawDegreeStrip(): the mark 0 is centred at 60 + 20 = 80, the scroll area's left edge.
    ui->lblXTicks->setGeometry(60, h - t - 8, w - 220, t);
}
