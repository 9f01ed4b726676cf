#include "u_WaveformView.h"

#include "Common/ui/utils/LayerImage.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

u_WaveformView::WDrawingArea::WDrawingArea(u_WaveformView* display) : QWidget(display), wDisplay(display)
{
    setObjectName(QStringLiteral("wDrawArea"));
}

u_WaveformView::u_WaveformView(int samplesPerCycle, int maxCycles, QWidget* parent)
    : QWidget(parent), cycleSamples(samplesPerCycle), cycleLimit(maxCycles)
{
    fillBackground();
}

void u_WaveformView::bind(const Parts& parts, qint32* cycleCount, const QVector<Scale>& scaleList,
                          const QVector<Channel>& channelList)
{
    form = parts;
    cycles = cycleCount;
    scales = scaleList;
    channels = channelList;
    colors.fill(QColor(), channels.size());
    wDrawArea = new WDrawingArea(this);
    form.contentsLayout->addWidget(wDrawArea);
}

double u_WaveformView::sanitizeValue(double value)
{
    return std::isfinite(value) ? value : 0;
}

double u_WaveformView::fullScaleOf(int scale) const
{
    return scale >= 0 && scale < scales.size() ? *scales.at(scale).fullScale : 0;
}

void u_WaveformView::prepare()
{
    if (!cycles)
        return;
    *cycles = std::min(*cycles, qint32(cycleLimit));
    QVector<double> peaks(scales.size(), 0.0);
    const int stored = cycleSamples * cycleLimit;
    for (const Channel& channel : qAsConst(channels)) {
        if (!*channel.enabled)
            continue;
        double& peak = peaks[channel.scale];
        for (double* sample = channel.samples; sample != channel.samples + stored; ++sample) {
            *sample = sanitizeValue(*sample);
            peak = std::max(peak, std::abs(*sample));
        }
    }
    for (int k = 0; k < scales.size(); ++k)
        *scales[k].fullScale = peaks.at(k) > 0 ? scales[k].roundUp(peaks.at(k)) : 0;
    showScaleTexts();
    update();
    wDrawArea->update();
}

bool u_WaveformView::setChannelVisible(int channel, bool visible)
{
    if (channel < 0 || channel >= channels.size()) {
        qWarning() << Q_FUNC_INFO << "Invalid channel index: " << channel;
        return false;
    }
    *channels[channel].enabled = visible;
    prepare();
    return true;
}

void u_WaveformView::setChannelColor(int channel, const QColor& color)
{
    if (channel >= 0 && channel < colors.size())
        colors[channel] = color;
}

QColor u_WaveformView::channelColor(int channel) const
{
    return colors.value(channel);
}

void u_WaveformView::showScaleTexts()
{
    for (const Scale& scale : qAsConst(scales)) {
        const double value = *scale.fullScale;
        if (value > 0) {
            const QString number = QString::number(value, 'f', scale.decimals) + scale.unit;
            scale.positive->setText(QLatin1Char(' ') + number);
            scale.negative->setText(QLatin1Char('-') + number);
        } else {
            scale.positive->setText(QLatin1Char('0') + scale.unit);
            scale.negative->setText(QLatin1Char('0') + scale.unit);
        }
    }
}

// Built once and on a change of the enabled state rather than at every paint:
// the children (the scroll area's rim) take the same white.
void u_WaveformView::fillBackground()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, isEnabled() ? QColor(Qt::white) : QColor(Qt::transparent));
    setPalette(pal);
}

void u_WaveformView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        fillBackground();
}

void u_WaveformView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!form.ticks)
        return;
    const int w = width();
    const int h = height();
    const int t = form.ticks->height();
    const int legend = legendWidth;
    form.scrollArea->setGeometry(80, 10, w - 160 - legend, h - t - 20);
    form.contents->setGeometry(0, 0, w - 162 - legend, h - t - 22);
    wDrawArea->setGeometry(0, 0, w - 162 - legend, h - t - 22);
    form.ticks->setGeometry(60, h - t - 8, w - 120 - legend, t);
}

