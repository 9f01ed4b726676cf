/*
 * Collects the vehicle of a test and reports it through popupTestVehicleReply. The constructor and
 * a VIN chosen from the list both fill the fields through setVehicleInfoToUi and remember the
 * record in savedVehicle. On OK, vehicleFromUi lays the typed values over that record, and if the
 * result differs from the library entry the operator is asked about storing it. The reply goes out
 * and the popup closes whatever the answer.
 */
#include "u_TestVehiclePopup.h"

#include "Ui_u_TestVehiclePopup.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

u_TestVehiclePopup::u_TestVehiclePopup(const CompanyVehicleLibrary& vehicle, QWidget* parent)
    : FormOwner(parent), myDB(QStringLiteral("/home/root/Dromil/Dromil.db"))
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->cmbVIN);
    ui->cmbVIN->clear();
    // The blank entry at index 0 stands for no chosen VIN and is the fallback when the given VIN
    // is not in the library.
    ui->cmbVIN->addItem(QString());
    ui->cmbVIN->addItems(myDB.getAllCompanyVehicleLibraryVins());
    const int current = ui->cmbVIN->findText(vehicle.vehicleVin, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->cmbVIN->setCurrentIndex(current < 0 ? 0 : current);
    // Must follow setCurrentIndex, which replaces the edit text: a VIN missing from the list would
    // otherwise be shown as blank.
    setVehicleInfoToUi(vehicle);
    savedVehicle = vehicle;
    // textActivated fires on the operator's choice only, not on the index set above, so opening
    // the popup does not reload the vehicle from the library.
    connect(ui->cmbVIN, &QComboBox::textActivated, this,
            &u_TestVehiclePopup::on_cmbVIN_activated);
    connect(ui->btnOK, &QPushButton::clicked, this, &u_TestVehiclePopup::on_btnOK_clicked);
}

void u_TestVehiclePopup::setVehicleInfoToUi(const CompanyVehicleLibrary& vehicle)
{
    if (!vehicle.vehicleVin.isEmpty()) {
        ui->cmbVIN->setEditText(vehicle.vehicleVin);
        ui->spnYear->setValue(vehicle.vehicleYear);
    } else {
        ui->cmbVIN->setEditText(QString());
        ui->spnYear->setValue(QDate::currentDate().year());
    }
    ui->txtVehicleMake->setText(vehicle.vehicleMake);
    ui->txtVehicleModel->setText(vehicle.vehicleModel);
    ui->txtVehicleModelVariant->setText(vehicle.vehicleModelTrim);
}

CompanyVehicleLibrary u_TestVehiclePopup::vehicleFromUi() const
{
    // Starting from the remembered record keeps the fields that have no widget here, such as
    // recordKey.
    CompanyVehicleLibrary vehicle = savedVehicle;
    vehicle.vehicleVin = ui->cmbVIN->currentText().trimmed();
    vehicle.vehicleYear = ui->spnYear->value();
    vehicle.vehicleMake = ui->txtVehicleMake->text().trimmed();
    vehicle.vehicleModel = ui->txtVehicleModel->text().trimmed();
    vehicle.vehicleModelTrim = ui->txtVehicleModelVariant->text().trimmed();
    return vehicle;
}

void u_TestVehiclePopup::on_cmbVIN_activated(const QString& vin)
{
    savedVehicle = myDB.getCompanyVehicleLibrary(vin);
    setVehicleInfoToUi(savedVehicle);
}

bool u_TestVehiclePopup::offerToSave(CompanyVehicleLibrary& vehicle)
{
    u_YesNoMessageBox question(QStringLiteral("Do you want to save the vehicle info in the database?"),
                               QStringLiteral("YES"), QStringLiteral("NO"), this, true);
    if (question.exec() != QDialog::Accepted)
        return false;
    // Written to the caller's object, so the reply sent afterwards carries the new key.
    vehicle.recordKey = DatabaseHandle::generateUniqueKey();
    const ErrorCodeString saved = myDB.saveCompanyVehicleLibrary(vehicle);
    if (saved.errorCode != 0) {
        // A failure without a text shows its number instead: code 7 gives "Error: 7.".
        const QString text = saved.errorString.isEmpty() ? QStringLiteral("Error: %1.").arg(saved.errorCode)
                                                         : saved.errorString;
        u_MessageBox(text, u_MessageBox::ERROR, this).exec();
        return false;
    }
    u_MessageBox done(QStringLiteral("Successfully saved the vehicle info"), u_MessageBox::SUCCESS, this);
    done.setTimeout(5000);
    done.exec();
    return true;
}

void u_TestVehiclePopup::on_btnOK_clicked()
{
    CompanyVehicleLibrary vehicle = vehicleFromUi();
    // Without a VIN there is nothing to look up, so the question is skipped and the vehicle is
    // still returned.
    if (!vehicle.vehicleVin.isEmpty() && myDB.getCompanyVehicleLibrary(vehicle.vehicleVin) != vehicle)
        offerToSave(vehicle);
    emit popupTestVehicleReply(vehicle);
    accept();
}

void u_TestVehiclePopup::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F4:
    case Qt::Key_PageUp:
        ui->btnOK->click();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms only while OK has the focus, so pressing it in a field does not close the
        // popup.
        if (ui->btnOK->hasFocus())
            ui->btnOK->click();
        break;
    default:
        break;
    }
}
