#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Sequence.h"
#include "Common/ui/MouseDetectFilter.h"
#include "Linux/ui/CorePromptPopup.h"
#include "Linux/ui/UiElapsedTimer.h"
#include "Linux/ui/WindowHeader.h"
#include "Linux/ui/popups/u_MessageBox.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

class CorePromptGate;
class Iu_Page;
class Iu_Popup;
class PromptingWorker;
class QDialog;
class QLabel;
class QStackedWidget;

// Base of the one main window of a program: the page stack and the navigation
// memory, the splash shown until the core has initialised, toasts and message
// boxes, the slots through which a remote client operates the screen, and the
// request signals through which pages ask the core to act, the header and
// soft keys (WindowHeader) and the popup of the core's prompt. Each program
// makes the form, binds its header and page stack, and names its pages.
class Iu_MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    ~Iu_MainWindow() override;

    static Iu_MainWindow* getInstance() { return instance; }
    // A program's one window, made by make on first call (the program's
    // getInstance hands a maker that may reach its private constructor).
    template <class Window, class Make>
    static Window* instanceOf(Make make)
    {
        auto* window = qobject_cast<Window*>(instance);
        return window ? window : make();
    }

    void gotoPage(const QString& pageName, bool refreshUI);
    QString getCurrentPage();
    Iu_Page* getPageWidget(const QString& pageName);
    QString getPrevPage() const { return prvPage; }
    QString getSeqReturnPage() const { return seqReturnPage; }
    void showToastNotification(const QString& msg, qint32 timeout);
    // The greeting of the user, once a run; a test starting afresh clears it.
    void showLoginToastOnce(const QString& msg, qint32 timeout);
    static void setLoginToastShown(bool shown) { loginToastShown = shown; }

    virtual void setPageTitle(const QString& title);
    virtual QString getPageTitle();
    virtual void setButton(quint32 btnNum, const QString& text, bool enable);
    virtual bool isButtonEnabled(quint32 btnNum);
    virtual QString getButtonText(quint32 btnNum);

    const WindowHeader& windowHeader() const { return header; }
    bool isTitleAlert() const { return header.isAlert(); }
    // The popup of the core's current prompt, while one is open.
    Iu_Popup* getCorePopup() const { return corePopup; }

    // Sends the answers of the prompt popups to the core that holds the prompt.
    void connectPromptAnswers(PromptingWorker* core);

    // How long one identify tick lasts (200 ms; 25 ticks make one identification).
    static void setIdentifyTickInterval(int ms);

    // Delay before the cached screenshot is handed out, or -1 when a new capture
    // is due, for a cache taken elapsedMs ago.
    static qint64 screenShotCacheDelay(qint64 elapsedMs, bool haveCache);

    // The look of identify tick n (1 to 24): overlay style sheet and logo height.
    static QString identifyOverlayStyle(qint32 n);
    static int identifyLogoHeight(qint32 n);

public slots:
    // A program that must set its window up from the first broadcasts first does so here.
    virtual void initialize();
    void refreshUIRequested();
    // The requested refresh of the page in front at once when it is still
    // due, as it has run on a unit by the time anyone presses a key.
    void refreshNowIfDue();
    virtual void executePopupKeyPress(int key, int modifiers, QString text) = 0;
    void executeRemoteInfoMessage(QString remoteMessage);
    void executeRemoteKeyPress(int key, int modifiers, QString text);
    void executeRemoteMouseEvent(int locX, int locY, Qt::MouseButton mouseButton, QEvent::Type event);
    void identifyUnit();
    void takeScreenShot(ByteArrayLambda retLambda);

