/*
 * Page for entering a new meter or changing a stored one. loadMeterInfo takes the meter into
 * origMeter and updateUI puts it into the fields; leaving and saving then compare the fields with
 * origMeter. F4 runs saveMeter, which checks the serial, lets EquipmentRevisions decide whether
 * there is anything to write, asks about major changes and stores the row. Success leads back to
 * u_MeterDb with the serial highlighted. A recordKey of 0 marks a new meter.
 */
#include "u_MeterInfoEditor.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/rules/EquipmentRevisions.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/staticStructs/MeterClassInfo.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Ui_u_MeterInfoEditor.h"
#include "MeterFieldLists.h"
#include "u_MeterDb.h"
#include "ui/u_MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLineEdit>

u_MeterInfoEditor::u_MeterInfoEditor(u_MainWindow* mWindow)
    : FormOwner(mWindow), mapping(ui)
{
    ui->setupUi(this);
    installKeypadFilter();
    pageState.btnTxt[F4] = tr("SAVE");
    pageState.btnEna[F4] = true;
    MeterFieldLists::attachCodeCompleter(ui->txtFuncCode, this, myDB());
    availableMfg = MeterFieldLists::fillManufacturers(ui->txtMfg, myDB());
    connect(ui->cmbForm, QOverload<int>::of(&QComboBox::activated), this, &u_MeterInfoEditor::on_cmbForm_activated);
    connect(ui->cmbClass, &QComboBox::textActivated, this,
            &u_MeterInfoEditor::on_cmbClass_activated);
    setKeys({{Qt::Key_PageUp,
              [this] {
                  bool leave = getMeterInfoFromUI() == origMeter;
                  if (!leave) {
                      setWindowButtons(false);
                      leave = showYesNoMsgBox(tr("All changes will be lost. Are you sure you want to exit?"), tr("YES"),
                                              tr("NO"), true)
                              == 1;
                      setWindowButtons(true);
                  }
                  if (leave)
                      gotoPage(QStringLiteral("u_MeterDb"), false);
              }},
             {Qt::Key_F4,
              [this] {
                  // The keys come back before the page is left: a hidden page keeps
                  // the keys it had as its own.
                  QString serial;
                  setWindowButtons(false);
                  const bool done = saveMeter(&serial);
                  setWindowButtons(true);
                  if (done)
                      returnToMeterDb(serial);
              }},
             {Qt::Key_F6,
              [this] {
                  if (ui->cmbForm->isEnabled())
                      ui->cmbForm->setFocus();
              }},
             {Qt::Key_F7, [this] { ui->cmbVoltage->setFocus(); }},
             {Qt::Key_F8, [this] {
                  ui->spnTA->setFocus();
                  ui->spnTA->selectAll();
              }}});
}

void u_MeterInfoEditor::loadMeterInfo(const Meter& meter)
{
    origMeter = meter;
    MeterFieldLists::refreshCodes(ui->txtFuncCode, myDB());
    // When another page is current the fields stay as they are, and processShowEvent fills them
    // from origMeter once this page is shown with refreshPage set.
    if (getCurrentPage() == objectName())
        updateUI(origMeter);
}

void u_MeterInfoEditor::processShowEvent()
{
    if (refreshPage)
        updateUI(origMeter);
    u_Page::processShowEvent();
}

void u_MeterInfoEditor::retranslateUI() {}

// A stored meter shows its own values: the library fills a new meter only
// (and a form chosen later), so that nothing is saved that the operator
// never saw change.
void u_MeterInfoEditor::updateUI(const Meter& meter)
{
    Meter shown = meter;
    if (meter.recordKey == 0) {
        const MeterLibrary entry = myDB().getMeterLibraryForm(QString::number(meter.meterForm));
        if (entry.recordKey != 0) {
            // The library entry replaces the whole meter, so what the caller already knew is put
            // back field by field; a field missing from this list shows the library's value. A new
            // meter given with form 9 and a serial keeps both and takes the unlisted fields from
            // the entry for "9".
            shown = Meter(entry);
            shown.meterSerial = meter.meterSerial;
            shown.meterForm = meter.meterForm;
            shown.meterManufacturer = meter.meterManufacturer;
            shown.meterModel = meter.meterModel;
            shown.meterCatalogNum = meter.meterCatalogNum;
            shown.meterUtilitySerial = meter.meterUtilitySerial;
            shown.meterComSerial = meter.meterComSerial;
        }
    }
    ui->txtSerialNo->setText(shown.meterSerial);
    mapping.show(shown);
    const bool stored = meter.recordKey != 0;
    setPageTitle(stored ? tr("EDIT METER INFO") : tr("NEW METER INFO"));
    // The serial can be typed for a new meter only. For a stored one the focus starts at the
    // manufacturer, as a disabled box cannot take it.
    ui->txtSerialNo->setEnabled(!stored);
    if (stored)
        ui->txtMfg->setFocus();
    else
        ui->txtSerialNo->setFocus();
}

