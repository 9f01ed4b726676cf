/*
 * Gives a page its behaviour on top of the main window it holds: navigation, header access and
 * requests to the core pass straight to that window, the requests as signals raised with the
 * caller's callback. A key press goes from the event filter through KeypadRouter or arrives at
 * keyPressEvent directly, is offered to the page's own handler, and then falls to the Home jump or
 * the key table. The header is shared by the pages, so showing a page writes pageState into it and
 * hiding reads it back. Popups live on the stack and block in exec(), so their results are ready
 * when the call returns.
 */
#include "Iu_Page.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"
#include "Linux/ui/ExclusiveRadioButtons.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/ui/KeypadRouter.h"
#include "Linux/ui/TextSelection.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_MultiOptionMessageBox.h"
#include "Linux/ui/popups/u_NetworkMsgBox.h"
#include "Linux/ui/popups/u_PromptBox.h"
#include "Linux/ui/popups/u_TestCancelBox.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimeEdit>
#include <QTimer>

#include <cmath>

// The window is kept in myIWindow apart from being the first parent, since a page stack makes
// itself the parent of the pages it takes in.
Iu_Page::Iu_Page(Iu_MainWindow* mIWindow)
    : QWidget(mIWindow), myIWindow(mIWindow)
{
}

Iu_Page::~Iu_Page()
{
    qInfo() << Q_FUNC_INFO << objectName();
}

void Iu_Page::gotoPage(const QString& pageName, bool refreshUI)
{
    myIWindow->gotoPage(pageName, refreshUI);
}

QString Iu_Page::getCurrentPage()
{
    return myIWindow->getCurrentPage();
}

QString Iu_Page::getPrevPage()
{
    return myIWindow->getPrevPage();
}

QString Iu_Page::getSeqReturnPage()
{
    return myIWindow->getSeqReturnPage();
}

QWidget* Iu_Page::getPageWidget(const QString& pageName)
{
    return myIWindow->getPageWidget(pageName);
}

void Iu_Page::showToastNotification(const QString& msg, qint32 timeout)
{
    myIWindow->showToastNotification(msg, timeout);
}

void Iu_Page::setPageTitle(const QString& title)
{
    myIWindow->setPageTitle(title);
}

QString Iu_Page::getPageTitle()
{
    return myIWindow->getPageTitle();
}

// btnNum counts from 0 (F1) to 4 (F5); a negative number would turn into a huge one in the
// unsigned cast.
void Iu_Page::setButton(qint32 btnNum, const QString& text, bool enable)
{
    myIWindow->setButton(quint32(btnNum), text, enable);
}

bool Iu_Page::isButtonEnabled(qint32 btnNum)
{
    return myIWindow->isButtonEnabled(quint32(btnNum));
}

QString Iu_Page::getButtonText(qint32 btnNum)
{
    return myIWindow->getButtonText(quint32(btnNum));
}

// Locks the soft keys while an operation runs and gives back exactly the ones
// that were enabled, whatever their labels became meanwhile.
void Iu_Page::setWindowButtons(bool enable)
{
    // Each lock needs its unlock before the next lock: locking overwrites the flags in pageState,
    // so a second lock would record keys that are already disabled.
    for (qint32 i = 0; i < NUM_BUTTONS; ++i) {
        // Read before setButton below disables the key, or the state to give back would be lost.
        if (!enable)
            pageState.btnEna[i] = isButtonEnabled(i);
        setButton(i, getButtonText(i), enable && pageState.btnEna[i]);
    }
}

void Iu_Page::setPageTurnButtons(qint32 prevButton, qint32 nextButton, qint32 offset, qint32 rowsPerPage, qint32 total,
                                 const QString& prevText, const QString& nextText)
{
    // Offsets are expected to move in whole pages. With 10 rows per page and 25 in total, offset 0
    // offers only NEXT (10 < 25), offset 10 offers both, and offset 20 only PREV (30 is past 25).
    const bool prev = offset >= rowsPerPage;
    const bool next = offset + rowsPerPage < total;
    setButton(prevButton, prev ? prevText : QString(), prev);
    setButton(nextButton, next ? nextText : QString(), next);
}

