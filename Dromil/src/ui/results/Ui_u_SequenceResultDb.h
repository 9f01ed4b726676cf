#pragma once

class QGroupBox;
class QLabel;
class QWidget;

// Form of the sequence result database page: the header line, the place of
// the list, the entries line and the key note.
class Ui_u_SequenceResultDb
{
public:
    QGroupBox* grpTop;
    QLabel* lblHeader;
    QWidget* tableWidget;
    QLabel* lblEntries;
    QGroupBox* grpBottom;
    QLabel* lblNote;
    QLabel* lblInstruction;

    void setupUi(QWidget* page);
};
