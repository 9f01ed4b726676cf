#include "u_MainWindow.h"

#include "Linux/ui/CorePromptPopup.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_PulseAlignCheck.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_MainWindow.h"
#include "LanguageFile.h"
#include "ModePageDispatch.h"
#include "PazzikPageFactory.h"
#include "TitleFont.h"
#include "PazzikTheme.h"
#include "SoftKeyFont.h"
#include "u_Page.h"
#include "workers/PazzikVersion.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

u_MainWindow* u_MainWindow::singleton = nullptr;

u_MainWindow* u_MainWindow::getInstance()
{
    if (!singleton)
        new u_MainWindow();
    return singleton;
}

u_MainWindow::u_MainWindow() : Iu_MainWindow(), ui(new Ui_u_MainWindow), timeUpdater(new QTimer(this))
{
    singleton = this;
    ui->setupUi(this);
    setGeometry(0, 0, screenWidth, screenHeight);
    ui->lblRemoteConn->hide();
    ui->lblTemp->hide();

    btnF = {ui->btnF1, ui->btnF2, ui->btnF3, ui->btnF4, ui->btnF5};
    for (int i = 0; i < btnF.size(); ++i) {
        connect(btnF.at(i), &QPushButton::clicked, this, [this, i] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F1 + i, Qt::NoModifier, QString(), false, 1);
            keyPressEvent(&press);
        });
    }
    connect(timeUpdater, &QTimer::timeout, this, [this] {
        ui->lblTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("h:mm AP\nMM/dd/yyyy")));
    });
    timeUpdater->start(500);

    prvPage = QStringLiteral("u_MainMenu");
    seqReturnPage = QStringLiteral("u_DriveSetup");
    ui->lblVersion->setText(QStringLiteral("v") + PazzikVersion::software().toString());
}

u_MainWindow::~u_MainWindow()
{
    // Hidden while still whole: a field losing focus as the pages go emits
    // editingFinished, and pages that read the window on it then see a
    // hidden page instead of a half-destroyed window.
    hide();
    delete ui;
    ui = nullptr;
    if (singleton == this)
        singleton = nullptr;
    qInfo() << Q_FUNC_INFO;
}

void u_MainWindow::initialize()
{
    if (myFixedConfig.mainBoardFpgaName == QLatin1String("Ludran1"))
        setGeometry(0, 0, wideWidth, wideHeight);
    else
        setGeometry(0, 0, screenWidth, screenHeight);
    ui->grpMain->layout()->activate();
    loadLanguage(myPrefs.language);
    Iu_MainWindow::initialize();
}

QStackedWidget* u_MainWindow::_getStackedWidget()
{
    return ui ? ui->stackedWidget : nullptr;
}

u_Page* u_MainWindow::currentPage() const
{
    return ui ? qobject_cast<u_Page*>(ui->stackedWidget->currentWidget()) : nullptr;
}

void u_MainWindow::_createMainPage()
{
    u_Page* page = PazzikPageFactory::createMainPage(this);
    ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
}

Iu_Page* u_MainWindow::_createPage(const QString& pageName)
{
    u_Page* page = PazzikPageFactory::create(pageName, this);
    if (!page) {
        qWarning() << Q_FUNC_INFO << "Unknown Page:" << pageName;
        return nullptr;
    }
    ui->stackedWidget->addWidget(page);
    qInfo() << Q_FUNC_INFO << "Created page:" << page;
    return page;
}

// ---------------------------------------------------------------- header and keys

void u_MainWindow::setPageTitle(const QString& title)
{
    ui->lblTitle->setText(title);
    TitleFont::fit(ui->lblTitle, title);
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
    ui->grpMain->layout()->activate();
    SoftKeyFont::fit(key, text);
    key->setEnabled(enable);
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

// ---------------------------------------------------------------- broadcasts

void u_MainWindow::systemStatusUpdated(const PazzikStatus& nStatus)
{
    updateMainWindowIcons(nStatus);
    showPageHandler(nStatus);
    showPopupHandler(nStatus);
    if (u_Page* page = currentPage())
        page->systemStatusUpdated(nStatus);
    prvSystemStatus = nStatus;
}

void u_MainWindow::userPrefUpdated(const PazzikPreferences& nPrefs)
{
    if (u_Page* page = currentPage())
        page->userPrefUpdated(nPrefs);
    loadLanguage(nPrefs.language);
    myPrefs = nPrefs;
}

void u_MainWindow::configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig)
{
    ui->btnF5->setVisible(nFixedConfig.mainBoardFpgaName != QLatin1String("Ludran2"));
    if (u_Page* page = currentPage())
        page->configUpdated(nConfig, nFixedConfig);
    myConfig = nConfig;
    myFixedConfig = nFixedConfig;
}

void u_MainWindow::updateMainWindowIcons(const PazzikStatus& status)
{
    ui->lblRemoteConn->setVisible(status.numJClients != 0);
    ui->lblRemoteConn->setText(QString::number(status.numJClients));
    ui->lblTemp->setVisible(status.temperatures.isTooHot(myFixedConfig.thermalCutoff));
    ui->lblFlashDrive->setVisible(status.flashDriveAvailable);
    setTitleAlert(titleFlash.next(myPrefs.titleFlashing, status.isVoltageOn(), titleAlert));
}

void u_MainWindow::setTitleAlert(bool alert)
{
    if (alert == titleAlert)
        return;
    titleAlert = alert;
    ThemeRole::setRole(ui->grpTitle, alert ? QStringLiteral("grpTitleAlert") : QStringLiteral("grpTitle"));
    ThemeRole::setRole(ui->lblTitle, alert ? QStringLiteral("titleAlert") : QString());
}

