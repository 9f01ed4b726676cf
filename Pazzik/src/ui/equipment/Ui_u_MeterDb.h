#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the meter database page: the search line, the place of the meter
// table, the entries line and the note with the keys to use.
class Ui_u_MeterDb
{
public:
    QGroupBox* grpTop;
    QLabel* lblSearchStation;
    QLineEdit* txtSearch;
    QWidget* tableWidget;
    QLabel* lblEntries;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;

    void setupUi(QWidget* page);
};
