/*
 * Shows the measured REF, TUT and ERR waveforms live or holds the last ones on screen. Unless the
 * page is on hold, a status update copies the samples into holdWaveInfo and hands that to the
 * plotter. The plot keys and the cycle box change the same record and pass it on again, so they
 * work on held samples too. The plotter is made by the first live update, so the other methods
 * check for it before use.
 */
#include "u_Waveforms.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/u_MainWindow.h"

#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {
const char* const channelNames[] = {"REF", "TUT", "ERR"};

// A channel's samples, as many as the result has up to the record's room; a
// channel the result lacks stays at zero.
void copyChannel(const QVector<MetFdChan>& chans, int index, std::array<double, WaveInfo::samples>& row)
{
    // The row is reused from one update to the next: with 300 new points, the other 724 places
    // would otherwise keep older samples.
    row.fill(0);
    if (index < 0 || index >= chans.size())
        return;
    const QVector<double>& points = chans.at(index).dataPoints;
    const int n = std::min(WaveInfo::samples, points.size());
    std::copy(points.cbegin(), points.cbegin() + n, row.begin());
}
}

u_Waveforms::u_Waveforms(u_MainWindow* window)
    : u_Page(window)
{
    setObjectName(QStringLiteral("u_Waveforms"));
    setupUi();
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("WAVEFORMS");
    // Connected after setupUi(), which creates the box and preselects 2 cycles, so the
    // preselection does not call the slot; systemStatusUpdated() reads the box itself.
    connect(cmbCycles, &QComboBox::currentTextChanged, this, &u_Waveforms::on_cmbCycles_currentIndexChanged);
}

u_Waveforms::~u_Waveforms() = default;

void u_Waveforms::setupUi()
{
    resize(788, 381);
    Theme::console().applyPage(this, QStringLiteral("waveforms"));
    setFocusPolicy(Qt::NoFocus);
    auto* bar = FormParts::named<QGroupBox>(this, QStringLiteral("groupBox"));
    bar->setGeometry(0, 0, 788, 48);
    auto* hint = new QHBoxLayout(bar);
    hint->addStretch(1);
    hint->addWidget(new QLabel(QStringLiteral("Press"), bar));
    auto* arrow = new QLabel(bar);
    arrow->setMaximumSize(30, 30);
    arrow->setScaledContents(true);
    arrow->setAlignment(Qt::AlignCenter);
    arrow->setPixmap(QPixmap(QStringLiteral(":/resources/images/Back-Arrow.png")));
    hint->addWidget(arrow);
    hint->addWidget(new QLabel(QStringLiteral("to return to measurements screen"), bar));
    hint->addStretch(1);
    auto* line = new QFrame(this);
    line->setGeometry(0, 50, 788, 4);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    plotterWidget = FormParts::named<QWidget>(this, QStringLiteral("plotterWidget"));
    plotterWidget->setGeometry(9, 60, 770, 270);

    auto* bottom = FormParts::named<QGroupBox>(this, QStringLiteral("grpCycles"));
    bottom->setGeometry(0, 332, 788, 46);
    auto* row = new QHBoxLayout(bottom);
    row->addStretch(1);
    auto* label = new QLabel(QStringLiteral("Cycles:"), bottom);
    ThemeRole::setRole(label, QStringLiteral("cyclesCaption"));
    row->addWidget(label);
    cmbCycles = FormParts::named<QComboBox>(bottom, QStringLiteral("cmbCycles"));
    cmbCycles->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
    cmbCycles->setCurrentIndex(1);
    cmbCycles->setMinimumWidth(90);
    row->addWidget(cmbCycles);
    row->addStretch(1);
}