Meter u_MeterInfoEditor::getMeterInfoFromUI() const
{
    // saveMeter tells a new meter from a stored one by the recordKey of this result, so the key of
    // origMeter has to come through the read.
    return mapping.read(origMeter);
}

// Runs when the operator picks a form, not when code sets the box, since activated is not emitted
// then; loading a stored meter therefore does not overwrite its values. The library entry for the
// form wins, and MeterFormInfo steps in when there is none.
void u_MeterInfoEditor::on_cmbForm_activated(int index)
{
    const auto form = quint8(ui->cmbForm->itemData(index).toUInt());
    const MeterLibrary entry = myDB().getMeterLibraryForm(QString::number(form));
    if (entry.recordKey != 0) {
        ui->spnKh->setValue(entry.meterKh);
        ui->spnKt->setValue(entry.meterKt);
        MeterFieldMapping::selectText(ui->cmbClass, QString::number(entry.meterClass));
        MeterFieldMapping::selectVoltageOrFirst(ui->cmbVoltage, entry.meterVoltage);
        // Selecting the class from code does not emit textActivated, so on_cmbClass_activated will
        // not run and spnTA has to be set here.
        ui->spnTA->setValue(MeterClassInfo::getMeterClass(double(entry.meterClass)).FL());
        ui->txtFuncCode->setText(entry.meterFunctionalityCode);
        ui->spnMtrMult->setValue(entry.multiplier);
        return;
    }
    const MeterFormInfo info(form);
    ui->spnKh->setValue(info.kh());
    ui->spnKt->setValue(info.kh());
    MeterFieldMapping::selectText(ui->cmbClass, QString::number(info.meterClass()));
    MeterFieldMapping::selectVoltageOrFirst(ui->cmbVoltage, info.voltage());
    ui->spnTA->setValue(MeterClassInfo::getMeterClass(double(info.meterClass())).FL());
    ui->spnMtrMult->setValue(1.0);
}

void u_MeterInfoEditor::on_cmbClass_activated(const QString& className)
{
    ui->spnTA->setValue(MeterClassInfo::getMeterClass(className).FL());
}

// False only when the question is not answered with YES. Otherwise countMajorChange works on the
// revision before saveMeter stores it, so this has to run ahead of the database call.
bool u_MeterInfoEditor::confirmMajorChange(Meter& revision)
{
    if (showYesNoMsgBox(tr("The changes made may result in existing test results with incompatible Meter "
                           "information. Proceed?"),
                        tr("YES"), tr("NO"), true)
        != 1)
        return false;
    // A prompt closed without a reply keeps the reason the meter had.
    QString reason = origMeter.revReason;
    showPromptBoxString(tr("Please enter a reason for the major changes made"), reason, QString());
    EquipmentRevisions::countMajorChange(revision, reason);
    return true;
}

bool u_MeterInfoEditor::saveMeter(QString* serial)
{
    Meter revision = getMeterInfoFromUI();
    *serial = revision.meterSerial;
    if (revision.meterSerial.isEmpty()) {
        showErrorMsg(tr("Please enter the meter serial number."), 0);
        return false;
    }
    // A stored meter's own serial is already in the database and would be refused as a duplicate,
    // so the lookup is for new meters alone.
    if (revision.recordKey == 0 && myDB().getMeter(revision.meterSerial).recordKey != 0) {
        showErrorMsg(tr("The meter serial number is already in use. Please enter a different one."), 0);
        return false;
    }
    const EquipmentRevisions rule({getPrevUserPrefs().userName, QDateTime::currentDateTime()});
    // False means there is nothing to store. That counts as done, so F4 on an unchanged meter goes
    // back to the meter database without a new row or a message.
    if (!rule.updateRecordBasedOnDbRecord(revision, origMeter))
        return true;
    if (origMeter.recordKey != 0 && origMeter.hasMajorChangeWith(revision) && !confirmMajorChange(revision))
        return false;
    const ErrorCodeString saved = myDB().saveMeter(revision);
    if (saved.errorCode != 0) {
        showErrorMsg(asPlainMessage(saved.errorString), 0);
        return false;
    }
    showSuccessMsg(asPlainMessage(tr("Successfully saved meter: ") + revision.meterSerial), 5000);
    return true;
}

void u_MeterInfoEditor::returnToMeterDb(const QString& serial)
{
    if (auto* meterDb = gotoPageOf<u_MeterDb>(true))
        meterDb->highlightMeter(serial);
}
