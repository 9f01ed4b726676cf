#include "Iu_Popup.h"

#include "Linux/ui/ExclusiveRadioButtons.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/ui/KeypadRouter.h"
#include "Linux/ui/TextSelection.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

Iu_Popup::Iu_Popup(QWidget* parent)
    : QDialog(parent), focusTimer(new QTimer(this)), dummyWidget(new QWidget(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setModal(true);
    installEventFilter(&mouseDetect);
    ThemeRole::setRole(dummyWidget, QStringLiteral("transparent"));
    dummyWidget->installEventFilter(this);
}

Iu_Popup::~Iu_Popup()
{
    if (QWidget* opener = qobject_cast<QWidget*>(parent()))
        opener->window()->activateWindow();
    qInfo() << Q_FUNC_INFO << objectName();
}

void Iu_Popup::setPopupMessage(const QString&)
{
}

void Iu_Popup::installKeypadFilter()
{
    KeypadRouter::install(this, this);
}

bool Iu_Popup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (watched == dummyWidget)
        return forwardGrabbedKey(keyEvent);

    KeypadRouter::Hooks hooks;
    hooks.ownKeyPress = [this](QKeyEvent* e) { keyPressEvent(e); };
    hooks.userInteracted = [] {
        if (Iu_MainWindow* window = Iu_MainWindow::getInstance())
            emit window->userInteracted();
    };
    hooks.moveBy = [this](QPoint direction) { move(pos() + direction * MOVE_OFFSET); };
    if (KeypadRouter::forOwner(KeypadRouter::Owner::Popup).route(watched, keyEvent, hooks))
        return true;
    return QDialog::eventFilter(watched, event);
}

// While the dummy widget holds the keyboard grab every key lands on it; the
// focus widget then gets it, and its own pass through the filter does the rest.
bool Iu_Popup::forwardGrabbedKey(QKeyEvent* event)
{
    QWidget* focus = focusWidget();
    if (!focus || focus == dummyWidget)
        return true;
    if (qstrcmp(focus->metaObject()->className(), "QComboBox") == 0) {
        auto* comboBox = static_cast<QComboBox*>(focus);
        QAbstractItemView* view = comboBox->view();
        if (view->isVisible()) {
            if (event->key() == Qt::Key_Return) {
                comboBox->hidePopup();
                comboBox->setCurrentIndex(view->currentIndex().row());
            } else {
                QCoreApplication::sendEvent(view, event);
            }
            return true;
        }
    }
    QCoreApplication::sendEvent(focus, event);
    return true;
}

void Iu_Popup::keyPressEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    processKeyEvent(event->key());
    const int key = event->key();
    const int modifiers = int(event->modifiers());
    const QString text = event->text();
    // Bound to the popup: a key that closed it and ended its caller's scope is not reported.
    QTimer::singleShot(1, this, [this, key, modifiers, text] { emit keyPressed(key, modifiers, text); });
}

void Iu_Popup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // QDialog has just placed the popup by a guess of the window frame (10 px
    // left and 40 px up) that is wrong without a window manager and for a
    // frameless popup anywhere; a popup moved on purpose keeps its place.
    if (!event->spontaneous() && !testAttribute(Qt::WA_Moved)) {
        centreOnOpener();
        setAttribute(Qt::WA_Moved, false);
    }
    setupFocusTimer();
    if (!focusWidget() && firstFocus)
        firstFocus->setFocus(Qt::OtherFocusReason);
}

// Over the middle of the opener's window (of the screen without one), kept on
// the screen when it is larger.
void Iu_Popup::centreOnOpener()
{
    QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = opener ? opener->screen() : this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const QRect area = opener ? QRect(opener->mapToGlobal(QPoint(0, 0)), opener->size()) : available;
    const QSize size = frameGeometry().size();
    QPoint topLeft(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
    if (!available.isEmpty()) {
        topLeft.setX(qMax(available.left(), qMin(topLeft.x(), available.right() + 1 - size.width())));
        topLeft.setY(qMax(available.top(), qMin(topLeft.y(), available.bottom() + 1 - size.height())));
    }
    move(topLeft);
}

void Iu_Popup::setupFocusTimer()
{
    connect(focusTimer, &QTimer::timeout, this, &Iu_Popup::checkFocus);
    focusTimer->start(focusCheckMs);
}

void Iu_Popup::checkFocus()
{
    if (isHidden() || QApplication::activeModalWidget() != this || hasFocus())
        return;
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        return;

    qWarning() << Q_FUNC_INFO << "Popup lost the keyboard focus:" << objectName();
    QApplication::setActiveWindow(this);
    dummyWidget->grabKeyboard();
    QWidget* target = focusWidget() ? focusWidget() : firstFocus;
    if (!target) {
        const QList<QWidget*> descendants = findChildren<QWidget*>();
        for (QWidget* widget : descendants) {
            if (widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
                target = widget;
                break;
            }
        }
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void Iu_Popup::setFocusAndHighlightText(QWidget* widget)
{
    if (!widget)
        return;
    widget->setFocus(Qt::OtherFocusReason);
    TextSelection::selectAll(widget);
}

void Iu_Popup::initExclRdoButtons(const QList<QRadioButton*>& rdoList)
{
    ExclusiveRadioButtons::bind(rdoList);
}
