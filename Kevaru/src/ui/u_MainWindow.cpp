/*
 * Translates each status of the core into header icons, a page change and popups, then hands the
 * status to the page in front. Routing depends on the operating mode and the type of the active
 * test, popups on the mode and the core's wait state, where a waiting prompt takes precedence over
 * the mode popups. Answers travel back as signals, with a callback from the prompt gate that
 * reports when the core has taken them. Keys pressed in a popup return through
 * executePopupKeyPress, which lets through just those that make sense behind it. The previous
 * status and the list of live views are shared by routing and key handling.
 */
#include "u_MainWindow.h"

#include "Linux/ui/CorePromptPopup.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_MultiOptionMessageBox.h"
#include "Linux/ui/kit/BatteryGauge.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_MainWindow.h"
#include "KevaruPageFactory.h"
#include "ui/menus/KevaruMenuRows.h"
#include "ui/menus/u_Menu.h"
#include "Linux/ui/popups/u_PulseAlignCheck.h"
#include "ui/KevaruTheme.h"
#include "ui/ct/u_RatioVerificationPopup.h"
#include "workers/KevaruVersion.h"

#include <QDateTime>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>


namespace {
using S = KevaruStatus;

// The result page of each test type while a sequence runs.
const QMap<TestSetup::TestType, QString>& resultPages()
{
    // Several test types share a page. A type without an entry yields an empty name, which
    // showPageHandler logs and does not follow.
    static const QMap<TestSetup::TestType, QString> pages = {
        {TestSetup::MeterAccuracy, QStringLiteral("u_MeterTestResult")},
        {TestSetup::MeterDrive, QStringLiteral("u_MeterTestResult")},
        {TestSetup::MeterTimeRun, QStringLiteral("u_MeterTestResult")},
        {TestSetup::MeterTimedRegister, QStringLiteral("u_MeterTestResult")},
        {TestSetup::MeterEnergyDelivery, QStringLiteral("u_MeterTestResult")},
        {TestSetup::MeterDemand, QStringLiteral("u_MeterTestResult")},
        {TestSetup::CtAdmittance, QStringLiteral("u_AdmittanceTestResult")},
        {TestSetup::CtRatio, QStringLiteral("u_RatioTestResult")},
        {TestSetup::CtBurden, QStringLiteral("u_BurdenTestResult")},
        {TestSetup::CtRatioAndBurden, QStringLiteral("u_BurdenRatioTestResult")},
        {TestSetup::CtDemagnetization, QStringLiteral("u_DemagTestResult")},
        {TestSetup::CtVerification, QStringLiteral("u_CtVerification")},
        {TestSetup::VtVerification, QStringLiteral("u_VtVerification")},
        {TestSetup::SiteScanSimple, QStringLiteral("u_SiteScanResult")},
        {TestSetup::SiteScanPlus, QStringLiteral("u_SiteScanResult")},
    };
    return pages;
}

// The pages from which a sequence is started, remembered to return to.
const QStringList& sequenceStartPages()
{
    // A page belongs here if cancelling a test should lead back to it; from other pages
    // seqReturnPage keeps its earlier value.
    static const QStringList pages = {QStringLiteral("u_CtTestSetup"), QStringLiteral("u_MeterTestSetup"),
                                      QStringLiteral("u_SequenceSelector"), QStringLiteral("u_ManualMenu")};
    return pages;
}

// The prompts every program asks through the library's stock popups.
const QMap<S::ZV_USER_WAIT_STATE, CorePromptPopup::Kind>& stockPopups()
{
    using K = CorePromptPopup::Kind;
    // createWaitStatePopup looks up its stock cases here, so a state added to that group of cases
    // needs an entry in this map too.
    static const QMap<S::ZV_USER_WAIT_STATE, K> kinds = {
        {S::ZV_WAIT_INFO_MSG, K::Info},          {S::ZV_WAIT_ERROR_MSG, K::Error},
        {S::ZV_WAIT_FOR_BOOL_REPLY, K::YesNo},   {S::ZV_WAIT_FOR_INT_REPLY, K::Int},
        {S::ZV_WAIT_FOR_DOUBLE_REPLY, K::Double}, {S::ZV_WAIT_FOR_STRING_REPLY, K::Text},
    };
    return kinds;
}

const QMap<S::ZV_OPERATING_MODE, QString>& calibrationTexts()
{
    // A mode missing from this map gives an empty text, and showModePopups takes that as the sign
    // to withdraw the calibration popup.
    static const QMap<S::ZV_OPERATING_MODE, QString> texts = {
        {S::ZV_MODE_WFG_CALIBRATION, QStringLiteral("Calibrating WFG...")},
        {S::ZV_MODE_BURDEN_CALIBRATION, QStringLiteral("Calibrating burden cicruit...")},
        {S::ZV_MODE_ADM_CALIBRATION, QStringLiteral("Calibrating admittance...")},
    };
    return texts;
}
}

