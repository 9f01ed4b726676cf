#pragma once

#include <QAbstractSpinBox>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

// The fields a general options form may have. The clock and the time zone
// are on every one; a form without brightness or a default area leaves
// those null and the page passes them by.
struct GeneralOptionsFields
{
    QTimeEdit* teTime = nullptr;
    QDateEdit* deDate = nullptr;
    QComboBox* cmbTimeZone = nullptr;
    QSpinBox* spnBrightness = nullptr;
    QCheckBox* chkAutoAdjust = nullptr;
    QComboBox* cmbCountry = nullptr;
    QComboBox* cmbState = nullptr;

    // A date or time edit that shows the unit's clock and takes no input.
    template <typename Edit>
    static Edit* shownOnly(QWidget* parent, const char* name, const QString& format)
    {
        auto* edit = new Edit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->setEnabled(false);
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
        edit->setDisplayFormat(format);
        edit->setFocusPolicy(Qt::NoFocus);
        return edit;
    }

    // TAB from the brightness through the zone to the area.
    void chainBrightnessTabOrder() const;
};
