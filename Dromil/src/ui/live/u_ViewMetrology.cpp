/*
 * Shows live metrology either as a table of all channels or as the waveform of one. waveChan holds
 * the choice: -1 for the table, otherwise the channel, and showView sets it along with the stack
 * page, the title and the F1 label. Each status update then refreshes only the view on show. The
 * F1 label is itself state, because the key handler reads the next channel from it.
 */
#include "u_ViewMetrology.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/DromilTheme.h"
#include "Common/structs/staticStructs/PortType.h"
#include "u_WaveformDisplay.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace MetrologyTable {
// Row order is the channel index used for chanAvg and chanInst, so row 0 is VA and row 7 is ID.
const char* const channelNames[] = {"VA", "VB", "VC", "IA", "IB", "IC", "VD", "ID"};
// Must stay in the order of the Column enum, which fillTable uses to address the cells.
const char* const columnNames[] = {"Fd Rms", "Phase", "Td Rms", "Diff", "THD"};
}

u_ViewMetrology::u_ViewMetrology(u_MainWindow* window) : u_Page(window)
{
    setObjectName(QStringLiteral("u_ViewMetrology"));
    pageState.pageTitle = QStringLiteral("VIEW METROLOGY");
    buildForm();
    installKeypadFilter();
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(getPrevPage(), false); }},
             {Qt::Key_F1, [this] {
                  const QString label = getButtonText(F1);
                  // The prefix must match the labels showView writes. "WAVEFORM 3" opens channel
                  // 3; a label without the prefix or a valid number, such as "METROLOGY", gives -1
                  // and so the table.
                  const QString prefix = QStringLiteral("WAVEFORM ");
                  bool number = false;
                  const int channel = label.startsWith(prefix) ? label.mid(prefix.size()).toInt(&number) : -1;
                  showView(number && channel >= 0 && channel < numChannels ? channel : -1);
              }}});
}

void u_ViewMetrology::buildForm()
{
    resize(1000, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    stack = FormParts::named<QStackedWidget>(this, QStringLiteral("stackedWidget"));
    layout->addWidget(stack);

    auto* table = new QGroupBox();
    table->setObjectName(QStringLiteral("grpMetrology"));
    DromilTheme::applyWidgetLook(table, QStringLiteral("metrologyTable"));
    auto* grid = FormParts::layout<QGridLayout>(table, 10, 8, 10, 8, 6);
    for (int c = 0; c < numColumns; ++c) {
        auto* head = new QLabel(QLatin1String(MetrologyTable::columnNames[c]), table);
        head->setAlignment(Qt::AlignCenter);
        head->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        grid->addWidget(head, 0, c + 1);
    }
    for (int r = 0; r < numChannels; ++r) {
        auto* label = new QLabel(QLatin1String(MetrologyTable::channelNames[r]), table);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, r + 1, 0);
        for (int c = 0; c < numColumns; ++c) {
            auto* cell = new QLineEdit(table);
            cell->setObjectName(QStringLiteral("txt%1_%2").arg(r).arg(c));
            cell->setReadOnly(true);
            cell->setFocusPolicy(Qt::NoFocus);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setMinimumHeight(40);
            // Appended channel by channel, which is what makes channel * numColumns + column the
            // right index: channel 3, column Diff is 3 * 5 + 3 = 18.
            cells << cell;
            grid->addWidget(cell, r + 1, c + 1);
        }
    }
    stack->addWidget(table);

    auto* wavePage = new QWidget();
    auto* waveColumn = new QVBoxLayout(wavePage);
    lblWaveTitle = new QLabel(QStringLiteral("WAVEFORM: CHANNEL 0"), wavePage);
    lblWaveTitle->setObjectName(QStringLiteral("lblWaveTitle"));
    lblWaveTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DromilTheme::applyWidgetLook(lblWaveTitle, QStringLiteral("boldText"));
    waveColumn->addWidget(lblWaveTitle);
    auto* plotArea = FormParts::named<QWidget>(wavePage, QStringLiteral("plotArea"));
    auto* plotLayout = new QVBoxLayout(plotArea);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotter = new u_WaveformDisplay(plotArea);
    plotLayout->addWidget(plotter);
    waveColumn->addWidget(plotArea, 1);
    stack->addWidget(wavePage);
}

