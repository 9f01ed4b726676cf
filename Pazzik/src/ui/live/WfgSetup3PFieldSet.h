#pragma once

#include "WfgFieldAPI.h"

#include <map>

class QDoubleSpinBox;
class QLabel;
class QWidget;

// The three fields of one channel of the three-phase page: its RMS box, its
// phase box and its label. Any other field asked for is a hidden stand-in,
// so a host never holds a null field.
class WfgSetup3PFieldSet
{
public:
    WfgSetup3PFieldSet(QDoubleSpinBox* spnRms, QDoubleSpinBox* spnPhase, QLabel* lblLabel, QWidget* parent);

    WfgFieldAPI& operator[](WfgFieldAPI::FieldType fieldType);

private:
    std::map<WfgFieldAPI::FieldType, WfgFieldAPI> fields;
    QDoubleSpinBox* _spnRms;
    QDoubleSpinBox* _spnPhase;
    QLabel* _lblLabel;
    WfgFieldAPI _dummy;
};