u_MainWindow* u_MainWindow::getInstance()
{
    // The constructor is protected, so instanceOf gets a lambda written inside the class, where
    // the call to new is allowed.
    return instanceOf<u_MainWindow>([] { return new u_MainWindow(); });
}

u_MainWindow::u_MainWindow() : Iu_MainWindow(), ui(new Ui_u_MainWindow)
{
    setUpShell(ui, false);
    setFixedSize(screenWidth, screenHeight);

    // These live views may stay in front while a sequence runs. They are the same four pages that
    // u_Page opens with F7 to F10; a view missing here would be replaced by the result page at the
    // next status.
    tmpPages = {QStringLiteral("u_Harmonics"), QStringLiteral("u_Metrology"), QStringLiteral("u_Phasors"),
                QStringLiteral("u_Waveforms")};
    // Both return targets start at the main menu, so going back leads somewhere valid before
    // another page has been recorded.
    prvPage = QStringLiteral("u_MainMenu");
    seqReturnPage = QStringLiteral("u_MainMenu");
    ui->lblVersion->setText(QStringLiteral("v") + KevaruVersion::software().toString());
}

u_MainWindow::~u_MainWindow()
{
    // Blinking stops while the progress bar still exists; the blink timer is reached through a
    // static function and does not belong to this window.
    BatteryGauge::stopBlinking(ui->pgbrBattery);
    delete ui;
    // currentPage() tests ui, so clearing it makes a late call return null instead of reaching
    // into the deleted form.
    ui = nullptr;
    qInfo() << Q_FUNC_INFO;
}

u_PulseAlignCheck* u_MainWindow::getPulseAlignPopup() const
{
    return pulseAlignPopup.data();
}

u_Page* u_MainWindow::currentPage() const
{
    // The cast also gives null when the widget in front is not a u_Page, so callers must expect a
    // null page.
    return ui ? qobject_cast<u_Page*>(ui->stackedWidget->currentWidget()) : nullptr;
}

void u_MainWindow::_createMainPage()
{
    addMainPage(new u_Menu(this, KevaruMenuRows::mainMenu()));
}

Iu_Page* u_MainWindow::_makePage(const QString& pageName)
{
    return KevaruPageFactory::create(pageName, this);
}

void u_MainWindow::systemStatusUpdated(const KevaruStatus& status)
{
    // The order matters: the page is switched before passStatus, so that this status reaches the
    // page just brought to the front and not the one it replaced.
    updateMainWindowIcons(status);
    showPageHandler(status);
    showPopupHandler(status);
    passStatus(currentPage(), status);
}

void u_MainWindow::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    // The name is the user's text: escaped, so that it shows as typed.
    showLoginToastOnce(QStringLiteral("<span style=\"font-style:italic;\">You are logged in as "
                                      "<span style=\"font-weight:bold;\">")
                           + prefs.userName.toHtmlEscaped() + QStringLiteral("</span> </span>"),
                       5000);
    passPreferences(currentPage(), prefs);
}

void u_MainWindow::configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig)
{
    passConfig(currentPage(), config, fixedConfig);
}

// ---------------------------------------------------------------- header

void u_MainWindow::updateMainWindowIcons(const KevaruStatus& status)
{
    updateBatteryIcons(status);
    ui->lblDbBusy->hide();
    header.showFlashDrive(status.flashDriveAvailable);
    header.showRemoteClients(status.numOfJClients);
    header.showTooHot(status.temperatures.isTooHot(myFixedConfig.thermalCutoff));
}