void Iu_Page::gotoIdleMode(eLambda retLambda)
{
    emit myIWindow->gotoIdleModeReq(retLambda);
}

void Iu_Page::gotoSequenceMode(const Sequence& sequence, eLambda retLambda)
{
    emit myIWindow->gotoSequenceModeReq(sequence, retLambda);
}

void Iu_Page::cancelSequence(eLambda retLambda)
{
    // The core gets ERR_TEST_SKIPPED as the reason whichever page cancels.
    emit myIWindow->cancelSequenceReq(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")), retLambda);
}

void Iu_Page::redoTest(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, eLambda retLambda)
{
    emit myIWindow->redoTestReq(index, iteration, redoMode, phase, retLambda);
}

void Iu_Page::skipCurrentTest(eLambda retLambda)
{
    emit myIWindow->skipCurrentTestReq(retLambda);
}

void Iu_Page::setDateTime(const QDateTime& dateTime, const QString& timezone, eLambda retLambda)
{
    emit myIWindow->setDateTimeReq(dateTime, timezone, retLambda);
}

void Iu_Page::setNetworkInfo(const Network& newNet, eLambda retLambda)
{
    emit myIWindow->setNetworkInfoReq(newNet, retLambda);
}

void Iu_Page::saveTestResults(eLambda retLambda)
{
    emit myIWindow->saveTestResultsReq(retLambda);
}

void Iu_Page::removeTestResultFromSequenceResult(qint32 index, qint32 iteration, eLambda retLambda)
{
    emit myIWindow->removeTestResultFromSequenceResultReq(index, iteration, retLambda);
}

void Iu_Page::continueNextTest(eLambda retLambda)
{
    emit myIWindow->continuePressed(retLambda);
}

void Iu_Page::resetCalDateReq(const QDate& date, const QString& user, eLambda retLambda)
{
    emit myIWindow->resetCalDateReq(date, user, retLambda);
}

void Iu_Page::beep()
{
    emit myIWindow->beepReq();
}

void Iu_Page::informDbUpdate()
{
    emit myIWindow->databaseUpdated();
}

void Iu_Page::installKeypadFilter()
{
    KeypadRouter::install(this, this);
}

bool Iu_Page::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are routed; the cast to QKeyEvent below relies on this check.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    KeypadRouter::Hooks hooks;
    // The base's own handling, not a page's override of it.
    hooks.ownKeyPress = [this](QKeyEvent* e) { Iu_Page::keyPressEvent(e); };
    hooks.userInteracted = [this] { emit myIWindow->userInteracted(); };
    // Returning true keeps Qt from delivering the press to the watched widget as well.
    if (KeypadRouter::forOwner(KeypadRouter::Owner::Page).route(watched, static_cast<QKeyEvent*>(event), hooks))
        return true;
    return QWidget::eventFilter(watched, event);
}

void Iu_Page::keyPressEvent(QKeyEvent* event)
{
    // The object name decides whether this page is in front. If it is not, the window gets the
    // key, repeats included, and this page does nothing with it.
    if (objectName() != myIWindow->getCurrentPage()) {
        QCoreApplication::sendEvent(myIWindow, event);
        return;
    }
    // A held key acts once: its repeats are dropped before the page's handler or the table sees
    // them.
    if (event->isAutoRepeat())
        return;
    // The page's own handler comes first and can claim any key. Home is taken before
    // processKeyEvent, so a table entry for Home would not be reached from here.
    bool handled = _keyPressEvent(event);
    if (!handled) {
        if (event->key() == Qt::Key_Home) {
            gotoNextTabGroup();
        } else if (!processKeyEvent(event->key())) {
            return;
        }
    }
    event->accept();
}

