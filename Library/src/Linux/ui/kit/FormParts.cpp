/*
 * Makes configured Qt widgets for forms built by hand. The functions start from the header's
 * templates or a plain constructor, then add the settings that set one kind of field apart. The
 * parent given owns the widget, so the returned pointer is for further setup and not for deleting.
 * Roles and geometry are set only when the caller gives them.
 */
#include "FormParts.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

QSpinBox* FormParts::countBox(QWidget* parent, const QString& objectName, int minimum, int maximum, int value)
{
    auto* box = keyedBox<QSpinBox>(parent, objectName, Qt::AlignCenter);
    // The range goes before the value, because a spin box clamps to the range it has: under Qt's
    // default of 0 to 99, a value of 250 would be stored as 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// The decimals first: a range or value set before them would be rounded to two.
QDoubleSpinBox* FormParts::decimalBox(QWidget* parent, const QString& objectName, int decimals, double minimum,
                                      double maximum, double value, Qt::Alignment alignment)
{
    auto* box = keyedBox<QDoubleSpinBox>(parent, objectName, alignment);
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QLabel* FormParts::label(QWidget* parent, const QString& objectName, const QString& text, Qt::Alignment alignment,
                         const QRect& at)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAlignment(alignment);
    // The default QRect() is null, which leaves the label's place to a layout or to the caller.
    if (!at.isNull())
        label->setGeometry(at);
    return label;
}

QLabel* FormParts::plainLabel(QWidget* parent, const QString& objectName, const QString& text,
                              Qt::Alignment alignment, const QRect& at)
{
    QLabel* made = label(parent, objectName, text, alignment, at);
    made->setTextFormat(Qt::PlainText);
    return made;
}

QLineEdit* FormParts::shownText(QWidget* parent, const QString& objectName, Qt::Alignment alignment)
{
    auto* field = named<QLineEdit>(parent, objectName);
    field->setReadOnly(true);
    // A read-only line edit would still take focus by TAB or a click; this stops both.
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(alignment);
    return field;
}

QLineEdit* FormParts::textEntry(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* field = named<QLineEdit>(parent, objectName);
    // The limit also cuts text the program sets, not just what is typed.
    field->setMaxLength(maxLength);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return field;
}

QComboBox* FormParts::layoutWideCombo(QWidget* parent, const QString& objectName, int minimumCharacters)
{
    auto* box = named<QComboBox>(parent, objectName);
    // With this policy the size hint comes from the minimum length below and not from the items,
    // so a long entry cannot widen the form.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(minimumCharacters);
    return box;
}

QTimeEdit* FormParts::durationEdit(QWidget* parent, const QString& objectName)
{
    auto* edit = keyedBox<QTimeEdit>(parent, objectName, Qt::AlignCenter);
    // Without an AM/PM part, hh runs from 00 to 23. The value is a time of day underneath, so 24
    // hours or more cannot be held.
    edit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    edit->setTimeRange(QTime(0, 0, 0), QTime(23, 59, 59));
    return edit;
}

QRadioButton* FormParts::choice(QWidget* parent, const QString& objectName, const QString& text, bool checked)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(objectName);
    // Qt would otherwise uncheck sibling buttons under the same parent and refuse to leave a group
    // with none checked. The page has to keep the choice exclusive itself.
    button->setAutoExclusive(false);
    button->setChecked(checked);
    return button;
}

QWidget* FormParts::stackPage(QStackedWidget* stack, const QString& objectName, const QString& role)
{
    auto* page = named<QWidget>(stack, objectName);
    if (!role.isEmpty())
        ThemeRole::setRole(page, role);
    // The stack appends the page, so the order of these calls gives the page indexes; the first
    // page added becomes the current one.
    stack->addWidget(page);
    return page;
}
