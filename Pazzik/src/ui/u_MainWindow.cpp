/*
 * Runs the main window: it takes broadcasts of status, preferences and configuration and turns
 * them into header icons, page changes, popups and language changes. Each status goes through the
 * header, then the page choice, then the popups, and last to the current page. Popups follow the
 * status: they are made when it calls for them and dropped when it no longer does. Replies from
 * the user leave as signals. A language change swaps the one translator, and Qt's LanguageChange
 * event then rewrites the window's own texts.
 */
#include "u_MainWindow.h"

#include "Linux/ui/StockPrompts.h"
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


u_MainWindow* u_MainWindow::getInstance()
{
    // The lambda can call the protected constructor because it is written inside a member
    // function.
    return instanceOf<u_MainWindow>([] { return new u_MainWindow(); });
}

u_MainWindow::u_MainWindow() : Iu_MainWindow(), ui(new Ui_u_MainWindow)
{
    setUpShell(ui, false);
    setGeometry(0, 0, screenWidth, screenHeight);
    ui->lblRemoteConn->hide();
    ui->lblTemp->hide();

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
    // currentPage() and changeEvent() test ui before using it, so it must not be left dangling.
    ui = nullptr;
    qInfo() << Q_FUNC_INFO;
}

void u_MainWindow::initialize()
{
    if (myFixedConfig.mainBoardFpgaName == QLatin1String("Ludran1"))
        setGeometry(0, 0, wideWidth, wideHeight);
    else
        setGeometry(0, 0, screenWidth, screenHeight);
    // Applies the new size to the layout at once instead of at the next event loop pass.
    ui->grpMain->layout()->activate();
    // Loaded before the base initialises, so that texts set there through tr() are already in the
    // user's language.
    loadLanguage(myPrefs.language);
    Iu_MainWindow::initialize();
}

u_Page* u_MainWindow::currentPage() const
{
    // Null when the stack is empty, when its current widget is not a u_Page, or once ui is gone.
    // Callers have to allow for that.
    return ui ? qobject_cast<u_Page*>(ui->stackedWidget->currentWidget()) : nullptr;
}

void u_MainWindow::_createMainPage()
{
    addMainPage(PazzikPageFactory::createMainPage(this));
}

Iu_Page* u_MainWindow::_makePage(const QString& pageName)
{
    return PazzikPageFactory::create(pageName, this);
}

// ---------------------------------------------------------------- header and keys

void u_MainWindow::setPageTitle(const QString& title)
{
    header.setTitle(title);
    TitleFont::fit(ui->lblTitle, title);
}

// A long label is drawn smaller, once the row has laid the keys out.
void u_MainWindow::setButton(quint32 btnNum, const QString& text, bool enable)
{
    if (!header.setButton(btnNum, text, enable))
        return;
    ui->grpMain->layout()->activate();
    SoftKeyFont::fit(header.key(btnNum), text);
}

// ---------------------------------------------------------------- broadcasts

void u_MainWindow::systemStatusUpdated(const PazzikStatus& nStatus)
{
    updateMainWindowIcons(nStatus);
    showPageHandler(nStatus);
    showPopupHandler(nStatus);
    // currentPage() is asked again here, after showPageHandler(), so that a page just switched to
    // gets this status.
    passStatus(currentPage(), nStatus);
}

void u_MainWindow::userPrefUpdated(const PazzikPreferences& nPrefs)
{
    // Only the current page is told. Without one, the language and the stored preferences are
    // still updated.
    if (u_Page* page = currentPage())
        page->userPrefUpdated(nPrefs);
    loadLanguage(nPrefs.language);
    myPrefs = nPrefs;
}

void u_MainWindow::configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig)
{
    ui->btnF5->setVisible(nFixedConfig.mainBoardFpgaName != QLatin1String("Ludran2"));
    passConfig(currentPage(), nConfig, nFixedConfig);
}

void u_MainWindow::updateMainWindowIcons(const PazzikStatus& status)
{
    header.showRemoteClients(status.numJClients);
    header.showTooHot(status.temperatures.isTooHot(myFixedConfig.thermalCutoff));
    header.showFlashDrive(status.flashDriveAvailable);
    // The next alert state is worked out from the header's present one, once per status.
    header.setAlert(titleFlash.next(myPrefs.titleFlashing, status.isVoltageOn(), header.isAlert()));
}

// ---------------------------------------------------------------- pages

