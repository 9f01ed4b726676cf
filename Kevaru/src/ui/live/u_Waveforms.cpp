/*
 * Picks sampled waveforms from a status and hands them to the plot as six rows, three voltages and
 * three currents. systemStatusUpdated draws a status and then keeps it; the keys F2 to F4 and the
 * cycle choice change a setting and draw again from the kept one, so they work on hold too.
 * Buttons 2 and 3 name the next choice and are read back, so text and setting have to change
 * together.
 */
#include "u_Waveforms.h"

#include "Ui_u_Waveforms.h"
#include "PhaseColors.h"
#include "ServiceChannels.h"
#include "ui/plots/u_WaveformDisplay.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>

#include <memory>

namespace {
// togglePhase compares the button text with these, and the index is the phase choice, so the order
// has to match A, B, C and ALL.
const QString phaseKeys[4] = {QStringLiteral("PHASE A"), QStringLiteral("PHASE B"), QStringLiteral("PHASE C"),
                              QStringLiteral("ALL")};
}

u_Waveforms::u_Waveforms(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Waveforms"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("WAVEFORMS");
    plotter = new u_WaveformDisplay(ui->plotterWidget);
    auto* layout = new QHBoxLayout(ui->plotterWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plotter);
    // The plot is added after setupUi made these two, and they have to stay above it.
    ui->lblCycles->raise();
    ui->cmbCycles->raise();
    // textActivated reports the user's choice, not setCurrentText, so processShowEvent sets the
    // combo without a redraw.
    connect(ui->cmbCycles, &QComboBox::textActivated, this,
            &u_Waveforms::on_cmbCycles_activated);
    installKeypadFilter();
}

void u_Waveforms::processShowEvent()
{
    if (!refreshPage)
        return;
    setButton(0, QString(), false);
    setButton(1, QStringLiteral("HIDE V"), true);
    setButton(2, QStringLiteral("SHOW PROBES"), true);
    setButton(3, phaseKeys[A], true);
    setButton(4, QStringLiteral("HOLD"), true);
    showVoltages = true;
    showLiveData = true;
    showCurrents = SECONDARY;
    numOfCycles = 2;
    ui->cmbCycles->setCurrentText(QStringLiteral("2"));
    showPhases = ALL;
}

void u_Waveforms::systemStatusUpdated(const KevaruStatus& status)
{
    // On hold a status gets through when form or service changed, and it becomes the held one.
    if (!showLiveData && status.stationInfo.meter.meterForm == holdStatus.stationInfo.meter.meterForm
        && status.stationInfo.stationService == holdStatus.stationInfo.stationService)
        return;
    updateUI(status);
    holdStatus = status;
}

void u_Waveforms::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    plotter->updatePlotColors({PhaseColors::phaseColor(prefs, 0), PhaseColors::phaseColor(prefs, 1), PhaseColors::phaseColor(prefs, 2),
                               PhaseColors::phaseColor(prefs, 0), PhaseColors::phaseColor(prefs, 1), PhaseColors::phaseColor(prefs, 2)});
}

void u_Waveforms::on_cmbCycles_activated(const QString& text)
{
    numOfCycles = text.toInt();
    updateUI(holdStatus);
}

bool u_Waveforms::phasePresent(const KevaruStatus& status, int phase) const
{
    const Service svc(status.stationInfo.stationService);
    // One of the two channels is enough for the phase button to offer the phase.
    return ServiceChannels::hasChannel(svc, phase) || ServiceChannels::hasChannel(svc, phase + 3);
}

