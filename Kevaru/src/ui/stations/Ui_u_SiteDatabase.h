#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Form of the station database, 1000 x 500: the search row with the USB
// import, the table's place, the entries line and the key instructions.
class Ui_u_SiteDatabase
{
public:
    QGroupBox* grpTop;
    QLabel* lblSearchStation;
    QLineEdit* txtSearch;
    QPushButton* btnImportFromUsb;
    QWidget* tableWidget;
    QLabel* lblEntries;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;

    void setupUi(QWidget* page);
};