void u_MainWindow::showPageHandler(const PazzikStatus& status)
{
    // prvSystemStatus must still hold the status before this one, or a change of mode could not be
    // seen.
    const ModePageDispatch::Outcome out =
        ModePageDispatch::decide(prvSystemStatus.operatingMode, status.operatingMode, getCurrentPage(), seqReturnPage);
    // Stored even when the page stays, since the next decision takes it as input. An empty page
    // name means stay.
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
    // QDialog does not emit finished() when it is deleted, so dropping the box here sends no
    // setRemoteControl(false).
    if (!status.remoteControlled) {
        if (warnPopup)
            warnPopup->deleteLater();
        warnPopup = nullptr;
        return;
    }
    // While the box object exists no second one is made, even if the user has closed it and the
    // status still reports remote control.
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
    // A prompt from the core takes precedence: in pulse-align mode with a user input state other
    // than PZ_WAIT_NONE the popup is dropped, and a new one is made when the prompt is over.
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
        // Closing the popup asks for drive mode with the setup name "CR" and an empty setup, under
        // the service that is active at that moment.
        connect(popup, &QDialog::finished, this, [this, popup] {
            // A refused switch-off brings the popup back: the generator is
            // still on and the user must see it.
            emit gotoMeterDriveModeReq(QStringLiteral("CR"), WfgSetup(), prvSystemStatus.activeService,
                                       [this, popup](ErrorCodeString err) {
                                           if (err.errorCode == 0)
                                               return;
                                           showMsgBox(u_MessageBox::ERROR, err.toString(), 0);
                                           // The reply may come after a status has dropped the
                                           // popup. The captured raw pointer is used only if
                                           // pulseAlignPopup still holds that same object.
                                           if (pulseAlignPopup == popup)
                                               popup->show();
                                       });
        });
        connect(popup, &Iu_Popup::keyPressed, this, &u_MainWindow::executePopupKeyPress);
        pulseAlignPopup = popup;
        popup->show();
    }
    // Runs for every status in this mode, including the one that has just created the popup.
    pulseAlignPopup->setPulses(status.pulseAlignModePulses);
}

void u_MainWindow::showCorePopup(const PazzikStatus& status)
{
    // The lambda holds status by reference, so it may only be called before this function returns.
    showCorePrompt(prompts, status.userInputState, status.userInputStateMsg,
                   [this, &status] { return createWaitStatePopup(status); });
}

Iu_Popup* u_MainWindow::createWaitStatePopup(const PazzikStatus& status)
{
    using S = PazzikStatus;
    using K = CorePromptPopup::Kind;
    // The first list holds the states that need no popup, the second maps each prompting state to
    // its kind, for example PZ_WAIT_FOR_INT_REPLY to Int. A new state belongs in one of them;
    // otherwise it ends in the warning below and gets no popup.
    static const StockPrompts stock({S::PZ_WAIT_NONE, S::PZ_WAIT_DELAY, S::PZ_WAIT_PAUSED},
                                    {{S::PZ_WAIT_INFO_MSG, K::Info}, {S::PZ_WAIT_ERROR_MSG, K::Error},
                                     {S::PZ_WAIT_FOR_BOOL_REPLY, K::YesNo}, {S::PZ_WAIT_FOR_INT_REPLY, K::Int},
                                     {S::PZ_WAIT_FOR_DOUBLE_REPLY, K::Double}, {S::PZ_WAIT_FOR_STRING_REPLY, K::Text}});
    const int state = status.userInputState;
    if (stock.isSilent(state))
        return nullptr;
    if (stock.isStock(state))
        return stockPromptPopup(prompts, stock.kind(state), status.userInputStateMsg,
                                status.boolReplyButtons[0], status.boolReplyButtons[1]);
    qWarning() << "void u_MainWindow::showPopupHandler(const PazzikStatus&)" << "This should never happen!";
    return nullptr;
}

// The window's popups take no keys of the pages behind them.
void u_MainWindow::executePopupKeyPress(int, int, QString) {}

// ---------------------------------------------------------------- language

void u_MainWindow::loadLanguage(const QString& language)
{
    // m_currLang starts as "English", so asking for English first installs no translator and the
    // source texts are shown.
    if (language == m_currLang)
        return;
    m_currLang = language;
    QLocale::setDefault(QLocale(language));
    switchTranslator(m_translator, LanguageFile::pathFor(language));
}

void u_MainWindow::switchTranslator(QTranslator& translator, const QString& filename)
{
    // Removed before loading, as the same object is reused for each language. If the load fails,
    // none is installed and the texts fall back to their source wording.
    QApplication::removeTranslator(&translator);
    if (translator.load(filename))
        QApplication::installTranslator(&translator);
    else
        qWarning("*** Failed translator.load(\"%s\")", filename.toLatin1().constData());
}

void u_MainWindow::changeEvent(QEvent* event)
{
    if (event && ui) {
        // Qt sends this when a translator is installed or removed, which is how the window's own
        // labels follow loadLanguage().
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
