/*
 * Links five fields into one TAB chain, each call starting from the field the one before ended on.
 */
#include "GeneralOptionsFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QWidget>

void GeneralOptionsFields::chainBrightnessTabOrder() const
{
    QWidget::setTabOrder(chkAutoAdjust, spnBrightness);
    QWidget::setTabOrder(spnBrightness, cmbTimeZone);
    QWidget::setTabOrder(cmbTimeZone, cmbCountry);
    QWidget::setTabOrder(cmbCountry, cmbState);
}
