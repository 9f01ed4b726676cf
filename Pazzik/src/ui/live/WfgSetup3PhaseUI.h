#pragma once

#include "WfgSetup3PFieldSet.h"

#include <QVector>

#include <map>

class QDoubleSpinBox;
class QLabel;
class QWidget;

// The six channels of the three-phase page by number (0 Va ... 5 Ic), for a
// host that fills the boxes itself. A channel outside 0 to 5 is a hidden
// stand-in.
class WfgSetup3PhaseUI
{
public:
    WfgSetup3PhaseUI(const QVector<QDoubleSpinBox*>& spnRms, const QVector<QDoubleSpinBox*>& spnPh,
                     const QVector<QLabel*>& lblChan, QWidget* parent);

    WfgSetup3PFieldSet& operator[](int channel);

private:
    std::map<int, WfgSetup3PFieldSet> channels;
    const QVector<QDoubleSpinBox*>& spnRms;
    const QVector<QDoubleSpinBox*>& spnPh;
    const QVector<QLabel*>& lblChan;
    QWidget* _parent;
    WfgSetup3PFieldSet _dummy;
};
