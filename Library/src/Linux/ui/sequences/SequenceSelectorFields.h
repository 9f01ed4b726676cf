#pragma once

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QScrollArea;
class QWidget;

// The widgets every sequence selector form has: the sequence's name, its
// service and tolerance over the scrolled list of its test rows.
struct SequenceSelectorFields
{
    QLabel* lblTestSequence = nullptr;
    QLabel* lblSequenceName = nullptr;
    QComboBox* cmbSeqNameList = nullptr;
    QComboBox* cmbService = nullptr;
    QLabel* lblTolerance = nullptr;
    QDoubleSpinBox* spnTolerance = nullptr;
    QLabel* lblIndex = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* grpTestRowList = nullptr;
};
