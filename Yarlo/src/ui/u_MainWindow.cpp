/*
 * Passes updates of status, preferences and configuration on to the page in front, and turns the
 * core's wait state into popups whose answers go back as signals. Each status first updates the
 * header, then the popup, then the page. The last wait state and message, the open popup and its
 * replied flag are shared by the popup methods and together decide whether a prompt is opened,
 * left alone or opened again. Measurement errors take a separate path, to an overlay label above
 * the pages.
 */
#include "u_MainWindow.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/Iu_Popup.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_PromptBox.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "Linux/ui/theme/Theme.h"
#include "Ui_u_MainWindow.h"
#include "YarloPageFactory.h"
#include "ui/measure/u_Measure.h"
#include "u_Page.h"
#include "workers/YarloVersion.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>


// In milliseconds, counted from before the main page is built; with zero, _createMainPage does not
// wait at all.
int u_MainWindow::mainPageSettleMs = 3000;

u_MainWindow* u_MainWindow::getInstance()
{
    return instanceOf<u_MainWindow>([] { return new u_MainWindow(); });
}

u_MainWindow::u_MainWindow()
    : Iu_MainWindow(), ui(new Ui_u_MainWindow)
{
    Theme::setCurrent(Theme::console());
    setUpShell(ui, true, true);
    setFixedSize(screenWidth, screenHeight);
    ui->lblTemp->hide();
    ui->lblRemoteConn->hide();


    prvPage = QStringLiteral("u_Measure");
    seqReturnPage = QStringLiteral("u_Measure");
    ui->lblVersion->setText(QStringLiteral("v") + YarloVersion::software().toString());

    // A child of the window and not of a page, so it stays when the page changes. Its position is
    // worked out from width(), which is why it follows setFixedSize: a width of 800 would put the
    // left edge at 100.
    lblErrMsgOverlay = FormParts::named<QLabel>(this, QStringLiteral("lblErrMsgOverlay"));
    lblErrMsgOverlay->setGeometry((width() - 600) / 2, 10, 600, 60);
    lblErrMsgOverlay->setAttribute(Qt::WA_AlwaysStackOnTop);
    // Keeps keyboard focus with the page or popup.
    lblErrMsgOverlay->setFocusPolicy(Qt::NoFocus);
    lblErrMsgOverlay->setAlignment(Qt::AlignVCenter | Qt::AlignHCenter);
    lblErrMsgOverlay->setWordWrap(true);
    lblErrMsgOverlay->hide();
}

u_MainWindow::~u_MainWindow()
{
    qInfo() << Q_FUNC_INFO;
    delete ui;
}

// Null when the stack is empty or shows something other than a u_Page, so callers that use the
// result directly must check it.
u_Page* u_MainWindow::currentPage() const
{
    return qobject_cast<u_Page*>(ui->stackedWidget->currentWidget());
}

void u_MainWindow::executePopupKeyPress(int, int, QString) {}