void u_WaveformView::paintEvent(QPaintEvent*)
{
    if (!form.ticks)
        return;
    placeLabels();
    QPainter painter(this);
    const int w = width();
    for (int c = 0; legendWidth > 0 && c < channels.size(); ++c) {
        const Channel& channel = channels.at(c);
        if (!*channel.enabled)
            continue;
        painter.setPen(QPen(colors.at(c), channel.width, channel.style));
        painter.drawLine(QPoint(w - 110, 21 + 20 * c), QPoint(w - 60, 21 + 20 * c));
    }
    drawDegreeStrip();
}

void u_WaveformView::placeLabels()
{
    const int w = width();
    const int h = height();
    const int t = form.ticks->height();
    const int middle = (h - 20) / 2 + 10;
    auto move = [](QLabel* label, int x, int y) {
        if (label && label->pos() != QPoint(x, y))
            label->move(x, y);
    };
    for (const Scale& scale : qAsConst(scales)) {
        const bool left = scale.side == LeftSide;
        const int right = w - 80 - legendWidth;
        move(scale.positive, left ? 5 : right, 1);
        move(scale.negative, left ? 5 : right, h - t - 10 - scale.negative->height() / 2);
        if (scale.title)
            move(scale.title, left ? 20 : right + 20, middle - scale.title->height() / 2);
    }
    for (int c = 0; c < channels.size(); ++c) {
        QLabel* legend = channels.at(c).legend;
        const QRect place(w - 55, 10 + 20 * c, 70, legend ? legend->height() : 0);
        if (legend && legend->geometry() != place)
            legend->setGeometry(place);
    }
}

void u_WaveformView::drawDegreeStrip()
{
    const QSize size = form.ticks->size();
    if (size.isEmpty())
        return;
    QImage strip = LayerImage::blank(size);
    QPainter painter(&strip);
    QFont font(QStringLiteral("Liberation Sans"), 10);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int span = size.width() - 40;
    // No cycle to mark, or a strip too narrow for a step of a pixel: no labels.
    const int step = *cycles >= 1 ? span / (2 * *cycles) : 0;
    const int baseline = int(0.75 * size.height());
    for (int k = 0; step > 0 && k * step <= span; ++k) {
        const QString text = QString::number(k * 180);
        painter.drawText(k * step + 20 - metrics.horizontalAdvance(text) / 2, baseline, text);
    }
    painter.end();
    form.ticks->setPixmap(LayerImage::toPixmap(strip));
}

void u_WaveformView::WDrawingArea::paintEvent(QPaintEvent*)
{
    const u_WaveformView& view = *wDisplay;
    const int w = width();
    const int h = height();
    const int n = *view.cycles * view.cycleSamples;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, h / 2);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    painter.drawLine(QPointF(0, 0), QPointF(w, 0));
    if (n <= 0)
        return;

    for (int c = 0; c < view.channels.size(); ++c) {
        const Channel& channel = view.channels.at(c);
        if (!*channel.enabled)
            continue;
        const double full = *view.scales.at(channel.scale).fullScale;
        if (!(full > 0) && !view.drawsUnscaled)
            continue;
        const double gain = full > 0 ? (h / 2) / full : 0;
        QPainterPath path(QPointF(0, 0));
        for (int j = 0; j < n; ++j)
            path.lineTo(double(j) * w / n, -gain * channel.samples[j]);
        painter.setPen(QPen(view.colors.at(c), channel.width, channel.style));
        painter.drawPath(path);
    }

    const int halfCycle = view.cycleSamples / 2;
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    for (int k = halfCycle; halfCycle > 0 && k < n; k += halfCycle) {
        const int x = int(qint64(k) * w / n);
        painter.drawLine(x, -h, x, h);
    }
}

double u_WaveformView::roundUpOneDigit(double peak)
{
    if (!(peak > 0) || !std::isfinite(peak))
        return 0;
    const double scale = std::pow(10.0, std::trunc(std::log10(peak)));
    // A quotient that is an integer up to rounding (0.07 / 0.01) stays that integer.
    return std::ceil(peak / scale - 1e-9) * scale;
}
