/*
 * Shows six sampled curves, with the drawing split between two widgets that share one WaveInfo.
 * setWaveformDisplay copies the data, cleans the enabled rows, derives the two amplitudes and asks
 * both widgets to repaint. The outer widget then paints labels, legend and degree scale, while the
 * inner drawing area paints the curves. Rows 0 to 2 are voltages and rows 3 to 5 currents, and
 * colours, styles, widths and legend labels follow the same index.
 */
#include "u_WaveformDisplay.h"

#include "ui/forms/Ui_u_WaveformDisplay.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

// Indexed like the data rows: voltages are solid, currents dashed, in the curves as well as in the
// legend.
const Qt::PenStyle u_WaveformDisplay::styles[6] = {Qt::SolidLine, Qt::SolidLine, Qt::SolidLine,
                                                    Qt::DashLine,  Qt::DashLine,  Qt::DashLine};
const int u_WaveformDisplay::widths[6] = {2, 2, 2, 2, 2, 2};

u_WaveformDisplay::WDrawingArea::WDrawingArea(u_WaveformDisplay* display)
    : QWidget(display), wDisplay(display)
{
    setObjectName(QStringLiteral("wDrawArea"));
}

u_WaveformDisplay::u_WaveformDisplay(QWidget* parent)
    : QWidget(parent), ui(new Ui_u_WaveformDisplay), wInfo(new WaveInfo)
{
    ui->setupUi(this);
    wDrawArea = new WDrawingArea(this);
    ui->contentsLayout->addWidget(wDrawArea);
    // Comes last because clear asks the drawing area to repaint, so that widget must exist by now.
    clear();
}

u_WaveformDisplay::~u_WaveformDisplay()
{
    // Frees the form object alone; the widgets belong to the Qt parent tree and the samples to the
    // unique_ptr.
    delete ui;
}

void u_WaveformDisplay::clear()
{
    *wInfo = WaveInfo();
    update();
    wDrawArea->update();
}

double u_WaveformDisplay::sanitizeValue(double value)
{
    return std::isfinite(value) ? value : 0;
}

// A peak of 170 has the scale 100; the quotient 1.7 goes up to 2 and the amplitude becomes 200.
double u_WaveformDisplay::roundUpAmplitude(double peak)
{
    // The negated comparison also catches NaN, for which every ordered comparison is false.
    if (!(peak > 0) || !std::isfinite(peak))
        return 0;
    const double scale = std::pow(10.0, std::trunc(std::log10(peak)));
    // A quotient that is an integer up to rounding (0.07 / 0.01) stays that integer.
    return std::ceil(peak / scale - 1e-9) * scale;
}

void u_WaveformDisplay::setWaveformDisplay(const WaveInfo& info)
{
    *wInfo = info;
    // The paint code reads numOfCycles * 256 samples per row and divides by the cycle count. The
    // clamp to 1 to 4 keeps that within the 1024 samples and above zero.
    wInfo->numOfCycles = qBound(1, wInfo->numOfCycles, maxCycles);
    double peakV = 0;
    double peakI = 0;
    for (int row = 0; row < 6; ++row) {
        if (!wInfo->enable[row])
            continue;
        // Voltages share one peak and currents another, so curves of the same kind can be compared
        // by height.
        double& peak = row < 3 ? peakV : peakI;
        for (double& sample : wInfo->dataPoints[row]) {
            // Cleaned in the stored copy, so that the path never receives a NaN or an infinity
            // from an enabled row. Disabled rows stay as they came and are not drawn.
            sample = sanitizeValue(sample);
            peak = qMax(peak, std::fabs(sample));
        }
    }
    // Amplitudes supplied by the caller are overwritten here.
    wInfo->maxVolAmplitude = roundUpAmplitude(peakV);
    wInfo->maxCurAmplitude = roundUpAmplitude(peakI);
    update();
    wDrawArea->update();
}

void u_WaveformDisplay::updatePlotColors(const PlotColors& c)
{
    const QColor ordered[6] = {c.VaColor, c.VbColor, c.VcColor, c.IaColor, c.IbColor, c.IcColor};
    for (int i = 0; i < 6; ++i)
        colors[i] = ordered[i];
}

void u_WaveformDisplay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int hX = ui->lblXTicks->height();
    // The plot starts at x = 80 and ends 180 pixels before the right edge, which leaves room for
    // the amplitude labels on both sides and the legend.
    ui->scrollArea->setGeometry(80, 10, w - 260, h - hX - 20);
    ui->scrollAreaWidgetContents->setGeometry(0, 0, w - 262, h - hX - 22);
    wDrawArea->setGeometry(0, 0, w - 262, h - hX - 22);
    // Reaches 20 pixels beyond the plot on either side, so that the first and last degree numbers
    // can be centred on its edges. drawDegreeScale relies on the same 20 pixels.
    ui->lblXTicks->setGeometry(60, h - hX - 8, w - 220, hX);
}

