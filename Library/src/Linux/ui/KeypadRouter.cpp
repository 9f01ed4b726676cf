#include "KeypadRouter.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {
bool isClass(const QObject* object, const char* name)
{
    return object && qstrcmp(object->metaObject()->className(), name) == 0;
}

bool isArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isDigitKey(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

QPoint arrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    default:
        return {};
    }
}
}

KeypadRouter::KeypadRouter(Owner owner)
    : owner(owner),
      comboSearch(owner == Owner::Page ? KeypadComboSearch::Style::Page : KeypadComboSearch::Style::Popup)
{
}

KeypadRouter& KeypadRouter::forOwner(Owner owner)
{
    static KeypadRouter pageRouter(Owner::Page);
    static KeypadRouter popupRouter(Owner::Popup);
    return owner == Owner::Page ? pageRouter : popupRouter;
}

void KeypadRouter::install(QWidget* owner, QObject* filter)
{
    owner->installEventFilter(filter);
    const QList<QWidget*> descendants = owner->findChildren<QWidget*>();
    for (QWidget* widget : descendants) {
        if (isClass(widget, "QLabel"))
            continue;
        widget->installEventFilter(filter);
        if (isClass(widget, "QComboBox"))
            static_cast<QComboBox*>(widget)->view()->installEventFilter(filter);
    }
}

bool KeypadRouter::route(QObject* watched, QKeyEvent* event, const Hooks& hooks)
{
    const int key = event->key();
    if (event->isAutoRepeat() && key != Qt::Key_Backspace && !isArrowKey(key))
        return true;
    if (hooks.userInteracted)
        hooks.userInteracted();

    if (routeComboList(watched, key))
        return true;
    if (key == Qt::Key_Home || key == Qt::Key_PageUp || key == Qt::Key_F4) {
        if (hooks.ownKeyPress)
            hooks.ownKeyPress(event);
        return true;
    }
    if (qobject_cast<QComboBox*>(watched))
        return routeComboBox(watched, event);
    if (qobject_cast<QLineEdit*>(watched))
        return routeLineEdit(watched, key);
    if (routeButton(watched, key, hooks))
        return true;
    if (owner == Owner::Page)
        return routeResultTable(watched, key);
    return false;
}

// Keys that leave an open combo list take the highlighted row with them.
bool KeypadRouter::routeComboList(QObject* watched, int key)
{
    if (!isClass(watched, "QComboBoxListView"))
        return false;
    QObject* parent = watched->parent();
    QObject* grandParent = parent ? parent->parent() : nullptr;
    if (!isClass(grandParent, "QComboBox"))
        return false;
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_PageUp)
        return false;
    auto* comboBox = static_cast<QComboBox*>(grandParent);
    auto* view = static_cast<QAbstractItemView*>(watched);
    // The combo box takes Return itself while handling the shortcut check that
    // precedes the key; the row is then taken and announced already.
    if (!view->isVisible())
        return true;
    comboBox->hidePopup();
    const int row = view->currentIndex().row();
    comboBox->setCurrentIndex(row);
    emit comboBox->activated(row);
    return true;
}

bool KeypadRouter::routeComboBox(QObject* watched, QKeyEvent* event)
{
    auto* comboBox = static_cast<QComboBox*>(watched);
    const int key = event->key();
    if (comboBox->isEnabled() && comboBox->isEditable() && comboBox->lineEdit())
        return multiTap.edit(comboBox->lineEdit(), key);
    if (isDigitKey(key)) {
        comboSearch.typeDigit(comboBox, QChar('0' + (key - Qt::Key_0)));
        return true;
    }
    if (key == Qt::Key_Return) {
        comboBox->showPopup();
        return true;
    }
    return false;
}

// A page leaves its disabled and read-only fields alone; a popup edits every
// line edit it has.
bool KeypadRouter::routeLineEdit(QObject* watched, int key)
{
    auto* lineEdit = static_cast<QLineEdit*>(watched);
    if (owner == Owner::Page && (!lineEdit->isEnabled() || lineEdit->isReadOnly()))
        return false;
    return multiTap.edit(lineEdit, key);
}

bool KeypadRouter::routeButton(QObject* watched, int key, const Hooks& hooks)
{
    if (key == Qt::Key_Return && (qobject_cast<QCheckBox*>(watched) || qobject_cast<QRadioButton*>(watched))) {
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button)
        return false;
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        button->click();
        return true;
    }
    if (owner == Owner::Popup && isArrowKey(key)) {
        if (hooks.moveBy)
            hooks.moveBy(arrowDirection(key));
        return true;
    }
    return false;
}

// Result tables jump to their ends with Up and Down.
bool KeypadRouter::routeResultTable(QObject* watched, int key)
{
    auto* table = qobject_cast<QTableWidget*>(watched);
    if (!table || (key != Qt::Key_Up && key != Qt::Key_Down))
        return false;
    const QString parentName = table->parent() ? table->parent()->objectName() : QString();
    if (!parentName.contains(QLatin1String("TestResult")) || parentName == QLatin1String("u_SiteTestResults")
        || parentName == QLatin1String("gbxTestResults"))
        return false;
    if (table->verticalScrollBar()->maximum() <= 0)
        return false;
    if (key == Qt::Key_Up)
        table->scrollToTop();
    else
        table->scrollToBottom();
    return true;
}
