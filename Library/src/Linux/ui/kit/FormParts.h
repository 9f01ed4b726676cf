#pragma once

#include <QAbstractSpinBox>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

// The calls a hand-built form makes for nearly every part: a widget on its
// parent under its object name, a column, row or grid on its widget with its
// margins and spacing, and the kinds of field the forms of every program
// make alike. A form sets what is its own (a size, a role, a range) on what
// these return.
class FormParts
{
public:
    FormParts() = delete;

    template <class Widget>
    static Widget* named(QWidget* parent, const QString& objectName)
    {
        auto* widget = new Widget(parent);
        widget->setObjectName(objectName);
        return widget;
    }

    // Named, at least minimum in size.
    template <class Widget>
    static Widget* sized(QWidget* parent, const QString& objectName, const QSize& minimum)
    {
        auto* widget = named<Widget>(parent, objectName);
        widget->setMinimumSize(minimum);
        return widget;
    }

    // Named, at the given place in its parent.
    template <class Widget>
    static Widget* placed(QWidget* parent, const QString& objectName, const QRect& at)
    {
        auto* widget = named<Widget>(parent, objectName);
        widget->setGeometry(at);
        return widget;
    }

    template <class Layout>
    static Layout* layout(QWidget* owner, int left, int top, int right, int bottom, int spacing)
    {
        auto* made = new Layout(owner);
        made->setContentsMargins(left, top, right, bottom);
        made->setSpacing(spacing);
        return made;
    }

    // A number, time or date box the user types into on the keypad: no arrows.
    template <class Box>
    static Box* keyedBox(QWidget* parent, const QString& objectName, Qt::Alignment alignment)
    {
        auto* box = named<Box>(parent, objectName);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setAlignment(alignment);
        return box;
    }

    // Such a box for a whole number from minimum to maximum, centred.
    static QSpinBox* countBox(QWidget* parent, const QString& objectName, int minimum, int maximum, int value);
    // Such a box for a number with that many decimals, from minimum to maximum.
    static QDoubleSpinBox* decimalBox(QWidget* parent, const QString& objectName, int decimals, double minimum,
                                      double maximum, double value, Qt::Alignment alignment = Qt::AlignCenter);

    // A text in the given alignment, placed where a place is given.
    static QLabel* label(QWidget* parent, const QString& objectName, const QString& text, Qt::Alignment alignment,
                         const QRect& at = QRect());
    // Such a label that shows its text as it is, never as rich text.
    static QLabel* plainLabel(QWidget* parent, const QString& objectName, const QString& text,
                              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, const QRect& at = QRect());
    // A value the user reads but neither edits nor reaches with TAB.
    static QLineEdit* shownText(QWidget* parent, const QString& objectName, Qt::Alignment alignment);
    // A line the user types, at most maxLength characters, from the left.
    static QLineEdit* textEntry(QWidget* parent, const QString& objectName, int maxLength);
    // A combo box as wide as its layout makes it, whatever its texts, and at
    // least minimumCharacters wide.
    static QComboBox* layoutWideCombo(QWidget* parent, const QString& objectName, int minimumCharacters);
    // A duration "hh:mm:ss" from 00:00:00 to 23:59:59, keyed in, centred.
    static QTimeEdit* durationEdit(QWidget* parent, const QString& objectName);
    // A radio button whose page, not its parent, decides which one is checked.
    static QRadioButton* choice(QWidget* parent, const QString& objectName, const QString& text,
                                bool checked = false);
    // A page of the stack, in the theme's role when one is given.
    static QWidget* stackPage(QStackedWidget* stack, const QString& objectName, const QString& role = QString());
};
