#pragma once

#include "Linux/ui/KeypadComboSearch.h"
#include "Linux/ui/KeypadMultiTap.h"

#include <QPoint>

#include <functional>

class QKeyEvent;
class QObject;
class QWidget;

// How the keypad operates the widgets of a page or a popup: multi-tap entry in
// line edits and editable combo boxes, digit choice in combo lists, Return on
// buttons and boxes, and the navigation keys that always reach the page or
// popup itself. Both event filters run the same checks; the owner kind selects
// their few differences. Each kind keeps one router (and so one repetition
// state) for the whole process.
class KeypadRouter
{
public:
    enum class Owner { Page, Popup };

    struct Hooks
    {
        // The page's or popup's own key handling (Home, Page Up, F4).
        std::function<void(QKeyEvent*)> ownKeyPress;
        std::function<void()> userInteracted;
        // Moves a popup one step in a direction (arrow keys on a popup's button).
        std::function<void(QPoint)> moveBy;
    };

    explicit KeypadRouter(Owner owner);

    // The one router of each kind.
    static KeypadRouter& forOwner(Owner owner);

    // Installs filter on owner and on every descendant except plain labels,
    // and on the list view of every plain combo box. Later widgets are not covered.
    static void install(QWidget* owner, QObject* filter);

    // Runs the checks for a key press that reached watched. Returns true when
    // the key was consumed; false leaves it to the default handling.
    bool route(QObject* watched, QKeyEvent* event, const Hooks& hooks);

private:
    bool routeComboList(QObject* watched, int key);
    bool routeComboBox(QObject* watched, QKeyEvent* event);
    bool routeLineEdit(QObject* watched, int key);
    bool routeButton(QObject* watched, int key, const Hooks& hooks);
    bool routeResultTable(QObject* watched, int key);

    Owner owner;
    KeypadMultiTap multiTap;
    KeypadComboSearch comboSearch;
};