// ---------------------------------------------------------------- pages

void u_MainWindow::showPageHandler(const PazzikStatus& status)
{
    const ModePageDispatch::Outcome out =
        ModePageDispatch::decide(prvSystemStatus.operatingMode, status.operatingMode, getCurrentPage(), seqReturnPage);
    seqReturnPage = out.seqReturnPage;
    if (!out.page.isEmpty())
        gotoPage(out.page, true);
}

// ---------------------------------------------------------------- popups

void u_MainWindow::showPopupHandler(const PazzikStatus& status)
{
    showRemoteControlWarning(status);
    showPulseAlignPopup(status);
    showCorePopup(status);
}

void u_MainWindow::showRemoteControlWarning(const PazzikStatus& status)
{
    if (!status.remoteControlled) {
        if (warnPopup)
            warnPopup->deleteLater();
        warnPopup = nullptr;
        return;
    }
    if (warnPopup)
        return;
    auto* box = new u_MessageBox(tr("Unit is currently being remotely controlled. Please do not touch!"),
                                 u_MessageBox::INFORMATION, this);
    connect(box, &QDialog::finished, this, [this] { emit setRemoteControl(false); });
    warnPopup = box;
    box->show();
}

void u_MainWindow::showPulseAlignPopup(const PazzikStatus& status)
{
    const bool wanted = status.userInputState == PazzikStatus::PZ_WAIT_NONE
                        && status.operatingMode == PazzikStatus::PZ_MODE_PULSE_ALIGN;
    if (!wanted) {
        if (pulseAlignPopup)
            pulseAlignPopup->deleteLater();
        pulseAlignPopup = nullptr;
        return;
    }
    if (!pulseAlignPopup) {
        static const Ui_u_PulseAlignCheck::Shape shape{QSize(522, 225), QPoint(70, 90), QRect(160, 104, 111, 31),
                                                       QRect(280, 100, 151, 38), QRect(210, 170, 120, 40)};
        auto* popup = new u_PulseAlignCheck(this, shape);
        PazzikTheme::applyPopupLook(popup, QStringLiteral("u_PulseAlignCheck"));
        connect(popup, &QDialog::finished, this, [this, popup] {
            // A refused switch-off brings the popup back: the generator is
            // still on and the user must see it.
            emit gotoMeterDriveModeReq(QStringLiteral("CR"), WfgSetup(), prvSystemStatus.activeService,
                                       [this, popup](ErrorCodeString err) {
                                           if (err.errorCode == 0)
                                               return;
                                           showMsgBox(u_MessageBox::ERROR, err.toString(), 0);
                                           if (pulseAlignPopup == popup)
                                               popup->show();
                                       });
        });
        connect(popup, &Iu_Popup::keyPressed, this, &u_MainWindow::executePopupKeyPress);
        pulseAlignPopup = popup;
        popup->show();
    }
    pulseAlignPopup->setPulses(status.pulseAlignModePulses);
}

void u_MainWindow::showCorePopup(const PazzikStatus& status)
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

Iu_Popup* u_MainWindow::createWaitStatePopup(const PazzikStatus& status)
{
    using S = PazzikStatus;
    using K = CorePromptPopup::Kind;
    static const QMap<S::PZ_USER_INPUT_STATE, K> stockPopups = {
        {S::PZ_WAIT_INFO_MSG, K::Info},           {S::PZ_WAIT_ERROR_MSG, K::Error},
        {S::PZ_WAIT_FOR_BOOL_REPLY, K::YesNo},    {S::PZ_WAIT_FOR_INT_REPLY, K::Int},
        {S::PZ_WAIT_FOR_DOUBLE_REPLY, K::Double}, {S::PZ_WAIT_FOR_STRING_REPLY, K::Text},
    };
    switch (status.userInputState) {
    case S::PZ_WAIT_NONE:
    case S::PZ_WAIT_DELAY:
    case S::PZ_WAIT_PAUSED:
        return nullptr;
    default:
        break;
    }
    if (!stockPopups.contains(status.userInputState)) {
        qWarning() << "void u_MainWindow::showPopupHandler(const PazzikStatus&)" << "This should never happen!";
        return nullptr;
    }
    return CorePromptPopup::create(this, stockPopups.value(status.userInputState), status.userInputStateMsg,
                                   [this] { return prompts.answerTaken(); }, status.boolReplyButtons[0],
                                   status.boolReplyButtons[1]);
}

// The window's popups take no keys of the pages behind them.
void u_MainWindow::executePopupKeyPress(int, int, QString) {}

// ---------------------------------------------------------------- language

void u_MainWindow::loadLanguage(const QString& language)
{
    if (language == m_currLang)
        return;
    m_currLang = language;
    QLocale::setDefault(QLocale(language));
    switchTranslator(m_translator, LanguageFile::pathFor(language));
}

void u_MainWindow::switchTranslator(QTranslator& translator, const QString& filename)
{
    QApplication::removeTranslator(&translator);
    if (translator.load(filename))
        QApplication::installTranslator(&translator);
    else
        qWarning("*** Failed translator.load(\"%s\")", filename.toLatin1().constData());
}

void u_MainWindow::changeEvent(QEvent* event)
{
    if (event && ui) {
        if (event->type() == QEvent::LanguageChange) {
            qWarning() << "QEvent::LanguageChange";
            ui->retranslateUi(this);
        } else if (event->type() == QEvent::LocaleChange) {
            qWarning() << "QEvent::LocaleChange";
            // The system names its locale by code ("es_MX"); the window loads
            // languages by their English name.
            const QLocale system = QLocale::system();
            loadLanguage(QLocale::languageToString(system.language()));
        }
    }
    Iu_MainWindow::changeEvent(event);
}
