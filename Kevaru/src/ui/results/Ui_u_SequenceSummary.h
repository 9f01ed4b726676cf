#pragma once

class QGroupBox;
class QLabel;
class QWidget;

// Form of the sequence summary, 1000 x 500: the category title over the
// place of the one results table.
class Ui_u_SequenceSummary
{
public:
    QGroupBox* gbxTestResults;
    QLabel* lblTestResults;
    QWidget* tblResults;

    void setupUi(QWidget* page);
};
