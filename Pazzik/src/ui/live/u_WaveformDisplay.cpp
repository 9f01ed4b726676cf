/*
 * Sets up an eight-trace plot with a volt scale on the left and an ampere scale on the right; the
 * drawing itself is left to the base class. The scales and channels passed to bind() point into
 * wInfo and at the form's labels, so setupUi() has to run first.
 */
#include "u_WaveformDisplay.h"

#include "ui/PazzikTheme.h"
#include "Ui_u_WaveformDisplay.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
struct TracePen
{
    QColor color;
    Qt::PenStyle style;
    int width;
};

// Trace 0 carries a voltage channel and trace 3 a current one; the others
// have no pen.
TracePen penOf(int trace)
{
    if (trace == 0)
        return {PazzikTheme::look().colour(QStringLiteral("voltageTrace")), Qt::SolidLine, 2};
    if (trace == u_WaveformDisplay::firstCurrentTrace)
        return {PazzikTheme::look().colour(QStringLiteral("currentTrace")), Qt::SolidLine, 2};
    // Traces without a pen still get a channel entry, which keeps trace numbers and channel
    // indexes equal.
    return {QColor(), Qt::NoPen, 0};
}
}

u_WaveformDisplay::u_WaveformDisplay(QWidget* parent)
    : WaveTraceView(parent, false), ui(new Ui_u_WaveformDisplay)
{
    ui->setupUi(this);
    const QVector<Scale> scales{{&wInfo->maxVolAmplitude, roundUpOneDigit, ui->lblMaxVolPos, ui->lblMaxVolNeg,
                                 nullptr, LeftSide, QStringLiteral("V"), 1},
                                {&wInfo->maxCurAmplitude, roundUpOneDigit, ui->lblMaxCurPos, ui->lblMaxCurNeg,
                                 nullptr, RightSide, QStringLiteral("A"), 3}};
    QVector<Channel> channels;
    for (int trace = 0; trace < numTraces; ++trace) {
        const TracePen pen = penOf(trace);
        // The third value is an index into scales: trace 2 gets 0, the volts, and trace 3 gets 1,
        // the amperes.
        channels.append({wInfo->dataPoints[trace], &wInfo->enable[trace], trace < firstCurrentTrace ? 0 : 1,
                         pen.style, pen.width, nullptr});
    }
    setLegendWidth(0);
    setDrawsUnscaledChannels(true);
    bind(ui->plotParts(), &wInfo->numOfCycles, scales, channels);
    for (int trace = 0; trace < numTraces; ++trace)
        setChannelColor(trace, penOf(trace).color);
    clear();
}

u_WaveformDisplay::~u_WaveformDisplay()
{
    delete ui;
}