void u_Waveforms::systemStatusUpdated(const YarloStatus& status)
{
    if (!showLivedata)
        return;
    const YarloModel& model = getPrevFixedConfig().model;
    // The unit depends on the model, so the plotter is made here and not in the constructor, and
    // it keeps that unit from then on.
    if (!plotter) {
        const QString unit = model.borxType() == YarloModel::VoltageComparator ? QStringLiteral("V")
                                                                               : QStringLiteral("A");
        plotter = new u_WaveformDisplay(unit, plotterWidget);
        auto* layout = new QHBoxLayout(plotterWidget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(plotter);
        const Theme& theme = Theme::console();
        plotter->updatePlotColors({theme.colour(QStringLiteral("waveformRef")), theme.colour(QStringLiteral("waveformTut")),
                                   theme.colour(QStringLiteral("waveformErr"))});
    }
    const QVector<MetFdChan>& chans = status.metResults.chanInst;
    // The row order REF, TUT, ERR is shared with enable and the plot colours; changing it in one
    // place alone would mix up the curves.
    copyChannel(chans, model.refIndex(), holdWaveInfo.dataPoints[0]);
    copyChannel(chans, model.tutIndex(), holdWaveInfo.dataPoints[1]);
    copyChannel(chans, model.errIndex(), holdWaveInfo.dataPoints[2]);
    holdWaveInfo.enable = {showRefPlot, showTutPlot, showErrPlot};
    holdWaveInfo.numOfCycles = cmbCycles->currentText().toInt();
    plotter->setWaveformDisplay(holdWaveInfo);
}

void u_Waveforms::processShowEvent()
{
    // Undoes an earlier hold and brings back hidden plots; the curves themselves change with the
    // next status update.
    showRefPlot = showTutPlot = showErrPlot = showLivedata = true;
    setButton(F1, QStringLiteral("Hide REF"), true);
    setButton(F2, QStringLiteral("Hide TUT"), true);
    setButton(F3, QStringLiteral("Hide ERR"), true);
    setButton(F4, QStringLiteral("Hold"), true);
    cmbCycles->setFocus(Qt::OtherFocusReason);
}

bool u_Waveforms::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
        togglePlotVisibility(key);
        return true;
    case Qt::Key_F4:
        toggleLiveHold();
        return true;
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_Engineering"), false);
        return true;
    default:
        return false;
    }
}

void u_Waveforms::togglePlotVisibility(qint32 key)
{
    // Qt numbers its function keys in sequence, so Qt::Key_F2 gives channel 1, TUT.
    const int channel = key - Qt::Key_F1;
    if (channel < 0 || channel > 2) {
        qWarning() << Q_FUNC_INFO << "Invalid button: " << key;
        return;
    }
    bool* flags[] = {&showRefPlot, &showTutPlot, &showErrPlot};
    bool& shown = *flags[channel];
    shown = !shown;
    // The caption names what the next press does: while the TUT plot is visible it reads HIDE TUT.
    setButton(channel, (shown ? QStringLiteral("HIDE ") : QStringLiteral("SHOW ")) + QLatin1String(channelNames[channel]),
              true);
    // Both the page's flag and the record must change: the next live update sets enable from the
    // flags, while on hold the plot follows the record alone.
    holdWaveInfo.enable[size_t(channel)] = shown;
    if (plotter)
        plotter->setWaveformDisplay(holdWaveInfo);
}

void u_Waveforms::toggleLiveHold()
{
    // Going on hold leaves holdWaveInfo as it is, and going live waits for the next status update
    // to bring new samples.
    showLivedata = !showLivedata;
    setButton(F4, showLivedata ? QStringLiteral("HOLD") : QStringLiteral("LIVE"), true);
}

void u_Waveforms::on_cmbCycles_currentIndexChanged(const QString& text)
{
    // The text is the cycle count itself, not an index. copyChannel() takes up to 1024 samples
    // whatever the choice, so going from 1 to 4 cycles on hold shows samples that were already
    // copied.
    holdWaveInfo.numOfCycles = text.toInt();
    if (plotter)
        plotter->setWaveformDisplay(holdWaveInfo);
}
