#include "u_NetworksMsgBox.h"

#include "Ui_u_NetworksMsgBox.h"

#include <QCheckBox>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

u_NetworksMsgBox::u_NetworksMsgBox(const Network& primary, QWidget* parent)
    : FormOwner(parent), priNet(primary), secondaryNetAvailable(false)
{
    build();
    const int hidden = ui->grpSecondary->sizeHint().height();
    ui->grpSecondary->hide();
    resize(width(), height() - hidden);
    showNetwork(priNet, ui->chkPriDHCP, ui->chkPriStatic, ui->txtPriIP);
    retranslateUI();
}

u_NetworksMsgBox::u_NetworksMsgBox(const Network& primary, const Network& secondary, QWidget* parent)
    : FormOwner(parent), priNet(primary), secNet(secondary), secondaryNetAvailable(true)
{
    build();
    showNetwork(priNet, ui->chkPriDHCP, ui->chkPriStatic, ui->txtPriIP);
    showNetwork(secNet, ui->chkSecDHCP, ui->chkSecStatic, ui->txtSecIP);
    retranslateUI();
}

void u_NetworksMsgBox::build()
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->chkPriDHCP);
}

void u_NetworksMsgBox::retranslateUI()
{
    ui->lblTitle->setText(tr("NETWORK SETUP"));
    ui->lblPrimary->setText(tr("PRIMARY"));
    ui->lblSecondary->setText(tr("SECONDARY"));
    ui->chkPriStatic->setText(tr("STATIC"));
    ui->chkSecStatic->setText(tr("STATIC"));
    ui->btnEnter->setText(tr("APPLY"));
    ui->btnCancel->setText(tr("CLOSE"));
    for (QLineEdit* address : {ui->txtPriIP, ui->txtSecIP})
        address->setPlaceholderText(QStringLiteral("xxx.xxx.xxx.xxx"));
}

QString u_NetworksMsgBox::searchingText() const
{
    return tr("Searching") + QStringLiteral("...");
}

void u_NetworksMsgBox::pickDhcp(bool dhcp, QCheckBox* dhcpBox, QCheckBox* fixedBox, QLineEdit* address)
{
    dhcpBox->setChecked(dhcp);
    fixedBox->setChecked(!dhcp);
    address->setEnabled(!dhcp);
}

void u_NetworksMsgBox::showNetwork(const Network& net, QCheckBox* dhcp, QCheckBox* fixed, QLineEdit* address)
{
    pickDhcp(net.DHCP, dhcp, fixed, address);
    address->setText(net.toInt() == 0 ? searchingText() : net.toString());
}

void u_NetworksMsgBox::setNetworksInfo(const Network& primary, const Network& secondary)
{
    if (!applyElapsedTimer.isValid() || applyElapsedTimer.elapsed() < applyHoldMs)
        return;
    if (primary != priNet) {
        priNet = primary;
        showNetwork(priNet, ui->chkPriDHCP, ui->chkPriStatic, ui->txtPriIP);
    }
    if (secondaryNetAvailable && secondary != secNet) {
        secNet = secondary;
        showNetwork(secNet, ui->chkSecDHCP, ui->chkSecStatic, ui->txtSecIP);
    }
}

void u_NetworksMsgBox::setNetworkInfo(const Network& primary)
{
    setNetworksInfo(primary, Network());
}

QVector<Network> u_NetworksMsgBox::getNetworksFromUI() const
{
    QVector<Network> networks{Network(ui->txtPriIP->text(), ui->chkPriDHCP->isChecked())};
    if (secondaryNetAvailable)
        networks << Network(ui->txtSecIP->text(), ui->chkSecDHCP->isChecked());
    return networks;
}

void u_NetworksMsgBox::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp || key == Qt::Key_F5)
        on_btnCancel_pressed();
    else if (key == Qt::Key_F4)
        on_btnEnter_pressed();
}

void u_NetworksMsgBox::on_btnEnter_pressed()
{
    const QVector<Network> networks = getNetworksFromUI();
    const QList<QLineEdit*> addresses{ui->txtPriIP, ui->txtSecIP};
    for (int i = 0; i < networks.size(); ++i) {
        if (!networks[i].DHCP && networks[i].toInt() == 0) {
            qWarning() << Q_FUNC_INFO << "Not a usable static address:" << addresses[i]->text();
            setFocusAndHighlightText(addresses[i]);
            return;
        }
    }
    emit newNetworksReq(networks.value(0), networks.value(1));
    applyElapsedTimer.start();
    priNet = Network();
    secNet = Network();
    ui->txtPriIP->setText(searchingText());
    ui->txtSecIP->setText(searchingText());
}

void u_NetworksMsgBox::on_btnCancel_pressed()
{
    reject();
}

void u_NetworksMsgBox::on_chkPriDHCP_clicked()
{
    pickDhcp(true, ui->chkPriDHCP, ui->chkPriStatic, ui->txtPriIP);
}

void u_NetworksMsgBox::on_chkPriStatic_clicked()
{
    pickDhcp(false, ui->chkPriDHCP, ui->chkPriStatic, ui->txtPriIP);
}

void u_NetworksMsgBox::on_chkSecDHCP_clicked()
{
    pickDhcp(true, ui->chkSecDHCP, ui->chkSecStatic, ui->txtSecIP);
}

void u_NetworksMsgBox::on_chkSecStatic_clicked()
{
    pickDhcp(false, ui->chkSecDHCP, ui->chkSecStatic, ui->txtSecIP);
}
