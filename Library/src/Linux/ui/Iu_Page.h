#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Sequence.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <utility>

class Iu_MainWindow;
class QRadioButton;
class QTimeEdit;

// Base of every full-screen page: its own header title and five soft-key
// labels (kept in the main window's header while shown, saved here while
// hidden), the key handling common to all pages, navigation, the requests to
// the core, modal popups and formatting helpers. A page's object name is its
// class name and is the name other pages navigate to.
class Iu_Page : public QWidget
{
    Q_OBJECT

public:
    static constexpr qint32 F1 = 0;
    static constexpr qint32 F2 = 1;
    static constexpr qint32 F3 = 2;
    static constexpr qint32 F4 = 3;
    static constexpr qint32 F5 = 4;
    static constexpr qint32 NUM_BUTTONS = 5;
    static constexpr qint32 DEFAULT_POPUP_TIMEOUT = 5000;

    // One key of a page and what it does. A soft key that acts only while
    // its label is enabled names it (F1 to F5); while disabled the key is
    // still the page's and does nothing.
    struct KeyAction
    {
        qint32 key;
        std::function<void()> run;
        qint32 whileEnabled = -1;
    };

    struct PageUIState
    {
        QString pageTitle;
        QString btnTxt[NUM_BUTTONS];
        bool btnEna[NUM_BUTTONS] = {false, false, false, false, false};
    };

    explicit Iu_Page(Iu_MainWindow* mIWindow);
    ~Iu_Page() override;

    void setUpdateFlag(bool refresh) { refreshPage = refresh; }
    void setFirstFocus(QWidget* w) { firstFocus = w; }
    void initTabGrpOrder(const QVector<QWidget*>& grpTabOrderList) { tabGrpOrderList = grpTabOrderList; }

    void gotoPage(const QString& pageName, bool refreshUI);
    // Goes to the page of class P (its name is its class name) and gives it
    // back to be handed what it is to show; null when there is none.
    template <class P> P* gotoPageOf(bool refreshUI)
    {
        const QString pageName = QString::fromLatin1(P::staticMetaObject.className());
        gotoPage(pageName, refreshUI);
        return qobject_cast<P*>(getPageWidget(pageName));
    }
    QString getCurrentPage();
    QString getPrevPage();
    QString getSeqReturnPage();
    QWidget* getPageWidget(const QString& pageName);
    void showToastNotification(const QString& msg, qint32 timeout);

    void setPageTitle(const QString& title);
    QString getPageTitle();
    void setButton(qint32 btnNum, const QString& text, bool enable);
    bool isButtonEnabled(qint32 btnNum);
    QString getButtonText(qint32 btnNum);
    void setWindowButtons(bool enable);
    // PREV and NEXT of a list shown rowsPerPage rows at a time from offset,
    // each offered only while there are rows that way.
    void setPageTurnButtons(qint32 prevButton, qint32 nextButton, qint32 offset, qint32 rowsPerPage, qint32 total,
                            const QString& prevText = QStringLiteral("PREV"),
                            const QString& nextText = QStringLiteral("NEXT"));

    void gotoIdleMode(eLambda retLambda);
    // The core judges whether the sequence can run; the page sends it as it is.
    void gotoSequenceMode(const Sequence& sequence, eLambda retLambda);
    void cancelSequence(eLambda retLambda);
    void redoTest(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase, eLambda retLambda);
    void skipCurrentTest(eLambda retLambda);
    void setDateTime(const QDateTime& dateTime, const QString& timezone, eLambda retLambda);
    void setNetworkInfo(const Network& newNet, eLambda retLambda);
    void saveTestResults(eLambda retLambda);
    void removeTestResultFromSequenceResult(qint32 index, qint32 iteration, eLambda retLambda);
    void continueNextTest(eLambda retLambda);
    void resetCalDateReq(const QDate& date, const QString& user, eLambda retLambda);
    void beep();
    void informDbUpdate();
    // A request of a program's own to its core: raises the window's signal
    // with the arguments, so no page needs a forwarder of its own for it.
    template <class Window, class... Params, class... Args>
    void request(void (Window::*signal)(Params...), Args&&... args)
    {
        emit(static_cast<Window*>(myIWindow)->*signal)(std::forward<Args>(args)...);
    }

public slots:
    virtual void refreshUI() {}

protected:
    // The page's keys from its table; without one, PAGE UP goes back to the
    // page before.
    virtual bool processKeyEvent(qint32 key);
    // The table of a page whose keys each do one thing; a key not in it is not the page's.
    void setKeys(QVector<KeyAction> actions) { keyActions = std::move(actions); }
    virtual void processShowEvent();
    virtual bool _keyPressEvent(QKeyEvent* event) = 0;
    virtual void _showEvent(QShowEvent* event) = 0;
    virtual void _hideEvent(QHideEvent* event) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    void installKeypadFilter();

    void showContinueMsg(const QString& msg, qint32 timeoutMs);
    void showErrorMsg(const QString& msg, qint32 timeoutMs);
    void showInfoMsg(const QString& msg, qint32 timeoutMs);
    void showSuccessMsg(const QString& msg, qint32 timeoutMs);
    int showYesNoMsgBox(const QString& msg, const QString& btnTxtYes, const QString& btnTxtNo, bool focus1stButton);
    int showMultiOptionMsgBox(const QString& title, const QString& msg, const QString& btnTxtYes,
                              const QString& btnTxtNo, const QString& btnTxtCancel);
    int showCancelTestMsg(const QString& msg);
    int showPromptBoxInt(const QString& msg, qint32& output, const QString& defaultValue);
    int showPromptBoxDouble(const QString& msg, double& output, const QString& defaultValue);
    int showPromptBoxString(const QString& msg, QString& output, const QString& defaultValue);
    // net is the caller's live record: the popup is fed its changes while open.
    void showNetworkPopup(const Network& net);

    static QString numToStringFmt(double number, qint32 decimalPlaces);
    static QString numToStringFmtPhase(double phase, qint32 decimalPlaces, bool zeroTo360);
    static QString tempToStringFmt(double tempC, bool useFahrenheit, qint32 decimalPlaces);
    static double decimalRoundOff(double number, int precision);
    static qint32 extractSeconds(const QTimeEdit* timeEdit);
    static QString getFirstUsbFolderName();
    void initExclRdoButtons(const QList<QRadioButton*>& rdoList);

    PageUIState pageState;
    bool refreshPage = true;

private:
    void gotoNextTabGroup();
    bool isTabStopCandidate(QWidget* widget) const;
    void showMessage(const QString& msg, int type, qint32 timeoutMs);
    template <typename T, typename Signal>
    int runPrompt(const QString& msg, int type, Signal reply, T& output, const QString& defaultValue);

    Iu_MainWindow* myIWindow;
    QVector<KeyAction> keyActions;
    bool initialized = false;
    QVector<QWidget*> tabGrpOrderList;
    QWidget* firstFocus = nullptr;
};
