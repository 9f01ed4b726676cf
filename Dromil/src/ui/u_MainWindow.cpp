/*
 * Turns each broadcast into what the window shows, and popup answers back into signals. A status
 * goes through the header icons, the page routing and the prompt popup, and last to the page in
 * front; preferences and configuration also go to that page alone. Prompts pass through one gate,
 * prompts, which is given a factory for the popup and supplies the callback sent with each answer.
 */
#include "u_MainWindow.h"

#include "DromilTheme.h"
#include "DromilPageFactory.h"
#include "Linux/ui/StockPrompts.h"
#include "Linux/ui/kit/BatteryGauge.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_MainWindow.h"
#include "ui/results/u_EvseTestResultPopup.h"
#include "ui/equipment/u_TestVehiclePopup.h"
#include "u_Page.h"
#include "workers/DromilVersion.h"

#include <QDateTime>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>


u_MainWindow* u_MainWindow::getInstance()
{
    // The constructor is protected, so the object is made in this lambda, which has a member's
    // access.
    return instanceOf<u_MainWindow>([] { return new u_MainWindow(); });
}

u_MainWindow::u_MainWindow() : Iu_MainWindow(), ui(new Ui_u_MainWindow)
{
    setUpShell(ui, false);
    setFixedSize(screenWidth, screenHeight);

    prvPage = QStringLiteral("u_MainMenu");
    seqReturnPage = QStringLiteral("u_MainMenu");
    // While one of these is in front, showPageHandler() leaves it there whatever the mode.
    tmpPages = {QStringLiteral("u_ExtraInfo"), QStringLiteral("u_TemperatureInfo"), QStringLiteral("u_ViewLiveLogs"),
                QStringLiteral("u_ViewMetrology"), QStringLiteral("u_ViewStatusDiag")};
    ui->lblVersion->setText(QStringLiteral("v") + DromilVersion::software().toString());
}

u_MainWindow::~u_MainWindow()
{
    BatteryGauge::stopBlinking(ui->pgbrBattery);
    delete ui;
    // With ui null, currentPage() returns nullptr instead of reading the deleted form.
    ui = nullptr;
    qInfo() << "virtual u_MainWindow::~u_MainWindow()";
}

u_Page* u_MainWindow::currentPage() const
{
    // Also null when the stack is empty or its front widget is not a u_Page, so callers must allow
    // for that.
    return ui ? qobject_cast<u_Page*>(ui->stackedWidget->currentWidget()) : nullptr;
}

// The look writes keys in capitals: room for the label as it is drawn.
void u_MainWindow::setButton(quint32 btnNum, const QString& text, bool enable)
{
    if (!header.setButton(btnNum, text, enable))
        return;
    QPushButton* key = header.key(btnNum);
    // A label 80 pixels wide in capitals gives a minimum width of 80 + 32 = 112.
    key->setMinimumWidth(key->fontMetrics().horizontalAdvance(text.toUpper()) + softKeyPadding);
}

void u_MainWindow::_createMainPage()
{
    for (const QString& name : DromilPageFactory::mainPages())
        ui->stackedWidget->addWidget(DromilPageFactory::create(name, this));
    // The first name from mainPages() is the page shown at the start, so the order of that list
    // matters.
    ui->stackedWidget->setCurrentIndex(0);
}

Iu_Page* u_MainWindow::_makePage(const QString& pageName)
{
    return DromilPageFactory::create(pageName, this);
}

void u_MainWindow::systemStatusUpdated(const DromilStatus& status)
{
    updateMainWindowIcons(status);
    showPageHandler(status);
    showPopupHandler(status);
    // currentPage() is asked after the routing, so if that changed the page, the new one gets this
    // status.
    passStatus(currentPage(), status);
}

void u_MainWindow::userPrefUpdated(const DromilPreferences& prefs)
{
    // The name is the user's text: escaped, so that it shows as typed.
    showLoginToastOnce(DromilTheme::styledText(QStringLiteral("You are logged in as"), QStringLiteral("toastLead"))
                           + QLatin1Char(' ')
                           + DromilTheme::styledText(prefs.userName.toHtmlEscaped(), QStringLiteral("toastName"))
                           + QLatin1Char(' '),
                       loginToastMs);
    passPreferences(currentPage(), prefs);
}

void u_MainWindow::configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig)
{
    passConfig(currentPage(), config, fixedConfig);
}

// ---------------------------------------------------------------- header

void u_MainWindow::updateMainWindowIcons(const DromilStatus& status)
{
    updateBatteryIcons(status);
    header.showFlashDrive(status.flashDriveAvailable);
    header.showRemoteClients(status.numOfJClients);
    header.showTooHot(status.unitTooHot);
}