void u_Waveforms::updateUI(const KevaruStatus& s)
{
    const Service svc(s.stationInfo.stationService);
    int present = 0;
    int first = -1;
    for (int k = 0; k < 3; ++k) {
        if (phasePresent(s, k)) {
            ++present;
            first = first < 0 ? k : first;
        }
    }
    // With fewer than two phases there is nothing to choose between.
    if (present < 2) {
        showPhases = ALL;
        setButton(3, QString(), false);
    } else if (svc.serviceName() != lastSrvName || (showPhases != ALL && !phasePresent(s, showPhases))) {
        // A new service or the loss of the chosen phase returns to ALL and offers the first phase
        // present: with B and C, first is 1 and the button reads PHASE B.
        showPhases = ALL;
        setButton(3, phaseKeys[first], true);
    }

    // Six rows of samples: kept off the stack.
    auto info = std::make_unique<u_WaveformDisplay::WaveInfo>();
    for (int k = 0; k < 3; ++k) {
        const bool selected = showPhases == k || showPhases == ALL;
        info->enable[k] = showVoltages && selected && ServiceChannels::hasChannel(svc, k);
        // A source of -1 leaves the current row off. Secondary and probe currents share a row: for
        // phase B, channel 4 or 7 goes to row 4.
        int source = -1;
        if (showCurrents == SECONDARY && selected && ServiceChannels::hasChannel(svc, 3 + k))
            source = 3 + k;
        else if (showCurrents == PRIMARY && selected && ServiceChannels::hasChannel(svc, 3 + k) && ServiceChannels::probeUsable(s, k))
            source = 6 + k;
        info->enable[3 + k] = source >= 0;
        const int channels[2] = {k, source};
        for (int r = 0; r < 2; ++r) {
            const int row = k + 3 * r;
            if (!info->enable[row])
                continue;
            // A short sample list is completed with zeros.
            const QVector<double> samples = s.metResultsFd.chanInst.value(channels[r]).dataPoints;
            // The limit keeps a longer list from running past the row; a missing channel gives an
            // empty list.
            const int n = qMin(samples.size(), u_WaveformDisplay::numSamples);
            std::copy(samples.cbegin(), samples.cbegin() + n, info->dataPoints[row]);
        }
    }
    info->numOfCycles = numOfCycles;
    info->showProbeCurrent = showCurrents == PRIMARY;
    plotter->setWaveformDisplay(*info);
    // Set last, since the check above compares with the service drawn before.
    lastSrvName = svc.serviceName();
}

// Shows what the button names and offers the next phase present. With A and C, presses on PHASE A,
// PHASE C and ALL follow one another and then start again.
void u_Waveforms::togglePhase()
{
    const auto present = [this](int phase) { return phasePresent(holdStatus, phase); };
    const QString label = getButtonText(3);
    QString next;
    if (label == phaseKeys[A]) {
        showPhases = A;
        next = present(B) ? phaseKeys[B] : present(C) ? phaseKeys[C] : phaseKeys[ALL];
    } else if (label == phaseKeys[B]) {
        showPhases = B;
        next = present(C) ? phaseKeys[C] : phaseKeys[ALL];
    } else if (label == phaseKeys[C]) {
        showPhases = C;
        next = phaseKeys[ALL];
    } else {
        showPhases = ALL;
        next = present(A) ? phaseKeys[A] : present(B) ? phaseKeys[B] : present(C) ? phaseKeys[C] : phaseKeys[ALL];
    }
    setButton(3, next, true);
}

bool u_Waveforms::processKeyEvent(qint32 key)
{
    const int button = key - Qt::Key_F1;
    if (key == Qt::Key_PageUp) {
        gotoPage(getPrevPage(), false);
        return true;
    }
    if (button < 1 || button > 4)
        return false;
    // A disabled button swallows its key, so togglePhase isn't reached while there is no choice of
    // phase.
    if (!isButtonEnabled(button))
        return true;
    switch (key) {
    case Qt::Key_F2:
        showVoltages = !showVoltages;
        setButton(1, showVoltages ? QStringLiteral("HIDE V") : QStringLiteral("SHOW V"), true);
        break;
    // The cycle runs from secondary to probes, to hidden and back.
    case Qt::Key_F3: {
        const QString label = getButtonText(2);
        if (label == QLatin1String("SHOW PROBES")) {
            showCurrents = PRIMARY;
            setButton(2, QStringLiteral("HIDE I"), true);
        } else if (label == QLatin1String("HIDE I")) {
            showCurrents = HIDE;
            setButton(2, QStringLiteral("SHOW I"), true);
        } else if (label == QLatin1String("SHOW I")) {
            showCurrents = SECONDARY;
            setButton(2, QStringLiteral("SHOW PROBES"), true);
        } else {
            qWarning() << Q_FUNC_INFO << "Error! Should not go here!";
        }
        break;
    }
    case Qt::Key_F4:
        togglePhase();
        break;
    case Qt::Key_F5:
        showLiveData = !showLiveData;
        setButton(4, showLiveData ? QStringLiteral("HOLD") : QStringLiteral("LIVE"), true);
        // Leaves before the redraw: hold decides on later statuses, not on the picture shown.
        return true;
    }
    updateUI(holdStatus);
    return true;
}
