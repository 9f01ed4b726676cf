/*
 * Builds the fields for a meter's data on a page: a group box with a date line, a six-column grid
 * of captions and fields, and a row of check boxes for the capabilities. Small helpers give fields
 * of one kind the same size, and buildFields() creates them row by row, then links the tab order.
 * The item texts and item data set here are what MeterFieldMapping searches to select a value, so
 * a change on one side needs the same change on the other.
 */
#include "MeterFieldsForm.h"

#include "Common/structs/staticStructs/MeterClassInfo.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/TabChain.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// The text is left empty here; only the name, the alignment and the least height are set.
QLabel* caption(QWidget* parent, const char* name)
{
    QLabel* label = FormParts::label(parent, QLatin1String(name), QString(), Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumHeight(35);
    return label;
}

QComboBox* narrowCombo(QWidget* parent, const char* name)
{
    auto* combo = FormParts::named<QComboBox>(parent, QLatin1String(name));
    combo->setMaximumWidth(100);
    combo->setMinimumHeight(36);
    return combo;
}

// A width of 0 sets no minimum across, so the grid decides how wide the field gets.
QLineEdit* textField(QWidget* parent, const char* name)
{
    return FormParts::sized<QLineEdit>(parent, QLatin1String(name), QSize(0, 36));
}

// The smallest value is 0, so these boxes accept no negative number.
QDoubleSpinBox* spin(QWidget* parent, const char* name, int decimals, double maximum, double initial)
{
    QDoubleSpinBox* box = FormParts::decimalBox(parent, QLatin1String(name), decimals, 0, maximum, initial);
    box->setMinimumHeight(36);
    box->setMaximumWidth(100);
    return box;
}
}

