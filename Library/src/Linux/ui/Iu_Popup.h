#pragma once

#include "Common/ui/MouseDetectFilter.h"
#include "Linux/ui/KeypadMultiTap.h"

#include <QDialog>
#include <QList>

class QRadioButton;
class QTimer;

// Base of every modal popup: a frameless modal dialog that keeps the keyboard
// while it is open, edits its fields with the keypad and reports every key that
// reaches its own key handling through keyPressed, one millisecond later, so
// that the main window can act on it beyond the popup. Popups are built on the
// opener's stack and run to completion with exec(), centred over the opener's
// window.
class Iu_Popup : public QDialog
{
    Q_OBJECT

public:
    explicit Iu_Popup(QWidget* parent);
    ~Iu_Popup() override;

    virtual void setPopupMessage(const QString& msg);

signals:
    void popupIntReply(qint32 reply);
    void popupDoubleReply(double reply);
    void popupStringReply(QString reply);
    void keyPressed(int key, int modifiers, QString text);

protected:
    virtual void processKeyEvent(qint32 key) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void installKeypadFilter();
    void setFirstFocus(QWidget* w) { firstFocus = w; }
    void setFocusAndHighlightText(QWidget* widget);
    void initExclRdoButtons(const QList<QRadioButton*>& rdoList);

private:
    static constexpr qint32 KEYPAD_DELAY = qint32(KeypadMultiTap::repeatWindowMs);
    static constexpr qint32 MOVE_OFFSET = 20;
    static constexpr int focusCheckMs = 300;

    void centreOnOpener();
    void setupFocusTimer();
    void checkFocus();
    bool forwardGrabbedKey(QKeyEvent* event);

    MouseDetectFilter mouseDetect;
    QTimer* focusTimer;
    QWidget* dummyWidget;
    QWidget* firstFocus = nullptr;
};
