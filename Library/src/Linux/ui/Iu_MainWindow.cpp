#include "Iu_MainWindow.h"

#include "Linux/ui/CorePromptGate.h"
#include "Linux/ui/CorePromptPopup.h"
#include "Linux/ui/Iu_Page.h"
#include "Linux/ui/Iu_Popup.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Linux/workers/PromptingWorker.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QAbstractItemView>

#include <cmath>

Iu_MainWindow* Iu_MainWindow::instance = nullptr;
int Iu_MainWindow::identifyTickMs = 200;
bool Iu_MainWindow::loginToastShown = false;

namespace {
const char* const splashImage = ":/resources/images/splashscreen.png";
const char* const splashImageWide = ":/resources/images/splashscreen_1024x600.png";
const char* const identifyLogo = ":/Library/images/logo/Orvane-Logo.png";
}

Iu_MainWindow::Iu_MainWindow()
    : QMainWindow(nullptr), splashScreen(new QDialog(this))
{
    if (instance) {
        qCritical() << "Another instance of" << "Iu_MainWindow" << "already exists";
        return;
    }
    instance = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    refreshUiTmr.setSingleShot(true);
    connect(&refreshUiTmr, &QTimer::timeout, this, &Iu_MainWindow::refreshCurrentPage);
    toastNotificationTmr.setSingleShot(true);
    connect(&toastNotificationTmr, &QTimer::timeout, this, &Iu_MainWindow::removeToast);

    QString path = QString::fromLatin1(splashImage);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && screen->availableGeometry().width() > 1000 && QFile::exists(QString::fromLatin1(splashImageWide)))
        path = QString::fromLatin1(splashImageWide);
    splashScreen->resize(QPixmap(path).size());
    splashScreen->setStyleSheet(QStringLiteral("QDialog { background: url(") + path
                                + QStringLiteral(") no-repeat center; }"));
    splashScreen->show();

    installEventFilter(&mouseDetect);
}

Iu_MainWindow::~Iu_MainWindow()
{
    if (instance == this)
        instance = nullptr;
}

void Iu_MainWindow::bindShell(const WindowHeader::Parts& parts, QStackedWidget* stack)
{
    header.bind(parts);
    pageStack = stack;
    connect(&header, &WindowHeader::keyClicked, this, &Iu_MainWindow::pressSoftKey);
}

void Iu_MainWindow::pressSoftKey(int index)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1 + index, Qt::NoModifier, QString(), false, 1);
    keyPressEvent(&press);
}

void Iu_MainWindow::setPageTitle(const QString& title)
{
    header.setTitle(title);
}

QString Iu_MainWindow::getPageTitle()
{
    return header.title();
}

void Iu_MainWindow::setButton(quint32 btnNum, const QString& text, bool enable)
{
    header.setButton(btnNum, text, enable);
}

bool Iu_MainWindow::isButtonEnabled(quint32 btnNum)
{
    return header.isButtonEnabled(btnNum);
}

QString Iu_MainWindow::getButtonText(quint32 btnNum)
{
    return header.getButtonText(btnNum);
}

QStackedWidget* Iu_MainWindow::_getStackedWidget()
{
    return pageStack;
}

Iu_Page* Iu_MainWindow::_makePage(const QString&)
{
    return nullptr;
}

Iu_Page* Iu_MainWindow::_createPage(const QString& pageName)
{
    QStackedWidget* stack = _getStackedWidget();
    Iu_Page* page = stack ? _makePage(pageName) : nullptr;
    if (!page) {
        qWarning() << Q_FUNC_INFO << "Unknown Page:" << pageName;
        return nullptr;
    }
    stack->addWidget(page);
    qInfo() << Q_FUNC_INFO << "Created page:" << page;
    return page;
}

void Iu_MainWindow::addMainPage(Iu_Page* page)
{
    QStackedWidget* stack = _getStackedWidget();
    stack->addWidget(page);
    stack->setCurrentWidget(page);
}

void Iu_MainWindow::withdrawPopup(QPointer<Iu_Popup>& popup)
{
    if (popup) {
        popup->disconnect(this);
        popup->deleteLater();
    }
    popup = nullptr;
}

