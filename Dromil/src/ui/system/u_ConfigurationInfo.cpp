/*
 * Fills the read-only configuration page from two kinds of update. configUpdated writes nearly all
 * of it from the two configuration records, with showAccessory handling the connected accessory
 * board and showNetworkAddresses asking the operating system for the MAC addresses.
 * systemStatusUpdated writes the cable type alone, since that value arrives with the live status.
 * Data of a board that is absent or has not described itself appears as "-NA-".
 */
#include "u_ConfigurationInfo.h"

#include "ui/u_MainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QTabWidget>

u_ConfigurationInfo::u_ConfigurationInfo(u_MainWindow* window)
    : ConfigurationPage(window, QStringLiteral("u_ConfigurationInfo"))
{
}

// Compares the whole text, so "0.0.0A" becomes "-NA-" while "0.0.1A" passes through unchanged.
// Part and serial numbers go through it as well, where mainly the empty case matters.
QString u_ConfigurationInfo::cleanUpStrToDisplay(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("0.0.0A") ? QStringLiteral("-NA-") : text;
}

void u_ConfigurationInfo::configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig)
{
    ui->txtSwRev->setText(fixedConfig.softwareRev.toString());
    ui->txtLinuxRev->setText(fixedConfig.linuxRev);
    ui->txtFpgaRev->setText(fixedConfig.fpgaRev.toString());
    ui->txtDbSchemaRev->setText(fixedConfig.dbSchemaRev.toString());
    ui->txtGfciMaSw->setText(cleanUpStrToDisplay(fixedConfig.gfciDevInfo.mainAppVersion.toString()));
    ui->txtGfciBlSw->setText(cleanUpStrToDisplay(fixedConfig.gfciDevInfo.bootLoaderVersion.toString()));
    ui->txtMainBoardPn->setText(cleanUpStrToDisplay(config.mainBoardPN.toString()));
    ui->txtMainBoardSn->setText(cleanUpStrToDisplay(config.mainBoardSN.toString()));
    ui->txtGfciPn->setText(cleanUpStrToDisplay(fixedConfig.gfciDevInfo.partNumber.toString()));
    ui->txtGfciSn->setText(cleanUpStrToDisplay(fixedConfig.gfciDevInfo.serialNumber.toString()));
    showAccessory(fixedConfig);

    // The unit is read on each call, and both thermal limits use the same one, so they cannot show
    // different scales.
    const bool fahrenheit = getPrevUserPrefs().useFahrenheit;
    ui->txtThermalCutoff->setText(tempToStringFmt(fixedConfig.thermalCutoff, fahrenheit, 2));
    ui->txtThermalRestore->setText(tempToStringFmt(fixedConfig.thermalRestore, fahrenheit, 2));

    // These fields depend on the MITM board alone, not on the choice made in showAccessory. With a
    // Dornel7 and a MITM board both reported, they show the MITM product while the accessory rows
    // describe the Dornel7X.
    const bool mitm = fixedConfig.hasMitmBoardConnected();
    const MitmProductInfo& product = fixedConfig.mitmProductInfo;
    const QString na = QStringLiteral("-NA-");
    ui->txtMitmOrvanePn->setText(mitm ? product.getOrvanePartNumber() : na);
    ui->txtMitmOrvaneSn->setText(mitm ? product.getOrvaneSerialNumber() : na);
    ui->txtCableMfr->setText(mitm ? product.getCableManufacturer() : na);
    ui->txtCableMfgPn->setText(mitm ? product.getCableMfgPartNum() : na);

    showNetworkAddresses();
    ui->txtModel->setText(config.model);
}

// Shows one accessory board in a shared set of rows, or hides the rows when there is none.
void u_ConfigurationInfo::showAccessory(const DromilFixedConfig& fixedConfig)
{
    // Points into fixedConfig and is valid just for this call; null stands for no accessory.
    const SerialMcDeviceInfo* info = nullptr;
    QString name;
    // The order sets the priority when several boards are reported: Dornel7, then Dornel5, then
    // MITM.
    if (fixedConfig.hasDornel7BoardConnected()) {
        info = &fixedConfig.dornel7DevInfo;
        name = QStringLiteral("Dornel7X");
    } else if (fixedConfig.hasDornel5BoardConnected()) {
        info = &fixedConfig.dornel5DevInfo;
        name = QStringLiteral("Dornel5");
    } else if (fixedConfig.hasMitmBoardConnected()) {
        info = &fixedConfig.mitmDevInfo;
        name = QStringLiteral("MITM");
    }
    // The casts give the list one element type; labels and line edits mixed would not let the
    // compiler deduce it.
    for (QWidget* w : {static_cast<QWidget*>(ui->lblAccMaSw), static_cast<QWidget*>(ui->txtAccMaSw),
                       static_cast<QWidget*>(ui->lblAccBlSw), static_cast<QWidget*>(ui->txtAccBlSw),
                       static_cast<QWidget*>(ui->lblAccPnSn), static_cast<QWidget*>(ui->txtAccPn),
                       static_cast<QWidget*>(ui->txtAccSn)})
        w->setVisible(info != nullptr);
    // The two version fields keep their old text while hidden. They are rewritten in the same call
    // that shows them again, so it does not reappear.
    if (!info) {
        ui->txtAccPn->clear();
        ui->txtAccSn->clear();
        return;
    }
    ui->lblAccMaSw->setText(name + QStringLiteral(" MA SW:"));
    ui->lblAccBlSw->setText(name + QStringLiteral(" BL SW:"));
    ui->lblAccPnSn->setText(name);
    ui->txtAccMaSw->setText(cleanUpStrToDisplay(info->mainAppVersion.toString()));
    ui->txtAccBlSw->setText(cleanUpStrToDisplay(info->bootLoaderVersion.toString()));
    ui->txtAccPn->setText(cleanUpStrToDisplay(info->partNumber.toString()));
    ui->txtAccSn->setText(cleanUpStrToDisplay(info->serialNumber.toString()));
}

void u_ConfigurationInfo::showNetworkAddresses()
{
    // Interfaces are matched by their Linux names: eth0 fills the Ethernet field and eth1 the HPGP
    // field. If one is not listed, its field keeps the text it had.
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (nic.name() == QLatin1String("eth0"))
            ui->txtEthernetMac->setText(nic.hardwareAddress());
        else if (nic.name() == QLatin1String("eth1"))
            ui->txtHpgpMac->setText(nic.hardwareAddress());
    }
}

void u_ConfigurationInfo::systemStatusUpdated(const DromilStatus& status)
{
    // The status does not say whether the board is present, so this asks the last fixed
    // configuration. The cable type can therefore lag behind a board change until the next status
    // update.
    ui->txtCableType->setText(getPrevFixedConfig().hasMitmBoardConnected() ? status.mitmStatus.getCableTypeString()
                                                                           : QStringLiteral("-NA-"));
}

// Goes back to the page this one was opened from, not to a fixed menu.
void u_ConfigurationInfo::leave()
{
    gotoPage(getPrevPage(), false);
}