// The core reports no battery as a charge of -1; a low one blinks unless charging.
void u_MainWindow::updateBatteryIcons(const KevaruStatus& status)
{
    const double charge = status.battery.percentCharge;
    const bool charging = status.battery.charging;
    // A charge of 29 while discharging is low; 30, or 29 while charging, is not. The value -1 also
    // passes this test, which is why the gauge is told separately whether a battery is present.
    const bool low = charge < 30 && !charging;
    BatteryGauge::show(ui->pgbrBattery, ui->lblCharging, {charge != -1, charge, charging, low}, 30);
}

// ---------------------------------------------------------------- routing

void u_MainWindow::showPageHandler(const KevaruStatus& status)
{
    // Outside a sequence the core does not move the user; the page in front stays.
    if (status.operatingMode != S::ZV_MODE_SEQUENCE)
        return;
    const QString current = getCurrentPage();
    // The start page is stored only while the previous status was still idle. On later statuses of
    // the same sequence the mode is no longer idle, so a page visited in between cannot overwrite
    // it.
    if (prvSystemStatus.operatingMode == S::ZV_MODE_IDLE && sequenceStartPages().contains(current))
        seqReturnPage = current;
    // The return page is recorded before this exit. Once the user leaves the live view, the next
    // status of the sequence brings up the result page.
    if (tmpPages.contains(current))
        return;
    // The page follows the test whose result is active, so a sequence that mixes ratio and burden
    // tests changes pages by itself as it advances.
    const QString page = resultPages().value(status.activeTestResult.testType());
    if (page.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Should not go here!";
        return;
    }
    gotoPage(page, true);
}

// ---------------------------------------------------------------- popups

void u_MainWindow::showPopupHandler(const KevaruStatus& status)
{
    showModePopups(status);
    // The factory lambda holds status by reference and is therefore valid just for the duration of
    // this call; it must not be stored and run later.
    showCorePrompt(prompts, status.userInputState, status.userInputStateMsg,
                   [this, &status] { return createWaitStatePopup(status); });
}

void u_MainWindow::showModePopups(const KevaruStatus& status)
{
    // The withdrawal works on a QPointer of the base type, so this copy stands in for the typed
    // member.
    QPointer<Iu_Popup> pulseAlign = pulseAlignPopup.data();
    // A prompt of the core clears both mode popups, so that its question is not competing with
    // them. They are built again by the first status without a prompt if the mode still calls for
    // them.
    if (status.userInputState != S::ZV_WAIT_NONE) {
        withdrawPopup(pulseAlign);
        pulseAlignPopup = nullptr;
        withdrawPopup(calibrationPopup);
        return;
    }

    if (status.operatingMode == S::ZV_MODE_PULSE_ALIGN) {
        if (!pulseAlignPopup) {
            static const Ui_u_PulseAlignCheck::Shape shape{QSize(600, 250), QPoint(130, 100),
                                                           QRect(230, 114, 101, 31), QRect(340, 110, 151, 38),
                                                           QRect(250, 180, 120, 40)};
            pulseAlignPopup = new u_PulseAlignCheck(this, shape);
            KevaruTheme::applyPopupLook(pulseAlignPopup, QStringLiteral("u_PulseAlignCheck"));
            // However the dialog ends, the core is asked to leave pulse alignment. The reply is
            // not evaluated, hence the empty callback.
            connect(pulseAlignPopup, &QDialog::finished, this, [this] { emit gotoIdleModeReq(eLambda()); });
            connect(pulseAlignPopup, &Iu_Popup::keyPressed, this, &u_MainWindow::executePopupKeyPress);
            pulseAlignPopup->show();
        }
        // The popup is built once, but the pulses are refreshed on every status in this mode.
        pulseAlignPopup->setPulses(status.pulseAlignModePulses);
    } else {
        withdrawPopup(pulseAlign);
        // Cleared by hand because the withdrawal was given the copy. The next pulse-align status
        // then builds a new popup even if the old object still exists.
        pulseAlignPopup = nullptr;
    }

    const QString calibrating = calibrationTexts().value(status.operatingMode);
    if (calibrating.isEmpty()) {
        withdrawPopup(calibrationPopup);
        return;
    }
    if (!calibrationPopup) {
        calibrationPopup = new u_MessageBox(calibrating, u_MessageBox::INFORMATION, this);
        connect(calibrationPopup, &Iu_Popup::keyPressed, this, &u_MainWindow::executePopupKeyPress);
    }
    // Runs on each status during calibration. For a popup already visible it changes nothing; one
    // that was hidden but not destroyed comes back.
    calibrationPopup->show();
}

