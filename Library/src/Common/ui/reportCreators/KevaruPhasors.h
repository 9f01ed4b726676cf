#pragma once

#include "Common/structs/db/results/MetrologyResult.h"
#include "Common/structs/db/results/SiteScanChanResult.h"
#include "Common/ui/reportCreators/KevaruReportContext.h"

#include <QVector>

// The secondary phasor diagram of a metrology snapshot and the primary one of
// a site scan's nine channel channelSlots, with their top at the current y. A vector
// is drawn only where the station's service has the channel and the measured
// magnitude is not zero.
class KevaruPhasors
{
public:
    explicit KevaruPhasors(KevaruReportContext& context) : m_context(context) {}

    void drawSecondaryPhasor(const MetrologyResult& result, int xOffset);
    // Slots 0-2 voltages, 3-5 secondary currents, 6-8 primary currents.
    void drawPrimaryPhasor(const QVector<SiteScanChanResult>& channelSlots, int xOffset);

private:
    bool hasChannel(int channel) const;

    KevaruReportContext& m_context;
};