bool Iu_Page::processKeyEvent(qint32 key)
{
    // The Page Up default holds only while the table is empty; a page that sets keys must list
    // Page Up itself to keep a way back.
    if (keyActions.isEmpty()) {
        if (key != Qt::Key_PageUp)
            return false;
        gotoPage(getPrevPage(), false);
        return true;
    }
    for (const KeyAction& action : qAsConst(keyActions)) {
        if (action.key != key)
            continue;
        // A copy: the action may set the page's keys afresh.
        const std::function<void()> run = action.run;
        // whileEnabled is -1 for a key that always acts; 0 already means F1, hence the test for
        // below zero.
        if (action.whileEnabled < 0 || isButtonEnabled(action.whileEnabled))
            run();
        // Leave the loop at once: run may have replaced keyActions, which makes action and the
        // loop's iterators invalid. The first entry for a key therefore wins.
        return true;
    }
    return false;
}

void Iu_Page::processShowEvent()
{
    if (firstFocus)
        firstFocus->setFocus(Qt::OtherFocusReason);
}

void Iu_Page::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show forces a refresh, even if setUpdateFlag(false) was called before; it must be
    // set before _showEvent, where the page can read it.
    if (!initialized) {
        refreshPage = true;
        initialized = true;
    }
    // The saved header goes out before _showEvent so that the page can still change it there. On a
    // first show the default state is blank and disabled, which clears what the previous page
    // left.
    setPageTitle(pageState.pageTitle);
    for (qint32 i = 0; i < NUM_BUTTONS; ++i)
        setButton(i, pageState.btnTxt[i], pageState.btnEna[i]);
    _showEvent(event);
    processShowEvent();
    activateWindow();
}

void Iu_Page::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Pages are hidden once more while the main window is destroyed; its header
    // is gone by then.
    if (Iu_MainWindow::getInstance() == myIWindow) {
        // The header must still hold this page's texts here, so a page has to be hidden before the
        // next one's showEvent writes its own.
        pageState.pageTitle = getPageTitle();
        for (qint32 i = 0; i < NUM_BUTTONS; ++i) {
            pageState.btnTxt[i] = getButtonText(i);
            pageState.btnEna[i] = isButtonEnabled(i);
        }
    }
    // Runs after the save, so header changes made in _hideEvent are not kept for the next show.
    _hideEvent(event);
}

// Widgets that never head a tab group: plain containers and labels, the page
// itself and the inner parts of composite widgets.
bool Iu_Page::isTabStopCandidate(QWidget* widget) const
{
    // Class names are compared exactly, so a subclass of one of these can still be a candidate.
    static const QStringList skippedClasses = {QStringLiteral("QLabel"), QStringLiteral("QWidget"),
                                               QStringLiteral("QGroupBox"), QStringLiteral("QStackedWidget"),
                                               QStringLiteral("QFrame")};
    static const QStringList skippedNames = {QStringLiteral("qt_spinbox_lineedit"),
                                             QStringLiteral("qt_scrollarea_viewport"),
                                             QStringLiteral("qt_scrollarea_hcontainer"),
                                             QStringLiteral("qt_scrollarea_vcontainer")};
    // The focus chain runs through the whole window; this drops widgets of other pages and the
    // page itself.
    if (!isAncestorOf(widget))
        return false;
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    if (skippedClasses.contains(className) || className == objectName())
        return false;
    if (skippedNames.contains(widget->objectName()))
        return false;
    // Widgets without an object name are passed over, except the custom table, which counts even
    // when unnamed.
    return !widget->objectName().isEmpty() || className == QLatin1String("u_CustomTableWidget");
}

