/*
 * Holds the widget pointers of the configuration form, which setupUi creates and u_Configuration
 * fills. The pointers have no usable value before setupUi has run, and the class deletes none of
 * the widgets; they belong to their Qt parents.
 */
#pragma once

class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Form of the configuration page: five tabs of read-only rows (system and
// module, main board, secondary board, the serial-bus modules, others).
class Ui_u_Configuration
{
public:
    QTabWidget* tabWidget;
    // tabSecondaryBoard stays valid while its tab is out of tabWidget, so look up a tab's place
    // with indexOf.
    QWidget *tabSysMod, *tabMainBoard, *tabSecondaryBoard, *tabMcDevices, *tabOthers;
    QLabel *lblSystem, *lblModule, *lblSysModel, *lblSysSN, *lblSysHWRev;
    QLineEdit *txtSysModel, *txtModModel, *txtSysSN, *txtModSN, *txtSysHWRev, *txtModHWRev;
    QLabel *lblMBoardSWRev, *lblMBoardName, *lblMBoardPN, *lblMBoardSN, *lblMBoardFpgaVer, *lblMBoardLinuxVer;
    QLineEdit *txtMBoardSWRev, *txtMBoardName, *txtMBoardPN, *txtMBoardSN, *txtMBoardFpgaVer, *txtMBoardLinuxVer;
    QLabel *lblSBoardSWRev, *lblSBoardName, *lblSBoardPN, *lblSBoardSN, *lblSBoardFpgaVer, *lblSBoardLinuxVer;
    QLineEdit *txtSBoardSWRev, *txtSBoardName, *txtSBoardPN, *txtSBoardSN, *txtSBoardFpgaVer, *txtSBoardLinuxVer;
    // Index 0 belongs to socket 1 in all five arrays.
    QLabel* lblSockLabel[3];
    QLineEdit* txtSockSN[3];
    QLineEdit* txtSockSWRev[3];
    QLineEdit* txtSockPCBPN[3];
    QLineEdit* txtSockPCBSN[3];
    QLabel* lblXfrm;
    QLineEdit *txtXfrmSWRev, *txtXfrmPCBPN, *txtXfrmPCBSN;
    QLabel *lblDbSchema, *lblThermalCutoff, *lblThermalRestore, *lblEthMacAddr;
    QLineEdit *txtDbSchema, *txtThermalCutoff, *txtThermalRestore, *txtEthMacAddr;

    void setupUi(QWidget* page);
};
