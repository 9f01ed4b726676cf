#include "u_EvseTestResultPopup.h"

#include "Ui_u_EvseTestResultPopup.h"

#include <QDoubleSpinBox>
#include <QPushButton>

u_EvseTestResultPopup::u_EvseTestResultPopup(double unitPrice, qint32 numOfDigitsKWh, QWidget* parent)
    : FormOwner(parent)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->dblUnitPrice);
    ui->dblUnitPrice->setValue(unitPrice > 0 ? unitPrice : 0);
    ui->dblKWhDel->setDecimals(numOfDigitsKWh);
    connect(ui->btnOK, &QPushButton::clicked, this, &u_EvseTestResultPopup::on_btnOK_clicked);
}

void u_EvseTestResultPopup::on_btnOK_clicked()
{
    emit popupTestResultReply(ui->dblUnitPrice->value(), ui->dblKWhDel->value(), ui->dblTotalSale->value());
    accept();
}

void u_EvseTestResultPopup::processKeyEvent(qint32 key)
{
    const bool confirmKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp;
    if (confirmKey && ui->btnOK->hasFocus())
        ui->btnOK->click();
}