void Iu_Page::gotoNextTabGroup()
{
    QWidget* start = focusWidget();
    if (tabGrpOrderList.isEmpty() || !start)
        return;

    bool takeNext = false;
    QWidget* chosen = nullptr;
    // The chain is circular, so the walk ends back at start. The focus chain sets the order, not
    // tabGrpOrderList, which only marks the group heads. If a head is hidden or disabled, the next
    // usable candidate after it stands in: with heads A, B and C, focus on A and B disabled, an
    // enabled field behind B is chosen before C.
    for (QWidget* widget = start->nextInFocusChain(); widget != start && !chosen; widget = widget->nextInFocusChain()) {
        if (!isTabStopCandidate(widget))
            continue;
        const bool usable = widget->isVisible() && widget->isEnabled();
        if (tabGrpOrderList.contains(widget)) {
            if (usable)
                chosen = widget;
            else
                takeNext = true;
        } else if (takeNext && usable) {
            chosen = widget;
        }
    }
    if (!chosen)
        return;
    chosen->setFocus(Qt::OtherFocusReason);
    if (chosen != start)
        TextSelection::selectAll(chosen);
}

void Iu_Page::showMessage(const QString& msg, int type, qint32 timeoutMs)
{
    // type must be a u_MessageBox::Type value, as it is cast unchecked. Keys pressed in the box
    // are passed to the window's executePopupKeyPress while exec() blocks.
    u_MessageBox box(msg, u_MessageBox::Type(type), this);
    connect(&box, &Iu_Popup::keyPressed, myIWindow, &Iu_MainWindow::executePopupKeyPress);
    box.setTimeout(timeoutMs);
    box.exec();
}

void Iu_Page::showContinueMsg(const QString& msg, qint32 timeoutMs)
{
    showMessage(msg, u_MessageBox::CONTINUE, timeoutMs);
}

void Iu_Page::showErrorMsg(const QString& msg, qint32 timeoutMs)
{
    showMessage(msg, u_MessageBox::ERROR, timeoutMs);
}

void Iu_Page::showInfoMsg(const QString& msg, qint32 timeoutMs)
{
    showMessage(msg, u_MessageBox::INFORMATION, timeoutMs);
}

void Iu_Page::showSuccessMsg(const QString& msg, qint32 timeoutMs)
{
    showMessage(msg, u_MessageBox::SUCCESS, timeoutMs);
}

int Iu_Page::showYesNoMsgBox(const QString& msg, const QString& btnTxtYes, const QString& btnTxtNo,
                             bool focus1stButton)
{
    u_YesNoMessageBox box(msg, btnTxtYes, btnTxtNo, this, focus1stButton);
    connect(&box, &Iu_Popup::keyPressed, myIWindow, &Iu_MainWindow::executePopupKeyPress);
    return box.exec();
}

int Iu_Page::showMultiOptionMsgBox(const QString& title, const QString& msg, const QString& btnTxtYes,
                                   const QString& btnTxtNo, const QString& btnTxtCancel)
{
    u_MultiOptionMessageBox box(title, msg, btnTxtYes, btnTxtNo, btnTxtCancel, this);
    connect(&box, &Iu_Popup::keyPressed, myIWindow, &Iu_MainWindow::executePopupKeyPress);
    return box.exec();
}

int Iu_Page::showCancelTestMsg(const QString& msg)
{
    u_TestCancelBox box(msg, this);
    return box.exec();
}

// The reply signal must carry the same type as output. output is written only when the box emits
// that signal, so otherwise it keeps the caller's value; check the returned result before using
// it. The captured reference holds because the box, and its connection, end before this call
// returns.
template <typename T, typename Signal>
int Iu_Page::runPrompt(const QString& msg, int type, Signal reply, T& output, const QString& defaultValue)
{
    u_PromptBox box(msg, u_PromptBox::Type(type), this);
    connect(&box, reply, myIWindow, [&output](const T& value) { output = value; });
    if (!defaultValue.isEmpty())
        box.setDefaultValue(defaultValue);
    return box.exec();
}

