/*
 * Lets the operator enter a port's name and type and hands the port back only once it passes the
 * checks. The constructor loads the given port into the form; saving builds a port from the
 * fields, validates it, then either shows the error and stays open or keeps it in mPort and
 * accepts. The keypad keys run the same slots as the buttons.
 */
#include "u_EvsePortPopup.h"

#include "Linux/ui/popups/u_MessageBox.h"
#include "Ui_u_EvsePortPopup.h"
#include "ui/u_Page.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

u_EvsePortPopup::u_EvsePortPopup(const EvsePort& port, const QStringList& disallowedPortNames, QWidget* parent)
    : FormOwner(parent), mPort(port), mDisallowedPortNames(disallowedPortNames)
{
    ui->setupUi(this);
    installKeypadFilter();
    ui->cmbPortType->clear();
    for (const PortType::PORT_TYPE type : PortType::allPortTypes())
        ui->cmbPortType->addItem(PortType::toQString(type), qint32(type));
    ui->txtPortName->setText(port.portName);
    // findData gives -1 for a type that is not in the list; the first entry is then selected
    // instead.
    const int index = ui->cmbPortType->findData(qint32(port.portType));
    ui->cmbPortType->setCurrentIndex(index < 0 ? 0 : index);
    setFirstFocus(ui->txtPortName);
    connect(ui->btnSave, &QPushButton::clicked, this, &u_EvsePortPopup::on_btnSave_clicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &u_EvsePortPopup::on_btnCancel_clicked);
}

ErrorCodeString u_EvsePortPopup::validatePort(const EvsePort& port) const
{
    if (port.portName.isEmpty())
        return ErrorCodeString(2, QStringLiteral("Port ID cannot be blank!"));
    // Case counts, so "A" and "a" may coexist. A caller editing a port must leave that port's own
    // name out of the list, or saving it unchanged is refused.
    if (mDisallowedPortNames.contains(port.portName, Qt::CaseSensitive))
        return ErrorCodeString(2, QStringLiteral("Port Name should be unique within the charger!"));
    return port.isValid(false);
}

void u_EvsePortPopup::on_btnSave_clicked()
{
    // Only name and type are filled in. mPort is replaced after validation, so getPort still gives
    // the original port after a cancel.
    EvsePort entered;
    entered.portName = ui->txtPortName->text().trimmed();
    entered.portType = PortType::PORT_TYPE(ui->cmbPortType->currentData().toInt());
    const ErrorCodeString result = validatePort(entered);
    if (result.errorCode != 0) {
        u_MessageBox box(u_Page::errorText(result), u_MessageBox::ERROR, this);
        box.exec();
        return;
    }
    mPort = entered;
    accept();
}

void u_EvsePortPopup::on_btnCancel_clicked()
{
    reject();
}

void u_EvsePortPopup::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_F4)
        on_btnSave_clicked();
    else if (key == Qt::Key_F5 || key == Qt::Key_PageUp)
        on_btnCancel_clicked();
}
