#include "u_TestVehiclePopup.h"

#include "ui/forms/Ui_u_ReplyPopup.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLineEdit* vehicleField(QWidget* parent, const char* name, const QString& text)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QLatin1String(name));
    field->setMaxLength(64);
    field->setMinimumSize(240, 38);
    return field;
}
}

u_TestVehiclePopup::u_TestVehiclePopup(const CompanyVehicleLibrary& vehicle, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_ReplyPopup), vehicle(vehicle)
{
    setObjectName(QStringLiteral("u_TestVehiclePopup"));
    ui->setupUi(this, QStringLiteral("TEST VEHICLE"));
    txtMake = vehicleField(this, "txtMake", vehicle.vehicleMake);
    txtModel = vehicleField(this, "txtModel", vehicle.vehicleModel);
    txtVin = vehicleField(this, "txtVin", vehicle.vehicleVin);
    ui->fields->addRow(QStringLiteral("MAKE:"), txtMake);
    ui->fields->addRow(QStringLiteral("MODEL:"), txtModel);
    ui->fields->addRow(QStringLiteral("VIN:"), txtVin);
    installKeypadFilter();
    setFirstFocus(txtMake);
    connect(ui->btnOk, &QPushButton::clicked, this, &u_TestVehiclePopup::answer);
}

u_TestVehiclePopup::~u_TestVehiclePopup()
{
    delete ui;
}

CompanyVehicleLibrary u_TestVehiclePopup::vehicleFromUi() const
{
    CompanyVehicleLibrary chosen = vehicle;
    chosen.vehicleMake = txtMake->text().trimmed();
    chosen.vehicleModel = txtModel->text().trimmed();
    chosen.vehicleVin = txtVin->text().trimmed();
    return chosen;
}

void u_TestVehiclePopup::answer()
{
    emit vehicleReply(vehicleFromUi());
    accept();
}

void u_TestVehiclePopup::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_F5)
        answer();
}