void MeterFieldsForm::buildFields(QWidget* page, const char* pageName)
{
    page->setObjectName(QLatin1String(pageName));
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("meterFields"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 4);

    gbxMeterInfo = FormParts::named<QGroupBox>(page, QStringLiteral("gbxMeterInfo"));
    column->addWidget(gbxMeterInfo);
    auto* inside = FormParts::layout<QVBoxLayout>(gbxMeterInfo, 4, 4, 4, 4, 2);
    lblDateAndTime = FormParts::named<QLabel>(gbxMeterInfo, QStringLiteral("lblDateAndTime"));
    lblDateAndTime->setFixedHeight(25);
    inside->addWidget(lblDateAndTime);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    inside->addLayout(grid);
    QWidget* box = gbxMeterInfo;
    // A pair takes two neighbouring columns, caption first: pair 0 uses columns 0 and 1, pair 2
    // uses 4 and 5.
    const auto pair = [grid](int row, int pairIndex, QLabel* label, QWidget* field) {
        grid->addWidget(label, row, pairIndex * 2);
        grid->addWidget(field, row, pairIndex * 2 + 1);
    };

    lblSerialNo = caption(box, "lblSerialNo");
    txtSerialNo = textField(box, "txtSerialNo");
    ThemeRole::setRole(txtSerialNo, QStringLiteral("required"));
    lblForm = caption(box, "lblForm");
    cmbForm = narrowCombo(box, "cmbForm");
    // The form number is both text and int data; the mapping finds and reads it through the data.
    for (const quint8 form : MeterFormInfo::allMeterFormInfoForms)
        cmbForm->addItem(QString::number(form), int(form));
    lblBase = caption(box, "lblBase");
    cmbBase = narrowCombo(box, "cmbBase");
    // The base has no item data, so it is matched by its text, which must equal the meter's stored
    // letter.
    cmbBase->addItems({QStringLiteral("Z"), QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("R"),
                       QStringLiteral("K"), QStringLiteral("B"), QStringLiteral("A")});
    pair(0, 0, lblSerialNo, txtSerialNo);
    pair(0, 1, lblForm, cmbForm);
    pair(0, 2, lblBase, cmbBase);

    lblUtilitySN = caption(box, "lblUtilitySN");
    txtUtilSN = textField(box, "txtUtilSN");
    lblKh = caption(box, "lblKh");
    // Three decimals are kept, so 1.8 is the starting value of a box with steps as fine as 0.001.
    // A value above 99.99 is cut to that limit by the box, which the mapping allows for.
    spnKh = spin(box, "spnKh", 3, 99.99, 1.8);
    ThemeRole::setRole(spnKh, QStringLiteral("required"));
    lblKt = caption(box, "lblKt");
    spnKt = spin(box, "spnKt", 3, 99.99, 1.8);
    pair(1, 0, lblUtilitySN, txtUtilSN);
    pair(1, 1, lblKh, spnKh);
    pair(1, 2, lblKt, spnKt);

    lblCommSn = caption(box, "lblCommSn");
    txtCommSN = textField(box, "txtCommSN");
    lblTA = caption(box, "lblTA");
    spnTA = spin(box, "spnTA", 2, 480, 2.5);
    ThemeRole::setRole(spnTA, QStringLiteral("required"));
    lblClass = caption(box, "lblClass");
    cmbClass = narrowCombo(box, "cmbClass");
    // The reverse iterators put the last class name of the table first in the box. The mapping
    // looks for the class number as text and converts the chosen text back with toInt(), so the
    // names have to be plain numbers to match.
    for (auto name = MeterClassInfo::allMeterClassNames.crbegin(); name != MeterClassInfo::allMeterClassNames.crend();
         ++name)
        cmbClass->addItem(*name);
    pair(2, 0, lblCommSn, txtCommSN);
    pair(2, 1, lblTA, spnTA);
    pair(2, 2, lblClass, cmbClass);

    lblMfg = caption(box, "lblMfg");
    txtMfg = FormParts::named<QComboBox>(box, QStringLiteral("txtMfg"));
    // The operator may type a manufacturer that is not in the list; NoInsert keeps such a text
    // from being added as an item.
    txtMfg->setEditable(true);
    txtMfg->setInsertPolicy(QComboBox::NoInsert);
    txtMfg->setMinimumHeight(36);
    lblMult = FormParts::named<QLabel>(box, QStringLiteral("lblMult"));
    lblMult->setText(QStringLiteral("MULT:"));
    lblMult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMult->setMinimumSize(72, 28);
    spnMtrMult = spin(box, "spnMtrMult", 2, 9999.99, 1.0);
    spnMtrMult->setSingleStep(0.01);
    // Fixes both the least and the greatest width at 100, where spin() sets only the greatest.
    spnMtrMult->setFixedWidth(100);
    lblVoltage = caption(box, "lblVoltage");
    cmbVoltage = narrowCombo(box, "cmbVoltage");
    // The text is for display and the double is what the mapping compares. The 'g' format drops
    // trailing zeros, so 600.0 appears as 600. The first item is also the one that
    // selectVoltageOrFirst() falls back to, so the order matters.
    for (const double volts : {600.0, 480.0, 277.0, 240.0, 120.0, 69.0})
        cmbVoltage->addItem(QString::number(volts, 'g', 6), volts);
    pair(3, 0, lblMfg, txtMfg);
    pair(3, 1, lblMult, spnMtrMult);
    pair(3, 2, lblVoltage, cmbVoltage);

    lblModel = caption(box, "lblModel");
    txtModel = textField(box, "txtModel");
    lblAccuracyClass = caption(box, "lblAccuracyClass");
    cmbAccClass = narrowCombo(box, "cmbAccClass");
    // Each text needs exactly one decimal, because the mapping formats the accuracy class that way
    // before searching: "2" would not be found for "2.0".
    cmbAccClass->addItems({QStringLiteral("2.0"), QStringLiteral("1.0"), QStringLiteral("0.5"), QStringLiteral("0.2"),
                           QStringLiteral("0.1")});
    pair(4, 0, lblModel, txtModel);
    pair(4, 1, lblAccuracyClass, cmbAccClass);

    lblCatalogNo = caption(box, "lblCatalogNo");
    txtCatNo = textField(box, "txtCatNo");
    lblFuncCode = caption(box, "lblFuncCode");
    txtFuncCode = textField(box, "txtFuncCode");
    pair(5, 0, lblCatalogNo, txtCatNo);
    // Placed without pair(), because the code field spans three columns, 3 to 5, beneath the
    // second and third pairs.
    grid->addWidget(lblFuncCode, 5, 2);
    grid->addWidget(txtFuncCode, 5, 3, 1, 3);
    // Only column 1, with the text fields and the manufacturer box, has a stretch factor, so it
    // takes most of the extra width while the narrow boxes stay within 100 pixels.
    grid->setColumnStretch(1, 1);

    grpCapabilities = FormParts::named<QGroupBox>(box, QStringLiteral("grpCapabilities"));
    grpCapabilities->setMaximumHeight(50);
    auto* capabilities = new QHBoxLayout(grpCapabilities);
    capabilities->setContentsMargins(10, 0, 10, 0);
    chkBidir = FormParts::named<QCheckBox>(grpCapabilities, QStringLiteral("chkBidir"));
    chkKYZ = FormParts::named<QCheckBox>(grpCapabilities, QStringLiteral("chkKYZ"));
    chkDemand = FormParts::named<QCheckBox>(grpCapabilities, QStringLiteral("chkDemand"));
    chkVectArithmatic = FormParts::named<QCheckBox>(grpCapabilities, QStringLiteral("chkVectArithmatic"));
    for (QCheckBox* check : {chkBidir, chkKYZ, chkDemand, chkVectArithmatic})
        capabilities->addWidget(check);
    inside->addWidget(grpCapabilities);
    // The stretch takes up spare height, which keeps the fields together at the top of the group.
    inside->addStretch(1);

    // Comes last because every widget in the list must exist by now. The order goes down the left
    // column first, from serial to catalog number, then through the narrow boxes row by row, and
    // ends with the function code and the check boxes; a new field has to be added here to get its
    // place in it.
    TabChain::link({txtSerialNo, txtUtilSN, txtCommSN, txtMfg, txtModel, txtCatNo, cmbForm, cmbBase, spnKh, spnKt,
                    spnTA, cmbClass, spnMtrMult, cmbVoltage, cmbAccClass, txtFuncCode, chkBidir, chkKYZ, chkDemand,
                    chkVectArithmatic});
}
