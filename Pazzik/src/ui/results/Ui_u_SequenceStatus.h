#pragma once

class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

// Form of the sequence status and summary pages: a header band over a group
// holding the place of the results table, which the page puts there.
class Ui_u_SequenceStatus
{
public:
    QVBoxLayout* verticalLayout_2;
    QLabel* lblTestResults;
    QGroupBox* grpTblResults;
    QGridLayout* gridLayout;
    QWidget* tblResults;

    // The page's object name is its own class name.
    void setupUi(QWidget* page, const char* pageName);
};