void u_MainWindow::updateBatteryIcons(const DromilStatus& status)
{
    const BatteryInfo& battery = status.battery;
    BatteryGauge::show(ui->pgbrBattery, ui->lblCharging,
                       {battery.connected, battery.percentCharge, battery.charging, status.unitLowBat}, 20);
}

// ---------------------------------------------------------------- routing

void u_MainWindow::showPageHandler(const DromilStatus& status)
{
    if (tmpPages.contains(getCurrentPage()))
        return;
    // This runs on every status, so the page is asked for again as long as the mode lasts. In
    // other modes the page stays as it is.
    if (status.operatingMode == DromilStatus::EV_MODE_SEQUENCE)
        gotoPage(QStringLiteral("u_TestResult"), true);
    else if (status.operatingMode == DromilStatus::EV_MODE_DORNEL7_CALIBRATION)
        gotoPage(QStringLiteral("u_UtilityDornel7Calib"), true);
}

// ---------------------------------------------------------------- popups

void u_MainWindow::showPopupHandler(const DromilStatus& status)
{
    // The factory holds status by reference, so it must run before this call returns and must not
    // be kept.
    showCorePrompt(prompts, status.userInputState, status.userInputStateMsg,
                   [this, &status] { return createWaitStatePopup(status); });
}

Iu_Popup* u_MainWindow::createWaitStatePopup(const DromilStatus& status)
{
    using S = DromilStatus;
    using K = CorePromptPopup::Kind;
    // Built once. The first list holds the states that show no popup, the second pairs each stock
    // state with its kind of popup.
    static const StockPrompts stock({S::EV_WAIT_NONE, S::EV_WAIT_DELAY, S::EV_WAIT_PAUSED},
                                    {{S::EV_WAIT_INFO_MSG, K::Info}, {S::EV_WAIT_ERROR_MSG, K::Error},
                                     {S::EV_WAIT_FOR_BOOL_REPLY, K::YesNo}, {S::EV_WAIT_FOR_INT_REPLY, K::Int},
                                     {S::EV_WAIT_FOR_DOUBLE_REPLY, K::Double}, {S::EV_WAIT_FOR_STRING_REPLY, K::Text}});
    const int state = status.userInputState;
    if (stock.isSilent(state))
        return nullptr;
    // These two are not in the table, so they must be caught before the isStock() test, which
    // would log them and show nothing.
    if (state == S::EV_WAIT_FOR_TEST_RESULT_REPLY || state == S::EV_WAIT_FOR_TEST_VEHICLE_REPLY)
        return createReplyPopup(status);
    if (!stock.isStock(state)) {
        qInfo() << "void u_MainWindow::showPopupHandler(const DromilStatus&)" << "This should never happen!";
        return nullptr;
    }
    // The charger tester's questions name their accepting button second.
    return stockPromptPopup(prompts, stock.kind(state), status.userInputStateMsg, status.boolReplyButtons[1],
                            status.boolReplyButtons[0]);
}

Iu_Popup* u_MainWindow::createReplyPopup(const DromilStatus& status)
{
    // The caller lets only two states through, so whatever is not the test result is the vehicle
    // question. A third reply state would need its own branch here.
    if (status.userInputState == DromilStatus::EV_WAIT_FOR_TEST_RESULT_REPLY) {
        auto* box = new u_EvseTestResultPopup(status.lastUnitPriceUsed, myPrefs.digitsForKWh, this);
        connect(box, &u_EvseTestResultPopup::popupTestResultReply, this, [this](double price, double kwh, double sale) {
            emit testResultPopupClosed(price, kwh, sale, prompts.answerTaken());
        });
        return box;
    }
    auto* box = new u_TestVehiclePopup(status.lastMitmCarInfo, this);
    connect(box, &u_TestVehiclePopup::popupTestVehicleReply, this, [this](const CompanyVehicleLibrary& vehicle) {
        emit testVehiclePopupClosed(vehicle, prompts.answerTaken());
    });
    return box;
}

void u_MainWindow::executePopupKeyPress(int key, int modifiers, QString text)
{
    if (key != Qt::Key_F5 || prvSystemStatus.operatingMode != DromilStatus::EV_MODE_SEQUENCE)
        return;
    const DromilStatus::EV_USER_INPUT_STATE wait = prvSystemStatus.userInputState;
    // F5 is dropped during a delay or pause; in other wait states, EV_WAIT_NONE included, it goes
    // on to the window.
    if (wait == DromilStatus::EV_WAIT_DELAY || wait == DromilStatus::EV_WAIT_PAUSED)
        return;
    // Handed straight to the handler rather than posted, so the event can live on the stack.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    keyPressEvent(&event);
}
