/*
 * Holds the widget pointers of a tabbed form that setupUi creates and the page code then reads and
 * fills.
 */
#pragma once

class QLabel;
class QLineEdit;
class QTabWidget;
class QWidget;

// Form of the configuration page, 1000 x 500: versions, part and serial
// numbers, limits and the Ethernet address, one tab each.
class Ui_u_Configuration final
{
public:
    // Must run before any pointer below is used, since none of them has an initial value. The
    // widgets belong to the Qt parent tree of the page, so this class deletes nothing.
    void setupUi(QWidget* page);

    // The tabs are added in the order tabSwVer, tabSerNum, tabLimit, tabOthers, which gives them
    // the indexes 0 to 3.
    QTabWidget* tabWidget;
    QWidget* tabSwVer;
    QLineEdit* txtFirmwareVersion;
    QLineEdit* txtLinuxVersion;
    QLineEdit* txtMbFpgaSwVersion;
    QLineEdit* txtCtFpgaSwVersion;
    QLineEdit* txtDbSchemaVersion;
    QLineEdit* txtHwRevision;
    QLineEdit* txtSomSerialNum;
    QLineEdit* txtDeviceSerial;
    QWidget* tabSerNum;
    QLineEdit* txtMainBoardPN;
    QLineEdit* txtMainBoardSN;
    QLineEdit* txtCTBoardPN;
    QLineEdit* txtCTBoardSN;
    QLineEdit* txtGPSBoardPN;
    QLineEdit* txtGPSBoardSN;
    QLineEdit* txtPBBoardPN;
    QLineEdit* txtPBBoardSN;
    QLineEdit* txtI2CBoardPN;
    QLineEdit* txtI2CBoardSN;
    QWidget* tabLimit;
    QLineEdit* txtThermalCuttoff;
    QLineEdit* txtThermalRestore;
    QLineEdit* txtFeedbackPhaseCor;
    QLineEdit* txtMinSynCurrent;
    QLineEdit* txtMinSynFreq;
    QLineEdit* txtDefaultFreq;
    QLineEdit* txtFeedbackAmpCor;
    QLineEdit* txtMaxSynCurrent;
    QLineEdit* txtMaxSynFreq;
    QLabel* lblThermalCutoffNote;
    QLabel* lblThermalRestoreNote;
    QWidget* tabOthers;
    QLineEdit* txtMacAddress;
};
