/*
 * Holds the pointers through which the configuration page writes its fields; setupUi must run
 * before they are used, since none has an initial value.
 */
#pragma once

class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Form of the configuration page: five tabs of read-only fields.
class Ui_u_ConfigurationInfo
{
public:
    void setupUi(QWidget* page);

    QTabWidget* tabWidget;
    QLineEdit* txtSwRev;
    QLineEdit* txtLinuxRev;
    QLineEdit* txtFpgaRev;
    QLineEdit* txtDbSchemaRev;
    QLineEdit* txtGfciMaSw;
    QLineEdit* txtGfciBlSw;
    // The Acc captions are members, unlike those of the other fields, because their text and
    // visibility change with the accessory board that is connected.
    QLabel* lblAccMaSw;
    QLineEdit* txtAccMaSw;
    QLabel* lblAccBlSw;
    QLineEdit* txtAccBlSw;
    QLineEdit* txtMainBoardPn;
    QLineEdit* txtMainBoardSn;
    QLineEdit* txtGfciPn;
    QLineEdit* txtGfciSn;
    QLabel* lblAccPnSn;
    QLineEdit* txtAccPn;
    QLineEdit* txtAccSn;
    QLineEdit* txtThermalCutoff;
    QLineEdit* txtThermalRestore;
    QLineEdit* txtMitmOrvanePn;
    QLineEdit* txtMitmOrvaneSn;
    QLineEdit* txtCableMfr;
    QLineEdit* txtCableMfgPn;
    QLineEdit* txtCableType;
    QLineEdit* txtEthernetMac;
    QLineEdit* txtHpgpMac;
    QLineEdit* txtModel;
};
