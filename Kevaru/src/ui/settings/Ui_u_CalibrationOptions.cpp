/*
 * Builds the calibration options page: a section for the calibration-due notice above a section
 * for the pulse parameters. setupUi creates the widgets from top to bottom and stores each in a
 * form field, through which the owner of the form reaches it later. The check box, day count and
 * unit note of the notice are not declared in Ui_u_CalibrationOptions but reach it through its
 * base, CalDueNotifyFields. Ranges and start values are set here; no signal is connected.
 */
#include "Ui_u_CalibrationOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "ui/KevaruFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

// Within each section the group box has to come first, because it is passed as the parent of the
// captions and fields that follow.
void Ui_u_CalibrationOptions::setupUi(QWidget* page)
{
    auto* column = KevaruFormParts::pageColumn(page, QStringLiteral("u_CalibrationOptions"));
    column->setSpacing(12);

    grpCalibrationOptions = FormSection::create(page, "grpCalibrationOptions");
    column->addWidget(grpCalibrationOptions);
    lblCalibrationOptions =
        FormSection::title(grpCalibrationOptions, "lblCalibrationOptions", QStringLiteral("CALIBRATION NOTIFICATION"));
    QGridLayout* notice = FormSection::titleOverGrid(grpCalibrationOptions, lblCalibrationOptions);
    lblCalDueNote = KevaruFormParts::caption(grpCalibrationOptions, "lblCalDueNote",
                                             QStringLiteral("CALIBRATION DUE NOTIFICATION:"));
    chkCalDueNotifyEna = FormParts::named<QCheckBox>(grpCalibrationOptions, QStringLiteral("chkCalDueNotifyEna"));
    spnCalDueNotifyDays = FormParts::named<QSpinBox>(grpCalibrationOptions, QStringLiteral("spnCalDueNotifyDays"));
    // The range has to be set before the value: a QSpinBox starts out with 0 to 99 and setValue
    // clamps, so a 100 set first would end up as 99.
    spnCalDueNotifyDays->setRange(0, 100);
    spnCalDueNotifyDays->setValue(100);
    spnCalDueNotifyDays->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnCalDueNotifyDays->setMinimumSize(100, 36);
    lblCalDueDaysNote = KevaruFormParts::caption(grpCalibrationOptions, "lblCalDueDaysNote",
                                                 QStringLiteral("(DAYS BEFORE CAL DUE \nTO SHOW NOTIFICATIONS)"),
                                                 Qt::AlignLeft | Qt::AlignVCenter);
    notice->addWidget(lblCalDueNote, 1, 0);
    notice->addWidget(chkCalDueNotifyEna, 1, 1);
    notice->addWidget(spnCalDueNotifyDays, 1, 2);
    notice->addWidget(lblCalDueDaysNote, 1, 3);
    // Column 4 holds no field. Its stretch takes up the spare width, which keeps the four widgets
    // together on the left.
    notice->setColumnStretch(4, 1);

    grpPilseOptions = FormSection::create(page, "grpPilseOptions");
    column->addWidget(grpPilseOptions);
    lblSetParam_2 = FormSection::title(grpPilseOptions, "lblSetParam_2", QStringLiteral("SET PULSE PARAMETERS"));
    QGridLayout* pulse = FormSection::titleOverGrid(grpPilseOptions, lblSetParam_2);
    pulse->setVerticalSpacing(12);
    lblRepresentations = KevaruFormParts::caption(grpPilseOptions, "lblRepresentations", QStringLiteral("Representation:"));
    cmbRepresentations = FormParts::named<QComboBox>(grpPilseOptions, QStringLiteral("cmbRepresentations"));
    cmbRepresentations->setMinimumHeight(38);
    lblPhases = KevaruFormParts::caption(grpPilseOptions, "lblPhases", QStringLiteral("Phase:"));
    cmbPhases = FormParts::named<QComboBox>(grpPilseOptions, QStringLiteral("cmbPhases"));
    cmbPhases->setMinimumHeight(38);
    // The order fixes the indexes, PHASE A being 0 and ALL being 3. No items are added to
    // cmbRepresentations in this method.
    cmbPhases->addItems({QStringLiteral("PHASE A"), QStringLiteral("PHASE B"), QStringLiteral("PHASE C"), QStringLiteral("ALL")});
    lblKh_2 = KevaruFormParts::caption(grpPilseOptions, "lblKh_2", QStringLiteral("Energy/Pulse:"));
    spnKhs = FormParts::named<QDoubleSpinBox>(grpPilseOptions, QStringLiteral("spnKhs"));
    // Has to come before the range and the value, since QDoubleSpinBox rounds both to its
    // decimals. With the default of two, the minimum of 0.00001 would become 0.00; with six it
    // shows as 0.000010 Wh.
    spnKhs->setDecimals(6);
    spnKhs->setRange(0.00001, 10);
    // One step up from the start value gives 1.00001. A step down from 1 would give 0, which is
    // clamped to 0.00001, so the energy per pulse cannot be set to zero.
    spnKhs->setSingleStep(1);
    spnKhs->setAccelerated(true);
    spnKhs->setSuffix(QStringLiteral(" Wh"));
    spnKhs->setAlignment(Qt::AlignCenter);
    spnKhs->setValue(0.00001);
    spnKhs->setMinimumHeight(38);
    // Despite its name this label belongs to chkSavePrefs and has nothing to do with the
    // calibration-due notice.
    lblCalDueNote_2 = KevaruFormParts::caption(grpPilseOptions, "lblCalDueNote_2", QStringLiteral("SAVE PULSE TO PREFERENCES:"));
    chkSavePrefs = FormParts::named<QCheckBox>(grpPilseOptions, QStringLiteral("chkSavePrefs"));
    pulse->addWidget(lblRepresentations, 1, 0);
    pulse->addWidget(cmbRepresentations, 1, 1);
    pulse->addWidget(lblPhases, 2, 0);
    pulse->addWidget(cmbPhases, 2, 1);
    pulse->addWidget(lblKh_2, 1, 2);
    pulse->addWidget(spnKhs, 1, 3);
    pulse->addWidget(lblCalDueNote_2, 2, 2);
    pulse->addWidget(chkSavePrefs, 2, 3);
    pulse->setColumnStretch(1, 1);
    pulse->setColumnStretch(3, 1);
    column->addStretch(1);
}
