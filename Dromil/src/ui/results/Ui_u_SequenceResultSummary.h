#pragma once

class QGroupBox;
class QLabel;
class QWidget;

// Form of the sequence result summary: a titled box around the place of the
// results table.
class Ui_u_SequenceResultSummary
{
public:
    QGroupBox* gbxTestResults;
    QLabel* lblTestResults;
    QWidget* tblResults;

    void setupUi(QWidget* page);
};
