/*
 * Shows hardware and software data of the system, its boards and its modules on tabs.
 * configUpdated fills the fields and calls helpers for the parts that depend on fitted hardware or
 * on the temperature unit. The secondary board tab comes and goes with the board, so sBoardWidget
 * keeps its widget and tabs are looked up by indexOf. userPrefUpdated repeats just the thermal
 * values and the captions, and processKeyEvent turns the tabs round in a circle.
 */
#include "u_Configuration.h"

#include "Ui_u_Configuration.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTabWidget>

namespace {
// An all-zero part or serial number is no number.
QString boardNumberText(const QString& text)
{
    // One letter or digit other than 0 is enough: 000-00 gives an empty text, 0010 comes back
    // unchanged with its zeros.
    return text.contains(QRegularExpression(QStringLiteral("[1-9A-Za-z]"))) ? text : QString();
}

// The comma is added even when the name is empty, so callers check first that the module exists.
QString moduleSoftwareText(const SerialMcDeviceInfo& info)
{
    return info.runningAppSwName + QStringLiteral(",") + info.runningAppVersion.toString();
}
}

u_Configuration::u_Configuration(u_MainWindow* mWindow) : u_Page(mWindow), ui(new Ui_u_Configuration)
{
    ui->setupUi(this);
    installKeypadFilter();
    // Kept from the start, because a removed tab has no index to reach it by. The name must match
    // the one given in Ui_u_Configuration::setupUi.
    sBoardWidget = ui->tabWidget->findChild<QWidget*>(QStringLiteral("tabSecondaryBoard"));
}

// Runs before the base class deletes the child widgets, so ui->tabWidget can still be asked; ui
// goes last, as the check reads it.
u_Configuration::~u_Configuration()
{
    // A tab taken out of the tab widget is no child of it.
    if (sBoardWidget && ui->tabWidget->indexOf(sBoardWidget) < 0)
        delete sBoardWidget;
    delete ui;
}

void u_Configuration::configUpdated(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig)
{
    ui->txtSysModel->setText(config.sysProduct);
    ui->txtModModel->setText(fixedConfig.deviceModel);
    ui->txtSysSN->setText(config.sysSerialNumber);
    ui->txtModSN->setText(fixedConfig.deviceSerial);
    ui->txtSysHWRev->setText(config.sysHardwareRev);
    ui->txtModHWRev->setText(config.moduleHardwareRev);
    ui->txtMBoardSWRev->setText(fixedConfig.mainBoardSoftwareRev.toString());
    ui->txtMBoardName->setText(fixedConfig.mainBoardFpgaName);
    ui->txtMBoardPN->setText(boardNumberText(config.mainBoardPN.toString()));
    ui->txtMBoardSN->setText(boardNumberText(config.mainBoardSN.toString()));
    ui->txtMBoardFpgaVer->setText(fixedConfig.mainBoardFpgaRev.toString());
    ui->txtMBoardLinuxVer->setText(fixedConfig.mainBoardLinuxRev);
    fillSecondaryBoard(fixedConfig);
    if (fixedConfig.hasLudran3Board) {
        ui->txtSBoardPN->setText(boardNumberText(config.ludran3BoardPN.toString()));
        ui->txtSBoardSN->setText(boardNumberText(config.ludran3BoardSN.toString()));
    }
    fillSockets(config, fixedConfig);
    ui->txtDbSchema->setText(fixedConfig.dbSchemaRev.toString());
    fillThermal(fixedConfig, getPrevUserPrefs().useFahrenheit);
    fillMacAddress();
}

void u_Configuration::fillSecondaryBoard(const PazzikFixedConfig& fixedConfig)
{
    // This is -1 when the tab is out, so repeated updates neither remove nor insert it twice.
    const int at = ui->tabWidget->indexOf(sBoardWidget);
    if (!fixedConfig.hasLudran3Board) {
        if (at >= 0)
            ui->tabWidget->removeTab(at);
        return;
    }
    // Index 2 is right after SYS/MOD INFO and MAIN BOARD. The title is given here because
    // retranslateUI skips the tab while it is out.
    if (at < 0)
        ui->tabWidget->insertTab(2, sBoardWidget, tr("SECONDARY BOARD"));
    ui->txtSBoardSWRev->setText(fixedConfig.ludran3BoardSoftwareRev.toString());
    ui->txtSBoardName->setText(fixedConfig.ludran3BoardFpgaName);
    ui->txtSBoardFpgaVer->setText(fixedConfig.ludran3BoardFpgaRev.toString());
    ui->txtSBoardLinuxVer->setText(fixedConfig.ludran3BoardLinuxRev);
}

