#pragma once

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// The widgets every sequence editor form has: the sequence's name, service
// and tolerance over the scrolled list of its test rows and the key that
// adds a row.
struct SequenceEditorFields
{
    QGroupBox* grpParameters = nullptr;
    QLabel* lblSequenceName = nullptr;
    QLineEdit* txtSequenceName = nullptr;
    QComboBox* cmbService = nullptr;
    QLabel* lblTolerance = nullptr;
    QDoubleSpinBox* spnTolerance = nullptr;
    QLabel* lblTestSequence = nullptr;
    QLabel* lblIndex = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* grpTestRowList = nullptr;
    QPushButton* btnAddBtn = nullptr;
};
