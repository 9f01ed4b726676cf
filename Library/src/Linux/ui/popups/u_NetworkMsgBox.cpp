/*
 * Lets the operator edit the network settings and shows those reported through setNetworkInfo.
 * showNetwork copies a report into myNet and the widgets, and getNetworkFromUI reads the widgets
 * back on apply. The timer restarted there holds reports back for a while.
 */
#include "u_NetworkMsgBox.h"

#include "Linux/ui/popups/Ui_u_NetworkMsgBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QLineEdit>
#include <QPushButton>

u_NetworkMsgBox::u_NetworkMsgBox(const Network& net, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_NetworkMsgBox)
{
    ui->setupUi(this);
    applyElapsedTimer.start();
    installKeypadFilter();
    setFirstFocus(ui->chkDHCP);
    showNetwork(net);
}

u_NetworkMsgBox::~u_NetworkMsgBox()
{
    delete ui;
}

void u_NetworkMsgBox::setNetworkInfo(const Network& net)
{
    // A report after 999 ms is dropped, one after 1000 ms is compared. Dropping a report equal to
    // myNet keeps repeated reports from overwriting an address being typed.
    if (applyElapsedTimer.elapsed() < applyHoldMs || net == myNet)
        return;
    showNetwork(net);
}

void u_NetworkMsgBox::showNetwork(const Network& net)
{
    myNet = net;
    if (myNet.DHCP)
        on_chkDHCP_clicked();
    else
        on_chkStatic_clicked();
    ui->txtIP->setText(myNet.toInt() == 0 ? QStringLiteral("Searching...") : myNet.toString());
}

Network u_NetworkMsgBox::getNetworkFromUI() const
{
    return Network(ui->txtIP->text(), ui->chkDHCP->isChecked());
}

void u_NetworkMsgBox::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp || key == Qt::Key_F5)
        on_btnCancel_pressed();
    else if (key == Qt::Key_F4)
        on_btnEnter_pressed();
}

void u_NetworkMsgBox::on_btnEnter_pressed()
{
    const Network net = getNetworkFromUI();
    // Only a static setting needs an address; with DHCP the field may hold just the "Searching..."
    // text.
    if (!net.DHCP && net.toInt() == 0) {
        qWarning() << Q_FUNC_INFO << "Not a usable static address:" << ui->txtIP->text();
        setFocusAndHighlightText(ui->txtIP);
        return;
    }
    emit newNetReq(net);
    applyElapsedTimer.start();
    // Clearing myNet lets the next report through after the hold even if it equals the settings
    // shown before, unless it equals a default Network.
    myNet = Network();
    ui->txtIP->setText(QStringLiteral("Searching..."));
}

void u_NetworkMsgBox::on_btnCancel_pressed()
{
    reject();
}

void u_NetworkMsgBox::on_chkDHCP_clicked()
{
    ui->chkDHCP->setChecked(true);
    ui->chkStatic->setChecked(false);
    ui->txtIP->setEnabled(false);
}

void u_NetworkMsgBox::on_chkStatic_clicked()
{
    ui->chkDHCP->setChecked(false);
    ui->chkStatic->setChecked(true);
    ui->txtIP->setEnabled(true);
}
