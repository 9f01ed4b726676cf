#pragma once

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Form of a station's test results, 1000 x 500: the station and the date
// filter over the table's place, the entries line and the key instructions.
class Ui_u_SiteTestResults
{
public:
    QGroupBox* groupBox_4;
    QLabel* label_3;
    QLineEdit* txtSelectedStationName;
    QLabel* label;
    QPushButton* btnPerformedToday;
    QLabel* label_4;
    QDateEdit* dateFrom;
    QLabel* label_2;
    QDateEdit* dateTo;
    QWidget* tblTestResults;
    QLabel* lblEntries;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;

    void setupUi(QWidget* page);
};