int Iu_Page::showPromptBoxInt(const QString& msg, qint32& output, const QString& defaultValue)
{
    return runPrompt(msg, u_PromptBox::INT_REPLY, &Iu_Popup::popupIntReply, output, defaultValue);
}

int Iu_Page::showPromptBoxDouble(const QString& msg, double& output, const QString& defaultValue)
{
    return runPrompt(msg, u_PromptBox::DOUBLE_REPLY, &Iu_Popup::popupDoubleReply, output, defaultValue);
}

int Iu_Page::showPromptBoxString(const QString& msg, QString& output, const QString& defaultValue)
{
    return runPrompt(msg, u_PromptBox::STRING_REPLY, &Iu_Popup::popupStringReply, output, defaultValue);
}

void Iu_Page::showNetworkPopup(const Network& net)
{
    u_NetworkMsgBox box(net, this);
    // Declared after box so that it is destroyed first, and no timeout can reach a popup that is
    // gone. net is read again every 300 ms and must outlive the popup.
    QTimer feed(this);
    // An empty callback goes with the request, so the popup gets no result through it.
    connect(&box, &u_NetworkMsgBox::newNetReq, myIWindow,
            [this](const Network& newNet) { emit myIWindow->setNetworkInfoReq(newNet, eLambda()); });
    connect(&feed, &QTimer::timeout, myIWindow, [&box, &net] { box.setNetworkInfo(net); });
    feed.start(300);
    box.exec();
}

QString Iu_Page::numToStringFmt(double number, qint32 decimalPlaces)
{
    return QString::number(number, 'f', decimalPlaces);
}

QString Iu_Page::numToStringFmtPhase(double phase, qint32 decimalPlaces, bool zeroTo360)
{
    // Rounding comes before wrapping, so 359.97 at one decimal becomes 360.0 and then 0.0, not
    // "360.0". The results lie in 0 to below 360, or -180 to below 180, where 179.96 shows as
    // -180.0. The inner fmod keeps the sign, so 360 is added and taken again: -30 gives 330.
    const double rounded = decimalRoundOff(phase, decimalPlaces);
    const double wrapped = zeroTo360 ? std::fmod(std::fmod(rounded, 360.0) + 360.0, 360.0)
                                     : std::fmod(std::fmod(rounded + 180.0, 360.0) + 360.0, 360.0) - 180.0;
    return numToStringFmt(wrapped, decimalPlaces);
}

QString Iu_Page::tempToStringFmt(double tempC, bool useFahrenheit, qint32 decimalPlaces)
{
    // 25 °C gives 25 * 9 / 5 + 32 = 77 °F.
    const double value = useFahrenheit ? tempC * 9.0 / 5.0 + 32.0 : tempC;
    return numToStringFmt(value, decimalPlaces) + QChar(0x00B0) + QChar(useFahrenheit ? 'F' : 'C');
}

double Iu_Page::decimalRoundOff(double number, int precision)
{
    // Halves round away from zero. 1.236 at precision 2 becomes 123.6, then 124, then 1.24.
    const double scale = std::pow(10.0, precision);
    return std::round(number * scale) / scale;
}

qint32 Iu_Page::extractSeconds(const QTimeEdit* timeEdit)
{
    const QTime time = timeEdit->time();
    // Milliseconds are dropped; 01:02:03 gives 3600 + 120 + 3 = 3723.
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

QString Iu_Page::getFirstUsbFolderName()
{
    const QDir media(RootPath::resolve(QStringLiteral("/media/")));
    // Gives the bare folder name, not its path. Sorted by name, sda comes before sdb; value(0)
    // gives an empty string when nothing matches.
    return media.entryList({QStringLiteral("sd*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name).value(0);
}

void Iu_Page::initExclRdoButtons(const QList<QRadioButton*>& rdoList)
{
    ExclusiveRadioButtons::bind(rdoList);
}
