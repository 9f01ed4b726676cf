#pragma once

class QComboBox;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

// Form of the database viewer, 1000 x 500 at most: the table choice over
// the place of the record table.
class Ui_u_ViewDbDiag
{
public:
    QVBoxLayout* verticalLayout;
    QGroupBox* grpTop;
    QLabel* lblSearchTable;
    QComboBox* cmbDbTables;
    QWidget* wdgViewDb;

    void setupUi(QWidget* page);
};
