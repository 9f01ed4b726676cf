/*
 * Plots the samples of one metrology channel and lets F1 step through the six channels. Each
 * status is turned into a WaveInfo by getWaveInfo() and passed to the plotter, for the channel
 * that selectNextChannel() last stored in waveChan. The caption of F1 is itself state: the key
 * handler reads it to learn which channel to take. A press changes the title at once, while the
 * new samples appear with the next status.
 */
#include "u_ViewMetrology.h"

#include "Common/structs/MetFdResults.h"
#include "Ui_u_ViewMetrology.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
// F1's caption before the press that selects each channel, and its title.
const char* const waveCaptions[] = {QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM 0"),
                                    QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM 1"),
                                    QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM 2"),
                                    QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM 3"),
                                    QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM 4"),
                                    QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM 5")};
const char* const waveTitles[] = {QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM: CHANNEL 0"),
                                  QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM: CHANNEL 1"),
                                  QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM: CHANNEL 2"),
                                  QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM: CHANNEL 3"),
                                  QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM: CHANNEL 4"),
                                  QT_TRANSLATE_NOOP("u_ViewMetrology", "WAVEFORM: CHANNEL 5")};

// Every line edit below the widget takes that alignment.
void setLineWidgetsAlignment(QWidget* widget, Qt::Alignment alignment)
{
    // The search covers the whole subtree but finds only fields that already exist, so the
    // constructor calls this after setupUi().
    for (QLineEdit* field : widget->findChildren<QLineEdit*>())
        field->setAlignment(alignment);
}
}

u_ViewMetrology::u_ViewMetrology(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    pageState.pageTitle = tr("VIEW METROLOGY");
    setLineWidgetsAlignment(this, Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QHBoxLayout(ui->plotterWidget);
    box->setContentsMargins(0, 0, 0, 0);
    plotter = new u_WaveformDisplay(ui->plotterWidget);
    plotter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    box->addWidget(plotter);
    installKeypadFilter();
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(getPrevPage(), false); }},
             {Qt::Key_F1, [this] { selectNextChannel(); }}});
}

std::unique_ptr<u_WaveformDisplay::WaveInfo> u_ViewMetrology::getWaveInfo(const MetFdResults& results, int channel)
{
    auto info = std::make_unique<u_WaveformDisplay::WaveInfo>();
    // A current on trace 0 would be scaled and labelled as volts.
    const int trace = channel >= firstCurrentChannel ? u_WaveformDisplay::firstCurrentTrace : 0;
    info->enable[trace] = true;
    if (channel >= 0 && channel < results.chanInst.size()) {
        const QVector<double>& points = results.chanInst.at(channel).dataPoints;
        // At most numSamples points are copied, which keeps a longer result from running past the
        // trace's array; a shorter one fills only the start.
        const int n = std::min(points.size(), u_WaveformDisplay::numSamples);
        std::copy(points.constBegin(), points.constBegin() + n, info->dataPoints[trace]);
    }
    info->numOfCycles = 2;
    info->showProbeCurrent = false;
    return info;
}

void u_ViewMetrology::systemStatusUpdated(const PazzikStatus& status)
{
    // A status without averages for all six channels in both result sets leaves the previous
    // picture standing.
    if (status.metResultsFd.chanAvg.size() <= 5 || status.metResultsTd.chanAvg.size() <= 5)
        return;
    if (waveChan < 0 || waveChan >= numChannels)
        return;
    plotter->setWaveformDisplay(*getWaveInfo(status.metResultsFd, waveChan));
}

void u_ViewMetrology::processShowEvent()
{
    if (!refreshPage)
        return;
    // selectNextChannel() finds its place by this caption, so F1 must carry it before the first
    // press, which then selects channel 0.
    setButton(F1, tr(waveCaptions[0]), true);
    for (int key : {F2, F3, F4, F5})
        setButton(key, QString(), false);
}

// The key's caption names the channel the press selects.
void u_ViewMetrology::selectNextChannel()
{
    const QString caption = getButtonText(F1);
    // The last channel is the fallback, so the loop needs to test only the first five captions.
    int chosen = numChannels - 1;
    for (int channel = 0; channel < numChannels - 1; ++channel) {
        if (caption == tr(waveCaptions[channel])) {
            chosen = channel;
            break;
        }
    }
    waveChan = chosen;
    ui->lblWfgTitle->setText(tr(waveTitles[chosen]));
    // The caption moves one ahead of the shown channel and wraps: after channel 5, (5 + 1) % 6
    // gives WAVEFORM 0.
    setButton(F1, tr(waveCaptions[(chosen + 1) % numChannels]), true);
}

