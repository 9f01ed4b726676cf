/*
 * Connects a six-trace view to its data by handing the base class pointers into wInfo and to the
 * form's labels. Rows 0 to 2 are voltages on the first scale and rows 3 to 5 currents on the
 * second; channels, legends and colours all keep that order.
 */
#include "u_WaveformDisplay.h"

#include "Ui_u_WaveformDisplay.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

u_WaveformDisplay::u_WaveformDisplay(QWidget* parent)
    : WaveTraceView(parent), ui(new Ui_u_WaveformDisplay)
{
    // The form comes first, because the scales and channels below copy its label pointers.
    ui->setupUi(this);
    const QVector<Scale> scales{{&wInfo->maxVolAmplitude, roundUpAmplitude, ui->lblMaxVolPos, ui->lblMaxVolNeg,
                                 ui->lblVoltage, LeftSide, QStringLiteral("V"), 1},
                                {&wInfo->maxCurAmplitude, roundUpAmplitude, ui->lblMaxCurPos, ui->lblMaxCurNeg,
                                 ui->lblCurrent, RightSide, QStringLiteral("A"), 3}};
    QLabel* legends[6] = {ui->lblVA, ui->lblVB, ui->lblVC, ui->lblIA, ui->lblIB, ui->lblIC};
    QVector<Channel> channels;
    for (int row = 0; row < 6; ++row) {
        // Voltages solid, currents dashed.
        channels.append({wInfo->dataPoints[row], &wInfo->enable[row], row < 3 ? 0 : 1,
                         row < 3 ? Qt::SolidLine : Qt::DashLine, 2, legends[row]});
    }
    bind(ui->plotParts(), &wInfo->numOfCycles, scales, channels);
    // A row of zeros has no scale; it is drawn on the zero line.
    setDrawsUnscaledChannels(true);
    clear();
}

u_WaveformDisplay::~u_WaveformDisplay()
{
    delete ui;
}

void u_WaveformDisplay::updatePlotColors(const PlotColors& c)
{
    const QColor ordered[6] = {c.VaColor, c.VbColor, c.VcColor, c.IaColor, c.IbColor, c.IcColor};
    for (int row = 0; row < 6; ++row)
        setChannelColor(row, ordered[row]);
}

void u_WaveformDisplay::shown()
{
    // All three texts are set on every call, so leaving probe mode brings the phase names back.
    const bool probes = wInfo->showProbeCurrent;
    ui->lblIA->setText(probes ? QStringLiteral("ProbeA") : QStringLiteral("IA"));
    ui->lblIB->setText(probes ? QStringLiteral("ProbeB") : QStringLiteral("IB"));
    ui->lblIC->setText(probes ? QStringLiteral("ProbeC") : QStringLiteral("IC"));
}
