#pragma once

class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

// Form of the meter sequence results browser: the place of its table, the
// entries line and the note on the keys.
class Ui_u_MeterSeqResultDb
{
public:
    QVBoxLayout* verticalLayout;
    QWidget* tblTestResults;
    QLabel* lblEntries;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;

    void setupUi(QWidget* page);
};
