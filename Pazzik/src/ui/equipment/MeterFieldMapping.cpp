/*
 * Copies a meter into the form's fields and reads it back without losing what the fields cannot
 * show. show() fills the fields, then remembers both the meter and what each choice or number box
 * displayed. read() compares the boxes with that memory: an unchanged one gives the remembered
 * meter's value, a changed one gives the form's. Texts and check boxes are read as they stand.
 */
#include "MeterFieldMapping.h"

#include "MeterFieldsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

void MeterFieldMapping::selectData(QComboBox* combo, const QVariant& data)
{
    // findData() gives -1 when nothing matches, and index -1 leaves the box with no item selected.
    combo->setCurrentIndex(combo->findData(data));
}

void MeterFieldMapping::selectText(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
}

void MeterFieldMapping::selectVoltageOrFirst(QComboBox* combo, double volts)
{
    const int index = combo->findData(volts);
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

void MeterFieldMapping::show(const Meter& meter)
{
    // The cast matches the int stored as item data when the form fills this box.
    selectData(form->cmbForm, int(meter.meterForm));
    selectText(form->cmbBase, meter.meterBase);
    form->txtMfg->setCurrentText(meter.meterManufacturer);
    form->txtModel->setText(meter.meterModel);
    form->txtCatNo->setText(meter.meterCatalogNum);
    form->txtUtilSN->setText(meter.meterUtilitySerial);
    form->txtCommSN->setText(meter.meterComSerial);
    selectText(form->cmbClass, QString::number(meter.meterClass));
    // One decimal matches the texts of the list: 2 becomes "2.0" and 0.5 stays "0.5".
    selectText(form->cmbAccClass, QString::number(meter.meterAccuracyClass, 'f', 1));
    form->txtFuncCode->setText(meter.meterFunctionalityCode);
    form->spnKh->setValue(meter.meterKh);
    form->spnKt->setValue(meter.meterKt);
    form->spnTA->setValue(meter.meterTA);
    form->spnMtrMult->setValue(meter.multiplier);
    form->chkDemand->setChecked(meter.hasDemand);
    form->chkKYZ->setChecked(meter.hasKYZ);
    form->chkBidir->setChecked(meter.isBidirectional);
    form->chkVectArithmatic->setChecked(meter.vectorialArithmatic);
    // A voltage outside the list shows no item rather than 600, which it is not.
    selectData(form->cmbVoltage, meter.meterVoltage);

    // Taken after the fields are filled, since the boxes may have rounded or limited a value. A Kh
    // of 120 is displayed as 99.99: shown.kh holds 99.99 while shownMeter keeps 120.
    shownMeter = meter;
    shown.form = form->cmbForm->currentIndex();
    shown.base = form->cmbBase->currentIndex();
    shown.voltage = form->cmbVoltage->currentIndex();
    shown.meterClass = form->cmbClass->currentIndex();
    shown.accuracyClass = form->cmbAccClass->currentIndex();
    shown.kh = form->spnKh->value();
    shown.kt = form->spnKt->value();
    shown.ta = form->spnTA->value();
    shown.multiplier = form->spnMtrMult->value();
}

Meter MeterFieldMapping::read(const Meter& base) const
{
    // Starting from a copy of base keeps the members that have no field here.
    Meter meter = base;
    // show() leaves the serial field alone, but it is read here, so the field must hold the right
    // serial before this call.
    meter.meterSerial = form->txtSerialNo->text();
    meter.meterManufacturer = form->txtMfg->currentText();
    meter.meterModel = form->txtModel->text();
    meter.meterCatalogNum = form->txtCatNo->text();
    meter.meterUtilitySerial = form->txtUtilSN->text();
    meter.meterComSerial = form->txtCommSN->text();
    meter.meterFunctionalityCode = form->txtFuncCode->text();

    // A negative index means no item, which has no value to read, so the stored one stays. With
    // 208 volts the box shows no item and reads back as 208; picking 240 moves the index from -1
    // to 3 and gives 240.
    const auto changed = [](int now, int was) { return now != was && now >= 0; };
    meter.meterForm = changed(form->cmbForm->currentIndex(), shown.form) ? form->cmbForm->currentData().toInt()
                                                                          : shownMeter.meterForm;
    meter.meterBase = changed(form->cmbBase->currentIndex(), shown.base) ? form->cmbBase->currentText()
                                                                          : shownMeter.meterBase;
    meter.meterVoltage = changed(form->cmbVoltage->currentIndex(), shown.voltage)
        ? form->cmbVoltage->currentData().toDouble()
        : shownMeter.meterVoltage;
    meter.meterClass = changed(form->cmbClass->currentIndex(), shown.meterClass) ? form->cmbClass->currentText().toInt()
                                                                                  : shownMeter.meterClass;
    meter.meterAccuracyClass = changed(form->cmbAccClass->currentIndex(), shown.accuracyClass)
        ? form->cmbAccClass->currentText().toDouble()
        : shownMeter.meterAccuracyClass;

    // Both numbers come from the same box, so exact comparison works. A Kt of 1.23456 is displayed
    // as 1.235 and, if untouched, reads back as 1.23456. A number changed and then set back to
    // what was displayed counts as untouched too.
    const auto value = [](const QDoubleSpinBox* box, double was, double stored) {
        return box->value() != was ? box->value() : stored;
    };
    meter.meterKh = value(form->spnKh, shown.kh, shownMeter.meterKh);
    meter.meterKt = value(form->spnKt, shown.kt, shownMeter.meterKt);
    meter.meterTA = value(form->spnTA, shown.ta, shownMeter.meterTA);
    meter.multiplier = value(form->spnMtrMult, shown.multiplier, shownMeter.multiplier);

    meter.hasDemand = form->chkDemand->isChecked();
    meter.hasKYZ = form->chkKYZ->isChecked();
    meter.isBidirectional = form->chkBidir->isChecked();
    meter.vectorialArithmatic = form->chkVectArithmatic->isChecked();
    return meter;
}
