#include "DisplayBox.h"

#include "Linux/ui/kit/FormParts.h"
#include "Common/structs/FigureText.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QDoubleSpinBox>
#include <QLabel>

#include <algorithm>
#include <cmath>

QDoubleSpinBox* DisplayBox::create(QWidget* parent, const char* name, int decimals, double min, double max,
                                   bool arrows)
{
    auto* box = FormParts::named<QDoubleSpinBox>(parent, QLatin1String(name));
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

// The box's special value text stands in for its minimum: parking the box
// there shows "-" in place of the number and its suffix. Statuses repeat the
// same readings many times a second, and the box repaints itself (its rounded
// frame included) on every setValue: only a change of text is set.
void DisplayBox::show(QDoubleSpinBox* box, double value)
{
    if (!std::isfinite(value)) {
        if (box->specialValueText() == FigureText::missing() && box->value() == box->minimum())
            return;
        box->setSpecialValueText(FigureText::missing());
        box->setValue(box->minimum());
        return;
    }
    const double shown = std::clamp(value, box->minimum(), box->maximum());
    if (box->specialValueText().isEmpty() && box->textFromValue(shown) == box->cleanText())
        return;
    if (!box->specialValueText().isEmpty())
        box->setSpecialValueText(QString());
    box->setValue(value);
}

QLabel* DisplayBox::header(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    ThemeRole::setRole(label, QStringLiteral("sectionTitle"));
    return label;
}
