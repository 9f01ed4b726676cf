#include "u_MainWindow.h"

#include "DromilTheme.h"
#include "DromilPageFactory.h"
#include "Linux/ui/CorePromptPopup.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_MainWindow.h"
#include "ui/menus/u_MainMenu.h"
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

u_MainWindow* u_MainWindow::singleton = nullptr;
bool u_MainWindow::userToastShown = false;
QTimer* u_MainWindow::blinkTimer = nullptr;

u_MainWindow* u_MainWindow::getInstance()
{
    if (!singleton)
        new u_MainWindow();
    return singleton;
}

u_MainWindow::u_MainWindow()
    : Iu_MainWindow(), ui(new Ui_u_MainWindow), timeUpdater(new QTimer(this))
{
    singleton = this;
    ui->setupUi(this);
    setFixedSize(screenWidth, screenHeight);
    for (QWidget* hidden : {static_cast<QWidget*>(ui->lblBlueTooth), static_cast<QWidget*>(ui->lblCharging),
                            static_cast<QWidget*>(ui->lblTemp), static_cast<QWidget*>(ui->pgbrBattery),
                            static_cast<QWidget*>(ui->lblRemoteConn)})
        hidden->hide();

    btnF = {ui->btnF1, ui->btnF2, ui->btnF3, ui->btnF4, ui->btnF5};
    for (int i = 0; i < btnF.size(); ++i) {
        connect(btnF.at(i), &QPushButton::clicked, this, [this, i] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F1 + i, Qt::NoModifier, QString());
            keyPressEvent(&press);
        });
    }

    connect(timeUpdater, &QTimer::timeout, this, &u_MainWindow::updateClock);
    timeUpdater->start(500);

    prvPage = QStringLiteral("u_MainMenu");
    seqReturnPage = QStringLiteral("u_MainMenu");
    tmpPages = {QStringLiteral("u_ExtraInfo"), QStringLiteral("u_TemperatureInfo"), QStringLiteral("u_ViewLiveLogs"),
                QStringLiteral("u_ViewMetrology"), QStringLiteral("u_ViewStatusDiag")};
    ui->lblVersion->setText(QStringLiteral("v") + DromilVersion::software().toString());
}

u_MainWindow::~u_MainWindow()
{
    if (blinkTimer)
        blinkTimer->stop();
    delete ui;
    ui = nullptr;
    if (singleton == this)
        singleton = nullptr;
    qInfo() << "virtual u_MainWindow::~u_MainWindow()";
}

QStackedWidget* u_MainWindow::_getStackedWidget()
{
    return ui ? ui->stackedWidget : nullptr;
}

u_Page* u_MainWindow::currentPage() const
{
    return ui ? qobject_cast<u_Page*>(ui->stackedWidget->currentWidget()) : nullptr;
}

void u_MainWindow::setPageTitle(const QString& title)
{
    ui->lblTitle->setText(title);
}

QString u_MainWindow::getPageTitle()
{
    return ui->lblTitle->text();
}

void u_MainWindow::setButton(quint32 btnNum, const QString& text, bool enable)
{
    if (btnNum >= quint32(btnF.size())) {
        qWarning() << Q_FUNC_INFO << "Wrong button number index!";
        return;
    }
    QPushButton* key = btnF.at(int(btnNum));
    key->setText(text);
    key->setEnabled(enable);
    // The look writes keys in capitals: room for the label as it is drawn.
    key->setMinimumWidth(key->fontMetrics().horizontalAdvance(text.toUpper()) + softKeyPadding);
}

bool u_MainWindow::isButtonEnabled(quint32 btnNum)
{
    if (btnNum >= quint32(btnF.size())) {
        qWarning() << Q_FUNC_INFO << "Wrong button number index!";
        return false;
    }
    return btnF.at(int(btnNum))->isEnabled();
}

QString u_MainWindow::getButtonText(quint32 btnNum)
{
    if (btnNum >= quint32(btnF.size())) {
        qWarning() << Q_FUNC_INFO << "Wrong button number index!";
        return QString();
    }
    return btnF.at(int(btnNum))->text();
}

void u_MainWindow::_createMainPage()
{
    for (const QString& name : DromilPageFactory::mainPages()) {
        u_Page* page = DromilPageFactory::create(name, this);
        ui->stackedWidget->addWidget(page);
    }
    ui->stackedWidget->setCurrentIndex(0);
}

Iu_Page* u_MainWindow::_createPage(const QString& pageName)
{
    u_Page* page = DromilPageFactory::create(pageName, this);
    if (!page) {
        qWarning() << Q_FUNC_INFO << "Unknown Page:" << pageName;
        return nullptr;
    }
    qInfo() << Q_FUNC_INFO << "Created page:" << page;
    ui->stackedWidget->addWidget(page);
    return page;
}

void u_MainWindow::updateClock()
{
    ui->lblTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("h:mm AP\nMM/dd/yyyy")));
}

void u_MainWindow::systemStatusUpdated(const DromilStatus& status)
{
    updateMainWindowIcons(status);
    showPageHandler(status);
    showPopupHandler(status);
    if (u_Page* page = currentPage())
        page->systemStatusUpdated(status);
    prvSystemStatus = status;
}

void u_MainWindow::userPrefUpdated(const DromilPreferences& prefs)
{
    if (!userToastShown) {
        // The name is the user's text: escaped, so that it shows as typed.
        showToastNotification(DromilTheme::styledText(QStringLiteral("You are logged in as"), QStringLiteral("toastLead"))
                                  + QLatin1Char(' ')
                                  + DromilTheme::styledText(prefs.userName.toHtmlEscaped(), QStringLiteral("toastName"))
                                  + QLatin1Char(' '),
                              loginToastMs);
        userToastShown = true;
    }
    if (u_Page* page = currentPage())
        page->userPrefUpdated(prefs);
    myPrefs = prefs;
}

