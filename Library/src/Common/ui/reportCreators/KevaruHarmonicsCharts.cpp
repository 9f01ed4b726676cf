#include "KevaruHarmonicsCharts.h"

#include "Common/ui/reportCreators/ReportDocument.h"

#include <QPainter>

#include <cmath>

namespace {
double magnitude(const Complex& value)
{
    return std::sqrt(value.a * value.a + value.b * value.b);
}

const QVector<double>& possibleYInterval()
{
    static const QVector<double> steps = {0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1, 2, 5};
    return steps;
}

// Channels by position: voltages 0-2, secondary currents 3-5, primary
// currents 6-8, whatever their numbers.
QVector<SiteScanChanResult> positions(const QVector<SiteScanChanResult>& channels)
{
    QVector<SiteScanChanResult> list;
    for (const SiteScanChanResult& channel : channels) {
        const int before = channel.channelType == SiteScanChanResult::Current          ? 3
                           : channel.channelType == SiteScanChanResult::PrimaryCurrent ? 6
                                                                                       : 0;
        while (list.size() < before)
            list.append(SiteScanChanResult());
        list.append(channel);
    }
    return list;
}
}

ErrorCodeString KevaruHarmonicsCharts::draw(bool logarithmic)
{
    const QVector<SiteScanTestResult>& scans = m_context.sequenceResult.ssResults;
    int chosen = scans.size() - 1;
    while (chosen >= 0 && !scans.at(chosen).testError.isEmpty())
        --chosen;
    if (chosen < 0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("No harmonics data available"));
    const QVector<SiteScanChanResult> channels = positions(scans.at(chosen).chanResults);

    ReportDocument& doc = m_context.document;
    const QFont titleFont = m_context.underlined(m_context.fonts.header1);
    const double lineHeight = doc.metrics(titleFont).height();
    doc.checkForNewPageNeeded(int(lineHeight + 20 + 500));
    m_context.drawTitle(logarithmic ? QStringLiteral("Nth Harmonic As Percentage of Fundamental (Logarithmic)")
                                    : QStringLiteral("Nth Harmonic As Percentage of Fundamental (Linear)"),
                        titleFont);
    doc.y += 20;
    for (int channel = 0; channel < 6; ++channel) {
        if (m_context.siteService.chan(channel).rms() == 0)
            continue;
        doc.checkForNewPageNeeded(500);
        drawChart(channel, channels.value(channel), logarithmic);
        doc.y += 520;
    }
    doc.y += 60;
    doc.resetPenAndBrush();
    return ErrorCodeString();
}

void KevaruHarmonicsCharts::drawChart(int channel, const SiteScanChanResult& result, bool logarithmic)
{
    ReportDocument& doc = m_context.document;
    QPainter& painter = doc.painter();
    const double W = doc.width();
    const double y0 = doc.y;
    const double xAxisY = y0 + 450;
    doc.resetPenAndBrush();
    const QPointF corners[] = {{0, y0}, {0, y0 + 500}, {W, y0 + 500}, {W, y0}, {0, y0}};
    for (int i = 0; i < 4; ++i)
        painter.drawLine(corners[i], corners[i + 1]);
    painter.drawLine(QPointF(100, xAxisY), QPointF(0.95 * W, xAxisY));
    painter.drawLine(QPointF(100, xAxisY), QPointF(100, y0 + (logarithmic ? 64 : 50)));

    const QFont font = m_context.fonts.chart;
    const QFontMetricsF metrics = doc.metrics(font);
    painter.setFont(font);
    const int step = int(std::floor((0.95 * W - 100) / 51));
    const auto xOf = [&](int order) { return 100 + (order + 1) * step; };
    const double labelBaseline = logarithmic ? xAxisY + metrics.height() : xAxisY + 32;
    for (int order = 0; order <= 50; ++order) {
        const QString text = QString::number(order);
        painter.drawText(QPointF(xOf(order) - metrics.horizontalAdvance(text) / 2, labelBaseline), text);
    }

    // Orders as a percentage of the fundamental; none when it is 0.
    QVector<double> percent(51, 0.0);
    const double fundamental = logarithmic ? result.rmsFundamental : magnitude(result.harms[1]);
    const bool drawable = std::isfinite(fundamental) && fundamental > 0;
    for (int order = 0; drawable && order <= 50; ++order)
        percent[order] = magnitude(result.harms[order]) / fundamental * 100;

    double F = possibleYInterval().last();
    if (!logarithmic) {
        double largest = 0;
        for (int order = 2; order <= 50; ++order)
            largest = std::max(largest, percent.at(order));
        for (const double candidate : possibleYInterval()) {
            if (largest < 5 * candidate) {
                F = candidate;
                break;
            }
        }
        for (int k = 0; k <= 5; ++k) {
            const double y = xAxisY - 80 * k;
            painter.drawLine(QPointF(120, y), QPointF(100, y));
            const QString text = QString::number(k * F, 'g', 6) + QLatin1Char('%');
            painter.drawText(QPointF(100 - (metrics.horizontalAdvance(text) + 4), y + 10), text);
        }
    } else {
        for (int k = -4; k <= 2; ++k) {
            const double y = xAxisY - 64 * (k + 4);
            painter.drawLine(QPointF(120, y), QPointF(100, y));
            const QString text = QString::number(std::pow(10.0, k), 'g', 6);
            painter.drawText(QPointF(100 - (metrics.horizontalAdvance(text) + 4), y + 8), text);
        }
    }

    const QColor color = m_context.phColors.at(channel % 3);
    painter.setPen(QPen(color, 1, Qt::SolidLine));
    painter.setBrush(QBrush(color, Qt::SolidPattern));
    // Bars stay inside their chart's frame, however large the harmonic.
    painter.save();
    painter.setClipRect(QRectF(0, y0, W, 500));
    for (int order = logarithmic ? 1 : 2; drawable && order <= 50; ++order) {
        const double height = logarithmic ? std::log10(percent.at(order) / 0.00001) / 7 * 386
                                          : double(int(percent.at(order) / (5 * F) * 400));
        if (std::isfinite(height) && height > 0)
            painter.drawRect(QRectF(xOf(order) - 6, xAxisY - height, 12, height));
    }
    painter.restore();

    QFont nameFont = m_context.fonts.header1;
    const QString name = QString(channel < 3 ? QLatin1Char('V') : QLatin1Char('I')) + KevaruReportContext::phChar().at(channel % 3);
    painter.setFont(nameFont);
    painter.setPen(QPen(color));
    painter.drawText(QPointF(0.95 * W - doc.metrics(nameFont).horizontalAdvance(name) / 2, y0 + 65), name);
    doc.resetPenAndBrush();
}
