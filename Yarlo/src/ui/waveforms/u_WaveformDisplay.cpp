/*
 * Connects the console's samples and the form's widgets to the shared waveform view by handing it
 * pointers to them. The constructor binds the fields of wInfo once; new samples and clearing then
 * overwrite wInfo in place and call prepare(). wInfo must therefore stay a member at a fixed
 * address for as long as the view uses it.
 */
#include "u_WaveformDisplay.h"

#include "Ui_u_WaveformDisplay.h"

#include <QLabel>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

u_WaveformDisplay::u_WaveformDisplay(const QString& unit, QWidget* parent)
    : FormOwner(WaveInfo::samplesPerCycle, WaveInfo::maxCycles, parent)
{
    ui->setupUi(this);
    // The two negative labels share one size, so both centre on the plot's bottom edge.
    ui->lblMaxRefTutNeg->resize(ui->lblMaxErrNeg->size());
    Parts parts;
    parts.scrollArea = ui->scrollArea;
    parts.contents = ui->scrollAreaWidgetContents;
    parts.contentsLayout = ui->scrollAreaWidgetContents->layout();
    parts.ticks = ui->lblXTicks;
    // Full scales below these floors are not drawn finer.
    auto floored = [](double floor) { return [floor](double peak) { return std::max(fullScale(peak), floor); }; };
    // For a REF peak of 0.0004, fullScale() alone would give 0.001; the left floor makes it 0.01.
    const QVector<Scale> scales{
        {&wInfo.maxRefTutAmplitude, floored(0.01), ui->lblMaxRefTutPos, ui->lblMaxRefTutNeg, ui->lblVoltage, LeftSide,
         unit, 3},
        {&wInfo.maxErrAmplitude, floored(0.001), ui->lblMaxErrPos, ui->lblMaxErrNeg, ui->lblCurrent, RightSide, unit,
         3}};
    QLabel* legends[WaveInfo::channels] = {ui->lblRef, ui->lblTut, ui->lblErr};
    const Qt::PenStyle styles[WaveInfo::channels] = {Qt::SolidLine, Qt::SolidLine, Qt::DashLine};
    QVector<Channel> channels;
    // REF and TUT use entry 0 of scales and ERR entry 1. std::array keeps its elements inside
    // wInfo, so these addresses stay valid when wInfo is assigned.
    for (int c = 0; c < WaveInfo::channels; ++c)
        channels.append({wInfo.dataPoints[size_t(c)].data(), &wInfo.enable[size_t(c)], c == 2 ? 1 : 0, styles[c], 2,
                         legends[c]});
    bind(parts, &wInfo.numOfCycles, scales, channels);
    drawingArea()->setAttribute(Qt::WA_TranslucentBackground);
    clear();
}

double u_WaveformDisplay::fullScale(double magnitude)
{
    if (!(magnitude > 0))
        return 0;
    // The cut toward zero gives 23 the decade 10 and the result 30; below 1 the result is a power
    // of ten, so 0.05 becomes 0.1.
    const double decade = std::pow(10.0, std::trunc(std::log10(magnitude)));
    return std::ceil(magnitude / decade) * decade;
}

void u_WaveformDisplay::setWaveformDisplay(const WaveInfo& info)
{
    wInfo = info;
    prepare();
}

void u_WaveformDisplay::updatePlotColors(const PlotColors& plotColors)
{
    setChannelColor(0, plotColors.RefColor);
    setChannelColor(1, plotColors.TutColor);
    setChannelColor(2, plotColors.ErrColor);
}

void u_WaveformDisplay::setPlotChanVisible(int channel, bool visible)
{
    setChannelVisible(channel, visible);
}

void u_WaveformDisplay::clear()
{
    // A default WaveInfo has zero samples, one cycle and no channel enabled.
    wInfo = WaveInfo();
    prepare();
}