void u_WaveformDisplay::placeLabels()
{
    const int w = width();
    const int h = height();
    const int hX = ui->lblXTicks->height();
    const int m = (h - 20) / 2 + 10;
    const int b = h - 10;
    auto move = [](QLabel* label, int x, int y) {
        // This runs inside paintEvent, where moving a child asks for another paint, so labels that
        // already sit in place are left alone.
        if (label->pos() != QPoint(x, y))
            label->move(x, y);
    };
    move(ui->lblMaxVolPos, 5, 1);
    move(ui->lblMaxCurPos, w - 180, 1);
    move(ui->lblMaxVolNeg, 5, b - ui->lblMaxVolNeg->height() / 2 - hX);
    move(ui->lblMaxCurNeg, w - 180, b - ui->lblMaxCurNeg->height() / 2 - hX);
    move(ui->lblVoltage, 20, m - ui->lblVoltage->height() / 2);
    move(ui->lblCurrent, w - 160, m - ui->lblCurrent->height() / 2);
    QLabel* legend[6] = {ui->lblVA, ui->lblVB, ui->lblVC, ui->lblIA, ui->lblIB, ui->lblIC};
    for (int i = 0; i < 6; ++i) {
        if (legend[i]->geometry() != QRect(w - 55, 10 + 20 * i, 70, legend[i]->height()))
            legend[i]->setGeometry(w - 55, 10 + 20 * i, 70, legend[i]->height());
    }
}

void u_WaveformDisplay::paintEvent(QPaintEvent*)
{
    setAutoFillBackground(true);
    const QColor background = isEnabled() ? QColor(Qt::white) : QColor(Qt::transparent);
    // Setting the palette requests a repaint; without this check each paint would cause the next.
    if (palette().color(QPalette::Window) != background) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, background);
        setPalette(pal);
    }
    placeLabels();

    const bool probes = wInfo->showProbeCurrent;
    ui->lblIA->setText(probes ? QStringLiteral("ProbeA") : QStringLiteral("IA"));
    ui->lblIB->setText(probes ? QStringLiteral("ProbeB") : QStringLiteral("IB"));
    ui->lblIC->setText(probes ? QStringLiteral("ProbeC") : QStringLiteral("IC"));

    if (wInfo->maxVolAmplitude > 0) {
        const QString text = QString::number(wInfo->maxVolAmplitude, 'f', 1) + QLatin1Char('V');
        ui->lblMaxVolPos->setText(QLatin1Char(' ') + text);
        ui->lblMaxVolNeg->setText(QLatin1Char('-') + text);
    } else {
        ui->lblMaxVolPos->setText(QStringLiteral("0V"));
        ui->lblMaxVolNeg->setText(QStringLiteral("0V"));
    }
    if (wInfo->maxCurAmplitude > 0) {
        const QString text = QString::number(wInfo->maxCurAmplitude, 'f', 3) + QLatin1Char('A');
        ui->lblMaxCurPos->setText(QLatin1Char(' ') + text);
        ui->lblMaxCurNeg->setText(QLatin1Char('-') + text);
    } else {
        ui->lblMaxCurPos->setText(QStringLiteral("0A"));
        ui->lblMaxCurNeg->setText(QStringLiteral("0A"));
    }

    QPainter painter(this);
    const int w = width();
    for (int i = 0; i < 6; ++i) {
        if (!wInfo->enable[i])
            continue;
        painter.setPen(QPen(colors[i], widths[i], styles[i]));
        // The line sample ends 5 pixels before its label, and both advance by 20 pixels per row,
        // so a disabled row leaves a gap.
        painter.drawLine(QPoint(w - 110, 21 + 20 * i), QPoint(w - 60, 21 + 20 * i));
    }
    drawDegreeScale();
}

void u_WaveformDisplay::drawDegreeScale()
{
    const QSize size = ui->lblXTicks->size();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font(QStringLiteral("Liberation Sans"), 10);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // The width without the two 20 pixel margins equals the width of the plot area.
    const int span = size.width() - 40;
    // One step is half a cycle. With a span of 640 and two cycles it is 160 pixels, and the
    // numbers 0, 180, 360, 540 and 720 fall on 0 to 640.
    const int step = span / (2 * wInfo->numOfCycles);
    const int baseline = int(0.75 * size.height());
    // A very narrow widget gives a step of 0, with which k * step would never pass the span.
    for (int k = 0; step > 0 && k * step <= span; ++k) {
        const QString text = QString::number(k * 180);
        painter.drawText(k * step + 20 - metrics.horizontalAdvance(text) / 2, baseline, text);
    }
    painter.end();
    ui->lblXTicks->setPixmap(QPixmap::fromImage(image));
}

void u_WaveformDisplay::WDrawingArea::paintEvent(QPaintEvent*)
{
    const WaveInfo& info = *wDisplay->wInfo;
    const int w = width();
    const int h = height();
    const int n = info.numOfCycles * samplesPerCycle;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here y = 0 is the middle of the widget, and positive y points down.
    painter.translate(0, h / 2);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawLine(QPointF(0, 0), QPointF(w, 0));

    for (int row = 0; row < 6; ++row) {
        if (!info.enable[row])
            continue;
        const double amplitude = row < 3 ? info.maxVolAmplitude : info.maxCurAmplitude;
        // Without a usable scale the curve lies on the zero line.
        const double gain = amplitude > 0 ? (h / 2) / amplitude : 0;
        QPainterPath path(QPointF(0, 0));
        // The minus sign puts positive samples above the zero line. At a height of 400 and an
        // amplitude of 200 V the gain is 1, so 100 V lies 100 pixels up.
        for (int j = 0; j < n; ++j)
            path.lineTo(double(j) * w / n, -gain * info.dataPoints[row][j]);
        painter.setPen(QPen(wDisplay->colors[row], widths[row], styles[row]));
        painter.drawPath(path);
    }

    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // Starts and stops inside the plot, leaving out both edges. Two cycles on 640 pixels give
    // lines at 160, 320 and 480, under which the degree scale puts 180, 360 and 540.
    for (int k = samplesPerCycle / 2; k < n; k += samplesPerCycle / 2) {
        const int x = int(qint64(k) * w / n);
        painter.drawLine(x, -h, x, h);
    }
}
