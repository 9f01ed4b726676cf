/*
 * Turns a field kind into a wrapper around one of the three widgets it was given, building each
 * wrapper at its first request and keeping it for later ones. A kind it has no widget for logs a
 * warning and gets one shared wrapper over a hidden label.
 */
#include "WfgSetup3PFieldSet.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>

namespace {
QLabel* hiddenChannelLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->hide();
    return label;
}
}

WfgSetup3PFieldSet::WfgSetup3PFieldSet(QDoubleSpinBox* spnRms, QDoubleSpinBox* spnPhase, QLabel* lblLabel,
                                       QWidget* parent)
    : _spnRms(spnRms), _spnPhase(spnPhase), _lblLabel(lblLabel),
      _dummy(hiddenChannelLabel(parent), WfgFieldAPI::LABEL)
{
}

WfgFieldAPI& WfgSetup3PFieldSet::operator[](WfgFieldAPI::FieldType fieldType)
{
    QWidget* widget = nullptr;
    switch (fieldType) {
    case WfgFieldAPI::RMS: widget = _spnRms; break;
    case WfgFieldAPI::PHASE: widget = _spnPhase; break;
    case WfgFieldAPI::LABEL: widget = _lblLabel; break;
    default:
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported field type: %1").arg(int(fieldType));
        return _dummy;
    }
    // Map entries don't move, so a reference handed out earlier stays valid when another kind is
    // added.
    auto found = fields.find(fieldType);
    if (found == fields.end())
        found = fields.emplace(fieldType, WfgFieldAPI(widget, fieldType)).first;
    return found->second;
}
