/*
 * Fills the system menu and counts presses of its blank third button. The count, the last press
 * time and the clock live in one static object, so they outlast a single menu and are shared by
 * all of them.
 */
#include "u_SystemMenu.h"

#include "Common/drivers/SteadyClock.h"

namespace {
const QString systemMenuPictures = QStringLiteral(":/resources/images/MenuButtons/05_SystemInformation/");

// The hidden key sequence counts across every system menu of the run.
struct HiddenSequence
{
    std::shared_ptr<I_Clock> clock = SteadyClock::shared();
    qint64 lastPressMs = 0;
    int presses = 0;
};

HiddenSequence& hidden()
{
    static HiddenSequence sequence;
    return sequence;
}
}

u_SystemMenu::u_SystemMenu(u_MainWindow* window)
    : u_Menu(window)
{
    setObjectName(QStringLiteral("u_SystemMenu"));
    // The two empty entries hold places three and four, which keeps CALIBRATION in the fifth.
    setMenu(QStringLiteral("SYSTEM MENU"), false,
            {{QStringLiteral("TEMPS"), systemMenuPictures + QStringLiteral("01_TemperatureInfo.png"), QStringLiteral("u_TemperatureInfo"), false},
             {QStringLiteral("CONFIGURATION"), systemMenuPictures + QStringLiteral("02_ConfigurationsInfo.png"),
              QStringLiteral("u_Configuration"), true},
             {},
             {},
             {QStringLiteral("CALIBRATION"), systemMenuPictures + QStringLiteral("05_Probe Calib.png"), QStringLiteral("u_Calibration"), false}});
}

void u_SystemMenu::setClock(std::shared_ptr<I_Clock> clock)
{
    // Clears the count and time as well, since times from two clocks cannot be compared.
    hidden() = HiddenSequence();
    hidden().clock = std::move(clock);
}

void u_SystemMenu::on_btnMenu3_clicked()
{
    HiddenSequence& sequence = hidden();
    const qint64 now = sequence.clock->nowMs();
    // A press 1000 ms after the last still counts; at 1001 ms the count restarts and this press
    // becomes the first.
    if (now - sequence.lastPressMs > hiddenPressGapMs)
        sequence.presses = 0;
    sequence.lastPressMs = now;
    if (++sequence.presses < hiddenPresses)
        return;
    // Cleared before leaving, so the next visit needs the full number of presses again.
    sequence.presses = 0;
    gotoPage(QStringLiteral("u_DiagMenu"), false);
}