QString u_ViewMetrology::cellText(int channel, int column) const
{
    // value() yields null for an index outside the list, so asking for a missing cell returns an
    // empty string.
    return cells.value(channel * numColumns + column) ? cells[channel * numColumns + column]->text() : QString();
}

QString u_ViewMetrology::waveTitle() const
{
    return lblWaveTitle->text();
}

void u_ViewMetrology::systemStatusUpdated(const DromilStatus& status)
{
    // An incomplete status is dropped and the last values stay on screen. Past this check chanAvg
    // can be indexed for every channel in both domains.
    if (status.metResultsFd.chanAvg.size() < numChannels || status.metResultsTd.chanAvg.size() < numChannels)
        return;
    if (waveChan >= 0 && waveChan < numChannels)
        showWaveform(status);
    else
        fillTable(status);
}

void u_ViewMetrology::showWaveform(const DromilStatus& status)
{
    // Eight rows of samples: too big for the stack.
    auto info = std::make_unique<u_WaveformDisplay::WaveInfo>();
    // Whatever channel is chosen, its samples go into slot 0, the one slot that the display draws
    // with a pen.
    info->enable[0] = true;
    info->numOfCycles = 2;
    // chanInst is not covered by the size check in systemStatusUpdated, so it is checked here.
    if (waveChan < status.metResultsFd.chanInst.size()) {
        const QVector<double>& points = status.metResultsFd.chanInst[waveChan].dataPoints;
        // Limits the copy to the fixed row of the display; surplus samples are ignored.
        const int n = qMin(points.size(), u_WaveformDisplay::numSamples);
        std::copy(points.constBegin(), points.constBegin() + n, info->dataPoints[0]);
    }
    plotter->setWaveformDisplay(*info);
}

void u_ViewMetrology::fillTable(const DromilStatus& status)
{
    // The port type picks the quantities for all rows: a DC test shows the dc averages and the
    // time-domain dcDistortion, while an AC test shows acRms, phase and the frequency-domain thd.
    const bool dc = PortType::isDcTest(status.portInfo.portType);
    for (int i = 0; i < numChannels; ++i) {
        const auto& fd = status.metResultsFd.chanAvg[i];
        const auto& td = status.metResultsTd.chanAvg[i];
        const double fdValue = dc ? fd.dc : fd.acRms;
        const double tdValue = dc ? td.dc : td.acRms;
        QLineEdit* const* row = cells.constData() + i * numColumns;
        row[FdRms]->setText(numToStringFmt(fdValue, 5));
        row[TdRms]->setText(numToStringFmt(tdValue, 5));
        // Relative to the time-domain value, in ppm: 240.012 against 240.000 gives 0.012 * 1000000
        // / 240 = 50.
        row[Diff]->setText(numToStringFmt((fdValue - tdValue) * 1000000.0 / tdValue, 3));
        row[Phase]->setText(dc ? QStringLiteral("NA") : numToStringFmt(fd.phase, 4));
        row[Thd]->setText(numToStringFmt(dc ? td.dcDistortion : fd.thd, 8));
    }
}

// Only switches the view; the new page gets its values with the next status update. F1 is labelled
// with the step after this one: channel 2 offers "WAVEFORM 3", and channel 7 offers "METROLOGY" to
// return to the table.
void u_ViewMetrology::showView(qint32 channel)
{
    waveChan = channel;
    if (channel < 0) {
        stack->setCurrentIndex(0);
        lblWaveTitle->clear();
        setButton(F1, QStringLiteral("WAVEFORM 0"), true);
        return;
    }
    stack->setCurrentIndex(1);
    lblWaveTitle->setText(QStringLiteral("WAVEFORM: CHANNEL %1").arg(channel));
    setButton(F1, channel + 1 < numChannels ? QStringLiteral("WAVEFORM %1").arg(channel + 1)
                                             : QStringLiteral("METROLOGY"),
              true);
}

void u_ViewMetrology::processShowEvent()
{
    // Without a refresh request the page keeps the channel it was showing; with one it starts
    // again at the table.
    if (!refreshPage)
        return;
    for (qint32 key : {F2, F3, F4, F5})
        setButton(key, QString(), false);
    showView(-1);
}
