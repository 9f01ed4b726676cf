#pragma once

#include "WfgFieldAPI.h"

#include <map>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QWidget;

// The single-phase page's fields by kind: VOLTAGE, CURRENT, PF, the three
// current enables, and PHASE for the current's angle. RMS stands for the
// voltage, as it is the page's one RMS a host would set; any other kind is a
// hidden stand-in.
class WfgSetupSPhaseUI
{
public:
    WfgSetupSPhaseUI(QDoubleSpinBox* spnVoltage, QDoubleSpinBox* spnCurrent, QDoubleSpinBox* spnPhase,
                     QDoubleSpinBox* spnPF, QCheckBox* chkIAENA, QCheckBox* chkIBENA, QCheckBox* chkICENA,
                     QWidget* parent);

    WfgFieldAPI& operator[](WfgFieldAPI::FieldType fieldType);

private:
    QWidget* widgetOf(WfgFieldAPI::FieldType fieldType) const;

    std::map<WfgFieldAPI::FieldType, WfgFieldAPI> fields;
    QDoubleSpinBox* _spnVoltage;
    QDoubleSpinBox* _spnCurrent;
    QDoubleSpinBox* _spnPhase;
    QDoubleSpinBox* _spnPF;
    QCheckBox* _chkIAENA;
    QCheckBox* _chkIBENA;
    QCheckBox* _chkICENA;
    WfgFieldAPI _dummy;
};
