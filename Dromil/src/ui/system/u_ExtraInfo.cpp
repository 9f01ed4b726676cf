/*
 * Shows the control pilot and proximity readings live. Each status update picks the stack page,
 * looks the classified states up in two constant tables for their name and voltage window, and
 * writes the measured levels beside them. The classification arrives ready made in the status; the
 * windows are text for the reader and are not compared with the measurements here.
 */
#include "u_ExtraInfo.h"

#include "Ui_u_ExtraInfo.h"

#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QStackedWidget>

namespace {
// The table is built on the first call and then shared. Returning a reference matters: the caller
// gets its iterator and the end marker from separate calls, and they can be compared only if both
// belong to the same map.
const QMap<EVSE_CP_STATE, u_ExtraInfo::StateInfo>& cpStates()
{
    // Each entry holds the name, the window of the high level and that of the low level. States A,
    // B1, E, F and F DF have the same window twice, as the pilot rests at one level; in B2, for
    // instance, it swings between 7.5V to 10.5V and -10.0V to -13.0V. UNKNOWN has empty windows,
    // which clears those of the state before.
    static const QMap<EVSE_CP_STATE, u_ExtraInfo::StateInfo> states = {
        {EVSE_CP_STATE_A, {QStringLiteral("STATE A"), QStringLiteral(" 10.5V\n 13.5V"), QStringLiteral(" 10.5V\n 13.5V")}},
        {EVSE_CP_STATE_B1, {QStringLiteral("STATE B1"), QStringLiteral("  7.5V\n 10.5V"), QStringLiteral("  7.5V\n 10.5V")}},
        {EVSE_CP_STATE_B2, {QStringLiteral("STATE B2"), QStringLiteral("  7.5V\n 10.5V"), QStringLiteral("-10.0V\n-13.0V")}},
        {EVSE_CP_STATE_C, {QStringLiteral("STATE C"), QStringLiteral("  4.5V\n  7.5V"), QStringLiteral("-10.0V\n-13.0V")}},
        {EVSE_CP_STATE_D, {QStringLiteral("STATE D"), QStringLiteral("  1.5V\n  4.5V"), QStringLiteral("-10.0V\n-13.0V")}},
        {EVSE_CP_STATE_E, {QStringLiteral("STATE E"), QStringLiteral(" -1.5V\n  1.5V"), QStringLiteral(" -1.5V\n  1.5V")}},
        {EVSE_CP_STATE_F, {QStringLiteral("STATE F"), QStringLiteral("-10.0V\n-13.0V"), QStringLiteral("-10.0V\n-13.0V")}},
        {EVSE_CP_STATE_B2_DF, {QStringLiteral("STATE B2 DF"), QStringLiteral("  7.5V\n 10.5V"), QStringLiteral(" -7.5V\n-10.5V")}},
        {EVSE_CP_STATE_C_DF, {QStringLiteral("STATE C DF"), QStringLiteral("  4.5V\n  7.5V"), QStringLiteral(" -4.5V\n -7.5V")}},
        {EVSE_CP_STATE_F_DF, {QStringLiteral("STATE F DF"), QStringLiteral(" -7.5V\n-10.5V"), QStringLiteral(" -7.5V\n-10.5V")}},
        {EVSE_CP_STATE_UNKNOWN, {QStringLiteral("UNKNOWN"), QString(), QString()}},
    };
    return states;
}

const QMap<EVSE_PROX_STATUS, u_ExtraInfo::ProxInfo>& proxStates()
{
    // Same scheme as cpStates, with one window per status. The invalid level has none, so its
    // limit label goes blank.
    static const QMap<EVSE_PROX_STATUS, u_ExtraInfo::ProxInfo> states = {
        {EVSE_PROX_NOT_CONNECTED, {QStringLiteral("NOT CONNECTED"), QStringLiteral("4.13V\n4.78V")}},
        {EVSE_PROX_CONNECTED, {QStringLiteral("CONNECTED"), QStringLiteral("1.23V\n1.82V")}},
        {EVSE_PROX_BUTTON_PRESSED, {QStringLiteral("BUTTON PRESSED"), QStringLiteral("2.38V\n3.16V")}},
        {EVSE_PROX_LEVEL_INVALID, {QStringLiteral("LEVEL INVALID"), QString()}},
    };
    return states;
}
}

u_ExtraInfo::u_ExtraInfo(u_MainWindow* window) : FormOwner(window)
{
    // Creates the widgets the ui pointers refer to, so it has to come before any status update.
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("EXTRA INFO");
}

void u_ExtraInfo::systemStatusUpdated(const DromilStatus& status)
{
    // The Tesla charger's CAN link drives the pilot itself during a sequence.
    const bool teslaCan = status.portInfo.portType == PortType::TESLA_AC
                          && status.operatingMode == DromilStatus::EV_MODE_SEQUENCE;
    // Index 1 is the note, index 0 the pilot rows, in the order setupUi added them.
    ui->stackedWidget->setCurrentIndex(teslaCan ? 1 : 0);
    // While the note covers them the pilot rows are not written, and they keep their last values
    // until the next update outside such a sequence.
    if (!teslaCan) {
        const auto state = cpStates().constFind(status.evseState);
        // A state missing from the table leaves the old name and windows standing, while the
        // measured values below are still refreshed. A new enum value therefore needs an entry in
        // cpStates.
        if (state != cpStates().constEnd()) {
            ui->txtEvseState->setText(state->stateName);
            ui->lblCpHVolLimit->setText(state->cpHVolLimit);
            ui->lblCpLVolLimit->setText(state->cpLVolLimit);
        }
        ui->txtCpFreq->setText(numToStringFmt(status.gfciStatus.cpFrequency, 2) + QStringLiteral("Hz"));
        ui->txtCpDutyCycle->setText(numToStringFmt(status.gfciStatus.cpDutyCycle, 2) + QStringLiteral("%"));
        ui->txtCpLowVol->setText(numToStringFmt(status.gfciStatus.cpLowVoltage, 2) + QStringLiteral("V"));
        ui->txtCpHighVol->setText(numToStringFmt(status.gfciStatus.cpHighVoltage, 2) + QStringLiteral("V"));
    }
    // Proximity lies outside the stack and stays visible with the note, so it is updated in both
    // cases.
    const auto prox = proxStates().constFind(status.proxStatus);
    if (prox != proxStates().constEnd()) {
        ui->txtProxStatus->setText(prox->proxStatus);
        ui->lblPpVolLimit->setText(prox->ppVolLimit);
    }
    ui->txtPpVoltage->setText(numToStringFmt(status.gfciStatus.ppVoltage, 2) + QStringLiteral("V"));
}
