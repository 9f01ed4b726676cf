#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the charger database page: the search box, the place of the
// charger table, the entries line and the key notes.
class Ui_u_ChargerDb
{
public:
    QGroupBox* grpTop;
    QLabel* lblSearchCharger;
    QLineEdit* txtSearch;
    QWidget* tableWidget;
    QLabel* lblEntries;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;

    void setupUi(QWidget* page);
};