signals:
    void gotoIdleModeReq(eLambda retLambda);
    void gotoSequenceModeReq(Sequence sequence, eLambda retLambda);
    void cancelSequenceReq(ErrorCodeString testError, eLambda retLambda);
    void redoTestReq(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, eLambda retLambda);
    void skipCurrentTestReq(eLambda retLambda);
    void setDateTimeReq(QDateTime dateTime, QString timezone, eLambda retLambda);
    void setNetworkInfoReq(Network newNet, eLambda retLambda);
    void saveTestResultsReq(eLambda retLambda);
    void removeTestResultFromSequenceResultReq(qint32 index, qint32 iteration, eLambda retLambda);
    void continuePressed(eLambda retLambda);
    void infoPopupClosed(eLambda retLambda);
    void errorPopupClosed(eLambda retLambda);
    void yesNoPopupClosed(bool userInput, eLambda retLambda);
    void intInputPopupClosed(qint32 userInput, eLambda retLambda);
    void doubleInputPopupClosed(double userInput, eLambda retLambda);
    void textInputPopupClosed(QString userInput, eLambda retLambda);
    void multiOptionPopupClosed(qint32 userInput, eLambda retLambda);
    void beepReq();
    void databaseUpdated();
    void userInteracted();
    void resetCalDateReq(QDate date, QString user, eLambda retLambda);

protected:
    Iu_MainWindow();

    void keyPressEvent(QKeyEvent* event) override;
    void showMsgBox(u_MessageBox::Type type, const QString& msg, qint32 timeoutMs);

    virtual void _createMainPage() = 0;
    // A page made by _makePage joins the page stack.
    virtual Iu_Page* _createPage(const QString& name);
    virtual Iu_Page* _makePage(const QString& name);
    virtual QStackedWidget* _getStackedWidget();

    // The form's header and page stack; a soft key clicked acts as its F key.
    void bindShell(const WindowHeader::Parts& parts, QStackedWidget* stack);
    // The program's form made on this window, its header and page stack
    // bound and its clock running (at once with clockNow).
    template <class Form>
    void setUpShell(Form* form, bool clockNow, bool quietPastLastKey = false)
    {
        form->setupUi(this);
        WindowHeader::Parts parts = form->headerParts();
        parts.quietPastLastKey = quietPastLastKey;
        bindShell(parts, form->stackedWidget);
        header.startClock(clockNow);
    }
    // The first page, shown at once.
    void addMainPage(Iu_Page* page);

    // One popup per prompt of the core, by the rule of CorePromptGate: a new
    // prompt withdraws the open popup and opens the one `make` returns (none
    // for a prompt that shows nothing).
    void showCorePrompt(CorePromptGate& gate, int waitState, const QString& message,
                        const std::function<Iu_Popup*()>& make);
    // A stock popup for the current prompt of `gate`, its answer sent with
    // the gate's callback; yes and no: the accepting and rejecting buttons.
    Iu_Popup* stockPromptPopup(CorePromptGate& gate, CorePromptPopup::Kind kind, const QString& message,
                               const QString& yes, const QString& no);
    // Withdrawn, not answered: nothing the popup would still say reaches the core.
    void withdrawPopup(QPointer<Iu_Popup>& popup);

    WindowHeader header;
    QPointer<Iu_Popup> corePopup;

    QDialog* splashScreen;
    QLabel* lblToast = nullptr;
    // How far the toast's shadow reaches past the label (offset plus blur).
    static constexpr int toastShadowReach = 8;
    void removeToast();
    QVector<QString> tmpPages;
    QString prvPage;
    QString seqReturnPage;
    QTimer refreshUiTmr;
    QTimer toastNotificationTmr;
    MouseDetectFilter mouseDetect;

private:
    static constexpr int refreshDelayMs = 300;
    static constexpr qint64 screenShotCacheMs = 500;
    static constexpr qint32 identifyTicks = 25;

    void identifyTick();
    void refreshCurrentPage();
    void captureScreen();
    void deliverScreenShot(QObject* requester, qint64 delayMs, const ByteArrayLambda& retLambda);
    QWidget* remoteKeyTarget();
    void pressSoftKey(int index);

    QPointer<QStackedWidget> pageStack;

    static Iu_MainWindow* instance;
    static bool loginToastShown;
    static int identifyTickMs;

    QPointer<QTimer> identifyTmr;
    QPointer<QLabel> identifyOverlay;
    qint32 identifyCounter = 0;

    QByteArray lastScreenShot;
    UiElapsedTimer screenShotAge;
};