eLambda u_MainWindow::answerTaken()
{
    return prompts.answerTaken();
}

Iu_Popup* u_MainWindow::createWaitStatePopup(const KevaruStatus& status)
{
    // Core messages are shown as the text they are.
    const QString msg = Qt::convertFromPlainText(status.userInputStateMsg, Qt::WhiteSpaceNormal);
    switch (status.userInputState) {
    case S::ZV_WAIT_NONE:
    case S::ZV_WAIT_DELAY:
    case S::ZV_WAIT_PAUSED:
        // Delay and pause are waits without a question, so there is no popup to build; null tells
        // the caller so.
        return nullptr;
    case S::ZV_WAIT_INFO_MSG:
    case S::ZV_WAIT_ERROR_MSG:
    case S::ZV_WAIT_FOR_BOOL_REPLY:
    case S::ZV_WAIT_FOR_INT_REPLY:
    case S::ZV_WAIT_FOR_DOUBLE_REPLY:
    case S::ZV_WAIT_FOR_STRING_REPLY:
        // The button texts are passed with index 1 before index 0. The callback is handed over as
        // a lambda, so answerTaken() runs when it is called and not while the popup is being
        // built.
        return CorePromptPopup::create(this, stockPopups().value(status.userInputState), status.userInputStateMsg,
                                       [this] { return answerTaken(); }, status.boolReplyButtons[1],
                                       status.boolReplyButtons[0]);
    case S::ZV_WAIT_FOR_MULTI_OPTION_REPLY: {
        const auto& buttons = status.multiOptionReplyButtons;
        auto* box = new u_MultiOptionMessageBox(QStringLiteral("WARNING MESSAGE"), msg, buttons[0], buttons[1],
                                                buttons[2], this);
        // answerTaken() is evaluated when the user chooses, so the gate learns of the answer at
        // that moment and not when the box is created.
        connect(box, &Iu_Popup::popupIntReply, this,
                [this](qint32 option) { emit multiOptionPopupClosed(option, answerTaken()); });
        return box;
    }
    case S::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY:
    case S::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY: {
        const bool ct = status.userInputState == S::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY;
        // The starting values come from a default-built ratio record, not from the status, and are
        // cut to whole numbers by the cast. One popup serves both transformer types; just these
        // two values differ.
        const qint32 primary = ct ? qint32(CtRatio().priNoml) : qint32(VtRatio().priNoml);
        const qint32 secondary = ct ? qint32(CtRatio().secNoml) : qint32(VtRatio().secNoml);
        auto* box = new u_RatioVerificationPopup(status.userInputStateMsg, primary, secondary, this);
        connect(box, &u_RatioVerificationPopup::ratioReply, this,
                [this](qint32 reply, qint32 pri, qint32 sec, bool copyToAll) {
                    emit ratioVerificationPopupClosed(reply, pri, sec, copyToAll, answerTaken());
                });
        return box;
    }
    }
    // Every case above returns, so this is reached only for a wait state that has no case.
    qWarning() << "void u_MainWindow::showPopupHandler(const KevaruStatus&)" << "This should never happen!";
    return nullptr;
}

void u_MainWindow::executePopupKeyPress(int key, int modifiers, QString text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F5) {
        const bool liveView = tmpPages.contains(getCurrentPage());
        const S::ZV_USER_WAIT_STATE wait = prvSystemStatus.userInputState;
        const bool resultKey = key == Qt::Key_F5 && prvSystemStatus.operatingMode == S::ZV_MODE_SEQUENCE
                               && wait != S::ZV_WAIT_DELAY && wait != S::ZV_WAIT_PAUSED;
        // F1 to F5 reach the page behind the popup if it is a live view. Elsewhere just F5 passes,
        // and only in a sequence that is not in a delay or pause: with an information prompt up F5
        // is forwarded, while F2 is dropped.
        if (liveView || resultKey)
            keyPressEvent(&event);
        return;
    }
    // These are the keys u_Page turns into live views, so measurements stay reachable while a
    // popup is open. F6 and keys outside the two ranges are dropped.
    if (key >= Qt::Key_F7 && key <= Qt::Key_F10)
        keyPressEvent(&event);
}