void Iu_MainWindow::showCorePrompt(CorePromptGate& gate, int waitState, const QString& message,
                                   const std::function<Iu_Popup*()>& make)
{
    if (!gate.isNewPrompt(waitState, message))
        return;
    withdrawPopup(corePopup);
    Iu_Popup* popup = make();
    if (!popup)
        return;
    const quint64 prompt = gate.currentPrompt();
    connect(popup, &QDialog::finished, this, [&gate, prompt] { gate.popupFinished(prompt); });
    connect(popup, &Iu_Popup::keyPressed, this, &Iu_MainWindow::executePopupKeyPress);
    corePopup = popup;
    popup->show();
}

Iu_Popup* Iu_MainWindow::stockPromptPopup(CorePromptGate& gate, CorePromptPopup::Kind kind, const QString& message,
                                          const QString& yes, const QString& no)
{
    return CorePromptPopup::create(this, kind, message, [&gate] { return gate.answerTaken(); },
                                   yes, no);
}

void Iu_MainWindow::setIdentifyTickInterval(int ms)
{
    identifyTickMs = ms;
}

void Iu_MainWindow::initialize()
{
    _createMainPage();
    splashScreen->hide();
    activateWindow();
    refreshUIRequested();
    qInfo() << Q_FUNC_INFO;
}

void Iu_MainWindow::refreshUIRequested()
{
    refreshUiTmr.start(refreshDelayMs);
}

void Iu_MainWindow::refreshNowIfDue()
{
    if (!refreshUiTmr.isActive())
        return;
    refreshUiTmr.stop();
    refreshCurrentPage();
}

void Iu_MainWindow::refreshCurrentPage()
{
    QStackedWidget* stack = _getStackedWidget();
    if (auto* page = qobject_cast<Iu_Page*>(stack ? stack->currentWidget() : nullptr))
        page->refreshUI();
}

QString Iu_MainWindow::getCurrentPage()
{
    QStackedWidget* stack = _getStackedWidget();
    QWidget* current = stack ? stack->currentWidget() : nullptr;
    return current ? current->objectName() : QString();
}

Iu_Page* Iu_MainWindow::getPageWidget(const QString& pageName)
{
    if (QStackedWidget* stack = _getStackedWidget()) {
        for (int i = 0; i < stack->count(); ++i) {
            QWidget* widget = stack->widget(i);
            if (widget->objectName() == pageName)
                return qobject_cast<Iu_Page*>(widget);
        }
    }
    return _createPage(pageName);
}

void Iu_MainWindow::gotoPage(const QString& pageName, bool refreshUI)
{
    const QString current = getCurrentPage();
    if (pageName == current)
        return;
    Iu_Page* page = getPageWidget(pageName);
    if (!page) {
        qInfo() << "Unknown Page: " << pageName;
        showMsgBox(u_MessageBox::INFORMATION, QStringLiteral("\"") + pageName + QStringLiteral("\" is not yet implemented!"),
                   0);
        return;
    }
    if (!tmpPages.contains(current))
        prvPage = current;
    page->setUpdateFlag(refreshUI);
    _getStackedWidget()->setCurrentWidget(page);
    page->activateWindow();
}

void Iu_MainWindow::keyPressEvent(QKeyEvent* event)
{
    QStackedWidget* stack = _getStackedWidget();
    if (auto* page = qobject_cast<Iu_Page*>(stack ? stack->currentWidget() : nullptr))
        QCoreApplication::sendEvent(page, event);
}

void Iu_MainWindow::showMsgBox(u_MessageBox::Type type, const QString& msg, qint32 timeoutMs)
{
    u_MessageBox box(msg, type, this);
    connect(&box, &Iu_Popup::keyPressed, this, &Iu_MainWindow::executePopupKeyPress);
    box.setTimeout(timeoutMs);
    box.exec();
}

void Iu_MainWindow::executeRemoteInfoMessage(QString remoteMessage)
{
    showMsgBox(u_MessageBox::INFORMATION, QStringLiteral("REMOTE MESSAGE: \n") + remoteMessage, 0);
}

