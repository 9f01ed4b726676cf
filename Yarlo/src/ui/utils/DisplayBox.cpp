#include "DisplayBox.h"

#include <QDoubleSpinBox>
#include <QLabel>

#include <algorithm>

QDoubleSpinBox* DisplayBox::create(QWidget* parent, const char* name, int decimals, double min, double max,
                                   bool arrows)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(decimals);
    box->setRange(min, max);
    box->setEnabled(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    box->setButtonSymbols(arrows ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    box->setKeyboardTracking(false);
    return box;
}

void DisplayBox::setValue(QDoubleSpinBox* box, double value)
{
    // What the box would show: the value clamped to its range, as its text.
    // Anything this does not cover (NaN, for one) shows differently and goes
    // through setValue as before.
    const double shown = std::clamp(value, box->minimum(), box->maximum());
    if (box->textFromValue(shown) == box->cleanText())
        return;
    box->setValue(value);
}

QLabel* DisplayBox::header(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel { color: white; background: firebrick; padding-left: 10px;"
                                        " border-bottom: 3px solid red; font: bold 15pt \"Liberation Sans\"; }"));
    return label;
}