// Keeps handling events while it waits, so the new page can paint and receive updates. Building
// the page counts towards the time: if it takes 400 ms of 3000, the loop runs for the other 2600.
void u_MainWindow::_createMainPage()
{
    QElapsedTimer started;
    started.start();
    addMainPage(new u_Measure(this));
    while (started.elapsed() < mainPageSettleMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

Iu_Page* u_MainWindow::_makePage(const QString& name)
{
    return YarloPageFactory::create(name, this);
}

void u_MainWindow::systemStatusUpdated(const YarloStatus& status)
{
    updateHeaderIcons(status);
    showPopupHandler(status);
    passStatus(currentPage(), status);
}

void u_MainWindow::userPrefUpdated(const YarloPreferences& prefs)
{
    passPreferences(currentPage(), prefs);
}

// Stores the configuration before passing it on. The page then gets the preferences again, after
// the configuration, because texts such as Amps or Volts on the measure page depend on both.
void u_MainWindow::configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig)
{
    myConfig = config;
    myFixedConfig = fixedConfig;
    if (u_Page* page = currentPage()) {
        page->configUpdated(myConfig, myFixedConfig);
        page->userPrefUpdated(myPrefs);
    }
}

// Alternating by even and odd seconds makes the icon blink as long as statuses keep coming, with
// no timer of its own.
QString u_MainWindow::boardDisconnectedImage(int second)
{
    return second % 2 == 0 ? QStringLiteral(":/resources/images/BoardErrors/disconnected1.png")
                           : QStringLiteral(":/resources/images/BoardErrors/disconnected2.png");
}

void u_MainWindow::updateHeaderIcons(const YarloStatus& status)
{
    header.showRemoteClients(status.numOfJClients);
    header.showTooHot(status.unitTooHot);
    if (status.disconnectedBoards.isEmpty()) {
        ui->lblBoardDisconn->hide();
        return;
    }
    ui->lblBoardDisconn->setPixmap(QPixmap(boardDisconnectedImage(QTime::currentTime().second())));
    ui->lblBoardDisconn->show();
}

// Acts when the pair of wait state and message changes, since statuses repeat the same prompt for
// as long as it is pending.
void u_MainWindow::showPopupHandler(const YarloStatus& status)
{
    // Returns before the state is recorded, so a prompt that arrives behind the splash screen is
    // opened by the first status after it.
    if (splashScreen->isVisible())
        return;
    if (qint32(status.userInputState) == lastWaitState && status.userInputStateMsg == lastWaitMsg)
        return;
    lastWaitState = status.userInputState;
    lastWaitMsg = status.userInputStateMsg;
    // The old prompt is no longer current. Clearing the pointer also makes popupFinished ignore a
    // late signal from that popup.
    if (corePopup) {
        corePopup->deleteLater();
        corePopup = nullptr;
    }

    Iu_Popup* popup = openPopup(status);
    // Runs on each change of prompt, so the overlay is cleared as soon as the core moves on from a
    // measurement error.
    setOverlayError(status.userInputState == YarloStatus::YRL_WAIT_MEASURE_ERROR_MSG ? status.userInputStateMsg
                                                                                      : QString());
    if (!popup)
        return;
    corePopup = popup;
    // Reset before the popup is shown, so that an answer to an earlier one does not count for it.
    popupReplied = false;
    connect(popup, &QDialog::finished, this, [this, popup] { popupFinished(popup); });
    connect(popup, &Iu_Popup::keyPressed, this, &u_MainWindow::executePopupKeyPress);
    popup->show();
}

// Creates the dialog for a wait state and connects its answer to the matching signal, or returns
// null where none is needed. Each answer also sets popupReplied, from which popupFinished tells an
// answered popup from one merely closed.
Iu_Popup* u_MainWindow::openPopup(const YarloStatus& status)
{
    const QString& msg = status.userInputStateMsg;
    auto replied = [this] { popupReplied = true; };
    switch (status.userInputState) {
    case YarloStatus::YRL_WAIT_NONE:
    case YarloStatus::YRL_WAIT_DELAY:
    case YarloStatus::YRL_WAIT_PAUSED:
    case YarloStatus::YRL_WAIT_MEASURE_ERROR_MSG:
        return nullptr;
    case YarloStatus::YRL_WAIT_INFO_MSG:
    // Only accepting counts as an answer. The state selects both the icon and the signal sent
    // back.
    case YarloStatus::YRL_WAIT_ERROR_MSG: {
        const bool info = status.userInputState == YarloStatus::YRL_WAIT_INFO_MSG;
        auto* box = new u_MessageBox(msg, info ? u_MessageBox::INFORMATION : u_MessageBox::ERROR, this);
        connect(box, &QDialog::accepted, this, [this, info, replied] {
            replied();
            if (info)
                emit infoPopupClosed(eLambda());
            else
                emit errorPopupClosed(eLambda());
        });
        return box;
    }
    // Rejecting is an answer too: it sends false, so this popup is not treated as unanswered.
    case YarloStatus::YRL_WAIT_FOR_BOOL_REPLY: {
        auto* box = new u_YesNoMessageBox(msg, status.boolReplyButtons[0], status.boolReplyButtons[1], this, true);
        connect(box, &QDialog::accepted, this, [this, replied] {
            replied();
            emit yesNoPopupClosed(true, eLambda());
        });
        connect(box, &QDialog::rejected, this, [this, replied] {
            replied();
            emit yesNoPopupClosed(false, eLambda());
        });
        return box;
    }
    // The three prompts for a value answer through a typed signal; closing one without a value
    // leaves the core waiting.
    case YarloStatus::YRL_WAIT_FOR_INT_REPLY: {
        auto* box = new u_PromptBox(msg, u_PromptBox::INT_REPLY, this);
        connect(box, &Iu_Popup::popupIntReply, this, [this, replied](qint32 value) {
            replied();
            emit intInputPopupClosed(value, eLambda());
        });
        return box;
    }
    case YarloStatus::YRL_WAIT_FOR_DOUBLE_REPLY: {
        auto* box = new u_PromptBox(msg, u_PromptBox::DOUBLE_REPLY, this);
        connect(box, &Iu_Popup::popupDoubleReply, this, [this, replied](double value) {
            replied();
            emit doubleInputPopupClosed(value, eLambda());
        });
        return box;
    }
    case YarloStatus::YRL_WAIT_FOR_STRING_REPLY: {
        auto* box = new u_PromptBox(msg, u_PromptBox::STRING_REPLY, this);
        connect(box, &Iu_Popup::popupStringReply, this, [this, replied](const QString& value) {
            replied();
            emit textInputPopupClosed(value, eLambda());
        });
        return box;
    }
    }
    // Reached only by a wait state that has no case above.
    qInfo() << "void u_MainWindow::showPopupHandler(const YarloStatus&)" << "This should never happen!";
    return nullptr;
}

// A popup that answered the core stays closed while statuses still carry the
// prompt it answered: those were sent before the core had the reply. It opens
// again only when the core's prompt changes. One closed without an answer
// (the core still waits) opens again with the next status.
void u_MainWindow::popupFinished(Iu_Popup* popup)
{
    // A popup that has already been replaced must not disturb the record of the current one.
    if (popup != corePopup || popupReplied)
        return;
    // Makes the recorded state differ from the pending one: if a number prompt was closed
    // unanswered, the next status still asks for the number, no longer matches, and opens it
    // again.
    lastWaitState = YarloStatus::YRL_WAIT_NONE;
}

void u_MainWindow::setOverlayError(const QString& msg)
{
    if (msg.isEmpty()) {
        lblErrMsgOverlay->clear();
        lblErrMsgOverlay->hide();
        return;
    }
    // The message is placed inside markup, so it is escaped; otherwise text such as "a < b" could
    // be read as a tag.
    lblErrMsgOverlay->setText(
        QStringLiteral("<table><tr><td style=\"vertical-align:middle\"><img src=\":/Library/images/msgBox/error.png\" "
                       "height=\"35\"></td><td style=\"vertical-align:middle\">&nbsp;&nbsp;&nbsp;</td>"
                       "<td style=\"vertical-align:middle\">")
        + msg.toHtmlEscaped() + QStringLiteral("</td></tr></table>"));
    lblErrMsgOverlay->show();
    // Brings the label above sibling widgets that would otherwise cover it.
    lblErrMsgOverlay->raise();
}
