/*
 * Hands out one field set per channel number, built at the first request from the boxes and label
 * at that index and then reused. An unusable number logs a warning and gets a shared set of hidden
 * widgets.
 */
#include "WfgSetup3PhaseUI.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>

namespace {
template <typename Widget>
Widget* hiddenStandIn(QWidget* parent)
{
    auto* widget = new Widget(parent);
    widget->hide();
    return widget;
}
}

// The three vectors are kept by reference, so they must outlive this object.
WfgSetup3PhaseUI::WfgSetup3PhaseUI(const QVector<QDoubleSpinBox*>& spnRms, const QVector<QDoubleSpinBox*>& spnPh,
                                   const QVector<QLabel*>& lblChan, QWidget* parent)
    : spnRms(spnRms), spnPh(spnPh), lblChan(lblChan), _parent(parent),
      _dummy(hiddenStandIn<QDoubleSpinBox>(parent), hiddenStandIn<QDoubleSpinBox>(parent), hiddenStandIn<QLabel>(parent), parent)
{
}

WfgSetup3PFieldSet& WfgSetup3PhaseUI::operator[](int channel)
{
    // The shortest vector sets the limit, which keeps the at() calls below in range.
    if (channel < 0 || channel >= spnRms.size() || channel >= spnPh.size() || channel >= lblChan.size()) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported channel: %1").arg(channel);
        return _dummy;
    }
    auto found = channels.find(channel);
    if (found == channels.end())
        found = channels.emplace(channel, WfgSetup3PFieldSet(spnRms.at(channel), spnPh.at(channel),
                                                            lblChan.at(channel), _parent))
                    .first;
    return found->second;
}