// The toast's shadow is drawn past the label, where nothing repaints by
// itself once the label is gone: the window redraws that margin as well.
void Iu_MainWindow::removeToast()
{
    if (!lblToast)
        return;
    const int reach = toastShadowReach;
    const QRect area = lblToast->geometry().adjusted(-reach, -reach, reach, reach);
    lblToast->hide();
    lblToast->deleteLater();
    lblToast = nullptr;
    update(area);
}

void Iu_MainWindow::showLoginToastOnce(const QString& msg, qint32 timeout)
{
    if (loginToastShown)
        return;
    showToastNotification(msg, timeout);
    loginToastShown = true;
}

void Iu_MainWindow::showToastNotification(const QString& msg, qint32 timeout)
{
    if (toastNotificationTmr.isActive()) {
        toastNotificationTmr.stop();
        removeToast();
    }
    toastNotificationTmr.setInterval(timeout);

    lblToast = new QLabel(this);
    lblToast->setMaximumWidth(980);
    lblToast->setMaximumHeight(200);
    ThemeRole::setRole(lblToast, QStringLiteral("toast"));
    lblToast->setWordWrap(true);
    lblToast->setText(msg);
    lblToast->show();
    lblToast->setAlignment(Qt::AlignCenter);
    lblToast->adjustSize();

    const int w = lblToast->width();
    const int h = lblToast->height();
    lblToast->setGeometry((width() - w - 15) / 2, height() - h - 65, w + 15, h + 15);

    auto* shadow = new QGraphicsDropShadowEffect(lblToast);
    shadow->setBlurRadius(5);
    shadow->setOffset(3, 3);
    shadow->setColor(Qt::black);
    lblToast->setGraphicsEffect(shadow);

    toastNotificationTmr.start();
}

// The main window is the active modal widget while no popup is open; keys then
// go to the page shown.
QWidget* Iu_MainWindow::remoteKeyTarget()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != this)
        return modal;
    QStackedWidget* stack = _getStackedWidget();
    return stack ? stack->currentWidget() : nullptr;
}

void Iu_MainWindow::executeRemoteKeyPress(int key, int modifiers, QString text)
{
    QWidget* target = remoteKeyTarget();
    if (!target)
        return;
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text, false, 1);

    QObject* receiver = target;
    QWidget* focus = target->focusWidget();
    if (auto* lineEdit = qobject_cast<QLineEdit*>(focus)) {
        QCompleter* completer = lineEdit->completer();
        receiver = completer && completer->popup()->isVisible() ? completer->popup() : focus;
    } else if (auto* comboBox = qobject_cast<QComboBox*>(focus)) {
        QCompleter* completer = comboBox->completer();
        if (comboBox->view()->isVisible())
            receiver = comboBox->view();
        else if (completer && completer->popup()->isVisible())
            receiver = completer->popup();
        else
            receiver = comboBox;
    } else if (focus) {
        receiver = focus;
    }
    QCoreApplication::sendEvent(receiver, &event);
}

void Iu_MainWindow::executeRemoteMouseEvent(int locX, int locY, Qt::MouseButton mouseButton, QEvent::Type event)
{
    const QPoint global(locX, locY);
    switch (event) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        QWidget* widget = QApplication::widgetAt(global);
        if (!widget)
            return;
        QMouseEvent mouse(event, widget->mapFromGlobal(global), global, mouseButton, mouseButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &mouse);
        if (event == QEvent::MouseButtonRelease)
            widget->setFocus(Qt::OtherFocusReason);
        return;
    }
    case QEvent::MouseMove:
        QCursor::setPos(global);
        return;
    default:
        return;
    }
}