void u_MainWindow::configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig)
{
    if (u_Page* page = currentPage())
        page->configUpdated(config, fixedConfig);
    myConfig = config;
    myFixedConfig = fixedConfig;
}

// ---------------------------------------------------------------- header

void u_MainWindow::updateMainWindowIcons(const DromilStatus& status)
{
    updateBatteryIcons(status);
    ui->lblFlashDrive->setVisible(status.flashDriveAvailable);
    ui->lblRemoteConn->setVisible(status.numOfJClients != 0);
    ui->lblRemoteConn->setText(QString::number(status.numOfJClients));
    ui->lblTemp->setVisible(status.unitTooHot);
}

void u_MainWindow::updateBatteryIcons(const DromilStatus& status)
{
    const BatteryInfo& battery = status.battery;
    if (!battery.connected) {
        ui->lblCharging->show();
        ui->pgbrBattery->hide();
        stopBlinking();
        return;
    }
    ui->lblCharging->setVisible(battery.charging);
    ui->pgbrBattery->show();
    ui->pgbrBattery->setValue(int(battery.percentCharge));
    const double charge = battery.percentCharge;
    ThemeRole::setRole(ui->pgbrBattery, charge >= 70   ? QStringLiteral("greenBattery")
                                        : charge >= 20 ? QStringLiteral("yellowBattery")
                                                       : QStringLiteral("redBattery"));
    if (!status.unitLowBat) {
        stopBlinking();
        return;
    }
    if (!blinkTimer)
        blinkTimer = new QTimer();
    if (blinkTimer->isActive())
        return;
    blinkTimer->disconnect();
    connect(blinkTimer, &QTimer::timeout, this,
            [this] { ui->pgbrBattery->setTextVisible(!ui->pgbrBattery->isTextVisible()); });
    blinkTimer->start(batteryBlinkMs);
}

void u_MainWindow::stopBlinking()
{
    if (blinkTimer && blinkTimer->isActive()) {
        blinkTimer->stop();
        blinkTimer->disconnect();
    }
    ui->pgbrBattery->setTextVisible(true);
}

// ---------------------------------------------------------------- routing

void u_MainWindow::showPageHandler(const DromilStatus& status)
{
    if (tmpPages.contains(getCurrentPage()))
        return;
    if (status.operatingMode == DromilStatus::EV_MODE_SEQUENCE)
        gotoPage(QStringLiteral("u_TestResult"), true);
    else if (status.operatingMode == DromilStatus::EV_MODE_DORNEL7_CALIBRATION)
        gotoPage(QStringLiteral("u_UtilityDornel7Calib"), true);
}

// ---------------------------------------------------------------- popups

void u_MainWindow::showPopupHandler(const DromilStatus& status)
{
    if (!prompts.isNewPrompt(status.userInputState, status.userInputStateMsg))
        return;
    if (corePopup) {
        // Withdrawn, not answered: nothing it would still say reaches the core.
        corePopup->disconnect(this);
        corePopup->deleteLater();
    }
    corePopup = nullptr;

    Iu_Popup* popup = createWaitStatePopup(status);
    if (!popup)
        return;
    const quint64 prompt = prompts.currentPrompt();
    connect(popup, &QDialog::finished, this, [this, prompt] { prompts.popupFinished(prompt); });
    connect(popup, &Iu_Popup::keyPressed, this, &u_MainWindow::executePopupKeyPress);
    corePopup = popup;
    popup->show();
}

Iu_Popup* u_MainWindow::createWaitStatePopup(const DromilStatus& status)
{
    using S = DromilStatus;
    using K = CorePromptPopup::Kind;
    static const QMap<S::EV_USER_INPUT_STATE, K> stockPopups = {
        {S::EV_WAIT_INFO_MSG, K::Info},          {S::EV_WAIT_ERROR_MSG, K::Error},
        {S::EV_WAIT_FOR_BOOL_REPLY, K::YesNo},   {S::EV_WAIT_FOR_INT_REPLY, K::Int},
        {S::EV_WAIT_FOR_DOUBLE_REPLY, K::Double}, {S::EV_WAIT_FOR_STRING_REPLY, K::Text},
    };
    switch (status.userInputState) {
    case S::EV_WAIT_NONE:
    case S::EV_WAIT_DELAY:
    case S::EV_WAIT_PAUSED:
        return nullptr;
    case S::EV_WAIT_FOR_TEST_RESULT_REPLY:
    case S::EV_WAIT_FOR_TEST_VEHICLE_REPLY:
        return createReplyPopup(status);
    default:
        break;
    }
    if (!stockPopups.contains(status.userInputState)) {
        qInfo() << "void u_MainWindow::showPopupHandler(const DromilStatus&)" << "This should never happen!";
        return nullptr;
    }
    return CorePromptPopup::create(this, stockPopups.value(status.userInputState), status.userInputStateMsg,
                                   [this] { return prompts.answerTaken(); }, status.boolReplyButtons[1],
                                   status.boolReplyButtons[0]);
}

Iu_Popup* u_MainWindow::createReplyPopup(const DromilStatus& status)
{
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
    if (wait == DromilStatus::EV_WAIT_DELAY || wait == DromilStatus::EV_WAIT_PAUSED)
        return;
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    keyPressEvent(&event);
}
