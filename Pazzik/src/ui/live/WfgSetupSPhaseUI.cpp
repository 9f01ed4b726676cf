/*
 * Gives access to the single-phase page's boxes by field kind. widgetOf() picks the widget, and
 * operator[] wraps it at the first request and returns the same wrapper from then on. A kind
 * without a widget logs a warning and yields a shared wrapper over a hidden label.
 */
#include "WfgSetupSPhaseUI.h"

#include <QCheckBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>

namespace {
QLabel* hiddenSPhaseLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->hide();
    return label;
}
}

WfgSetupSPhaseUI::WfgSetupSPhaseUI(QDoubleSpinBox* spnVoltage, QDoubleSpinBox* spnCurrent, QDoubleSpinBox* spnPhase,
                                   QDoubleSpinBox* spnPF, QCheckBox* chkIAENA, QCheckBox* chkIBENA,
                                   QCheckBox* chkICENA, QWidget* parent)
    : _spnVoltage(spnVoltage), _spnCurrent(spnCurrent), _spnPhase(spnPhase), _spnPF(spnPF), _chkIAENA(chkIAENA),
      _chkIBENA(chkIBENA), _chkICENA(chkICENA), _dummy(hiddenSPhaseLabel(parent), WfgFieldAPI::LABEL)
{
}

QWidget* WfgSetupSPhaseUI::widgetOf(WfgFieldAPI::FieldType fieldType) const
{
    switch (fieldType) {
    case WfgFieldAPI::RMS:
    case WfgFieldAPI::VOLTAGE: return _spnVoltage;
    case WfgFieldAPI::CURRENT: return _spnCurrent;
    case WfgFieldAPI::PHASE: return _spnPhase;
    case WfgFieldAPI::PF: return _spnPF;
    case WfgFieldAPI::IA_ENA: return _chkIAENA;
    case WfgFieldAPI::IB_ENA: return _chkIBENA;
    case WfgFieldAPI::IC_ENA: return _chkICENA;
    default: return nullptr;
    }
}

WfgFieldAPI& WfgSetupSPhaseUI::operator[](WfgFieldAPI::FieldType fieldType)
{
    // A null covers two cases alike: a kind the page lacks, such as LABEL, and a widget passed as
    // null to the constructor.
    QWidget* widget = widgetOf(fieldType);
    if (!widget) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported field type: %1").arg(int(fieldType));
        return _dummy;
    }
    // RMS reads the voltage box as a number box of its own kind.
    const WfgFieldAPI::FieldType kind = fieldType == WfgFieldAPI::RMS ? WfgFieldAPI::VOLTAGE : fieldType;
    // The key is the requested kind, so RMS and VOLTAGE get separate entries that both drive the
    // same voltage box.
    auto found = fields.find(fieldType);
    if (found == fields.end())
        found = fields.emplace(fieldType, WfgFieldAPI(widget, kind)).first;
    return found->second;
}