QString Iu_MainWindow::identifyOverlayStyle(qint32 n)
{
    // The veil fades tick by tick: no role can tell that, so the sheet is
    // made here, from the look's colours. Its alpha goes in rgba(): Qt reads
    // a fourth value in rgb() too, but logs a warning at every tick.
    const QColor colour = Theme::current().colour(n % 5 == 0 ? QStringLiteral("identifyFlash")
                                                             : QStringLiteral("identifyDim"));
    const int alpha = int(std::lround(200.0 + 55.0 * (identifyTicks - n) / identifyTicks));
    return QStringLiteral("background: rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

int Iu_MainWindow::identifyLogoHeight(qint32 n)
{
    return int(std::lround(200.0 * (identifyTicks - n) / identifyTicks));
}

void Iu_MainWindow::identifyUnit()
{
    if (!identifyTmr) {
        identifyTmr = new QTimer(this);
        identifyTmr->setSingleShot(true);
        connect(identifyTmr, &QTimer::timeout, this, &Iu_MainWindow::identifyTick);
    }
    identifyTmr->setInterval(identifyTickMs);
    if (!identifyOverlay) {
        identifyOverlay = new QLabel(this);
        identifyOverlay->setGeometry(rect());
        identifyOverlay->setAttribute(Qt::WA_AlwaysStackOnTop);
        identifyOverlay->setStyleSheet(identifyOverlayStyle(0));
        identifyOverlay->setAlignment(Qt::AlignCenter);
        identifyOverlay->show();
    }
    identifyCounter = 0;
    identifyTmr->start();
}

void Iu_MainWindow::identifyTick()
{
    if (identifyCounter % 5 == 0)
        emit beepReq();
    const qint32 n = ++identifyCounter;
    if (n >= identifyTicks || !identifyOverlay) {
        delete identifyOverlay;
        return;
    }
    identifyOverlay->setStyleSheet(identifyOverlayStyle(n));
    identifyOverlay->setText(QStringLiteral("<img src=\"%1\" height=\"%2\">")
                                 .arg(QString::fromLatin1(identifyLogo))
                                 .arg(identifyLogoHeight(n)));
    identifyTmr->start();
}

qint64 Iu_MainWindow::screenShotCacheDelay(qint64 elapsedMs, bool haveCache)
{
    if (!haveCache || elapsedMs >= screenShotCacheMs)
        return -1;
    return screenShotCacheMs + 1 - elapsedMs;
}

void Iu_MainWindow::takeScreenShot(ByteArrayLambda retLambda)
{
    if (!retLambda) {
        qInfo() << Q_FUNC_INFO << "Callback is null!";
        return;
    }
    QObject* requester = sender() ? sender() : this;
    const qint64 delay = screenShotCacheDelay(screenShotAge.elapsed(), !lastScreenShot.isEmpty());
    if (delay >= 0) {
        deliverScreenShot(requester, delay, retLambda);
        return;
    }
    captureScreen();
    deliverScreenShot(requester, 0, retLambda);
}

void Iu_MainWindow::captureScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    QPixmap capture = screen ? screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()) : QPixmap();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    capture.save(&buffer, "PNG");
    lastScreenShot = qCompress(png, 9);
    screenShotAge.start();
}

// Bound to the requester: the answer runs on its thread and is dropped with it.
// The bytes travel as a copy so that the requester's thread never reads the
// cache while the GUI thread replaces it.
void Iu_MainWindow::deliverScreenShot(QObject* requester, qint64 delayMs, const ByteArrayLambda& retLambda)
{
    const QByteArray bytes = lastScreenShot;
    QTimer::singleShot(int(delayMs), requester, [bytes, retLambda] { retLambda(bytes); });
}

void Iu_MainWindow::connectPromptAnswers(PromptingWorker* core)
{
    connect(this, &Iu_MainWindow::continuePressed, core, &PromptingWorker::userInputContinue);
    connect(this, &Iu_MainWindow::infoPopupClosed, core, &PromptingWorker::infoPopupClosed);
    connect(this, &Iu_MainWindow::errorPopupClosed, core, &PromptingWorker::errorPopupClosed);
    connect(this, &Iu_MainWindow::yesNoPopupClosed, core, &PromptingWorker::yesNoPopupClosed);
    connect(this, &Iu_MainWindow::intInputPopupClosed, core, &PromptingWorker::intInputPopupClosed);
    connect(this, &Iu_MainWindow::doubleInputPopupClosed, core, &PromptingWorker::doubleInputPopupClosed);
    connect(this, &Iu_MainWindow::textInputPopupClosed, core, &PromptingWorker::textInputPopupClosed);
    connect(this, &Iu_MainWindow::multiOptionPopupClosed, core, &PromptingWorker::multiOptionPopupClosed);
}