void u_Configuration::fillSockets(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig)
{
    const int heldSockets = getPrevConfig().socketSerials.size();
    for (int i = 0; i < 3; ++i) {
        // value(i) gives an empty text past the end of the list. With one serial number, socket 1
        // is shown and sockets 2 and 3 are blanked and hidden.
        ui->txtSockSN[i]->setText(config.socketSerials.value(i));
        const bool shown = i < config.socketSerials.size();
        for (QWidget* w : {static_cast<QWidget*>(ui->lblSockLabel[i]), static_cast<QWidget*>(ui->txtSockSN[i]),
                           static_cast<QWidget*>(ui->txtSockSWRev[i]), static_cast<QWidget*>(ui->txtSockPCBPN[i]),
                           static_cast<QWidget*>(ui->txtSockPCBSN[i])})
            w->setVisible(shown);
        const SerialMcDeviceInfo module = fixedConfig.vrmMcDeviceInfos.value(i);
        // The software text needs a socket in the config held by the page and a device entry; a
        // default module would otherwise still yield a text with a comma.
        const bool known = i < heldSockets && i < fixedConfig.vrmMcDeviceInfos.size();
        ui->txtSockSWRev[i]->setText(known ? moduleSoftwareText(module) : QString());
        ui->txtSockPCBPN[i]->setText(boardNumberText(module.partNumber.toString()));
        ui->txtSockPCBSN[i]->setText(boardNumberText(module.serialNumber.toString()));
    }
    if (fixedConfig.hasXfrmBoard) {
        ui->txtXfrmSWRev->setText(moduleSoftwareText(fixedConfig.xfrmMcDeviceInfo));
        ui->txtXfrmPCBPN->setText(boardNumberText(fixedConfig.xfrmMcDeviceInfo.partNumber.toString()));
        ui->txtXfrmPCBSN->setText(boardNumberText(fixedConfig.xfrmMcDeviceInfo.serialNumber.toString()));
    }
    for (QWidget* w : {static_cast<QWidget*>(ui->lblXfrm), static_cast<QWidget*>(ui->txtXfrmSWRev),
                       static_cast<QWidget*>(ui->txtXfrmPCBPN), static_cast<QWidget*>(ui->txtXfrmPCBSN)})
        w->setVisible(fixedConfig.hasXfrmBoard);
}

// Takes the unit as an argument, since userPrefUpdated passes the new preference while
// configUpdated passes the held one.
void u_Configuration::fillThermal(const PazzikFixedConfig& fixedConfig, bool useFahrenheit)
{
    ui->txtThermalCutoff->setText(tempToStringFmt(fixedConfig.thermalCutoff, useFahrenheit, 2));
    ui->txtThermalRestore->setText(tempToStringFmt(fixedConfig.thermalRestore, useFahrenheit, 2));
}

void u_Configuration::fillMacAddress()
{
    // The first interface named eth0 is used and ends the search; if there is none, the field
    // isn't written.
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        if (nic.name() == QLatin1String("eth0")) {
            ui->txtEthMacAddr->setText(nic.hardwareAddress());
            return;
        }
    }
}

void u_Configuration::userPrefUpdated(const PazzikPreferences& prefs)
{
    // No configuration comes with a preference change, so the limits are taken from the held fixed
    // one.
    fillThermal(getPrevFixedConfig(), prefs.useFahrenheit);
    retranslateUI();
}

void u_Configuration::retranslateUI()
{
    setPageTitle(tr("CONFIGURATION INFO"));
    setButton(F1, tr("PREV"), true);
    setButton(F4, tr("NEXT"), true);
    const QList<QPair<QWidget*, QString>> tabs = {{ui->tabSysMod, tr("SYS/MOD INFO")},
                                                  {ui->tabMainBoard, tr("MAIN BOARD")},
                                                  {sBoardWidget, tr("SECONDARY BOARD")},
                                                  {ui->tabMcDevices, tr("MC DEVICES")},
                                                  {ui->tabOthers, tr("OTHERS")}};
    for (const auto& tab : tabs) {
        // Places shift with the secondary board: tabMcDevices is 3 with it and 2 without. A tab
        // that is out gives -1 and is skipped.
        const int at = ui->tabWidget->indexOf(tab.first);
        if (at >= 0)
            ui->tabWidget->setTabText(at, tab.second);
    }
    const QString colon = QStringLiteral(":");
    ui->lblSystem->setText(tr("SYSTEM"));
    ui->lblModule->setText(tr("MODULE"));
    ui->lblSysModel->setText(tr("MODEL") + colon);
    ui->lblSysSN->setText(tr("SERIAL #") + colon);
    ui->lblSysHWRev->setText(tr("HW REV") + colon);
    const auto boardLabels = [&](QLabel* sw, QLabel* name, QLabel* pn, QLabel* sn, QLabel* fpga, QLabel* os) {
        sw->setText(tr("SW REV") + colon);
        name->setText(tr("BOARD") + colon);
        pn->setText(tr("PART #") + colon);
        sn->setText(tr("SERIAL #") + colon);
        fpga->setText(tr("FPGA VERSION") + colon);
        os->setText(tr("LINUX VERSION") + colon);
    };
    boardLabels(ui->lblMBoardSWRev, ui->lblMBoardName, ui->lblMBoardPN, ui->lblMBoardSN, ui->lblMBoardFpgaVer,
                ui->lblMBoardLinuxVer);
    boardLabels(ui->lblSBoardSWRev, ui->lblSBoardName, ui->lblSBoardPN, ui->lblSBoardSN, ui->lblSBoardFpgaVer,
                ui->lblSBoardLinuxVer);
    ui->lblDbSchema->setText(tr("DB SCHEMA") + colon);
    ui->lblThermalCutoff->setText(tr("THERMAL CUTOFF") + colon);
    ui->lblThermalRestore->setText(tr("THERMAL RESTORE") + colon);
    ui->lblEthMacAddr->setText(tr("ETHERNET MAC ADDRESS") + colon);
}

bool u_Configuration::processKeyEvent(qint32 key)
{
    const int count = ui->tabWidget->count();
    switch (key) {
    case Qt::Key_F1:
        // Adding count before the modulo keeps the value from going negative: with 4 tabs, index 0
        // goes to (0 + 4 - 1) % 4 = 3, the last tab.
        ui->tabWidget->setCurrentIndex((ui->tabWidget->currentIndex() + count - 1) % count);
        return true;
    case Qt::Key_F4:
        ui->tabWidget->setCurrentIndex((ui->tabWidget->currentIndex() + 1) % count);
        return true;
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_SystemMenu"), false);
        return true;
    // False tells the caller the key wasn't used here.
    default:
        return false;
    }
}

void u_Configuration::processShowEvent()
{
    // Without refreshPage the tab last looked at stays open.
    if (refreshPage)
        ui->tabWidget->setCurrentIndex(0);
}
