#include "KevaruPhasors.h"

#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportPhasor.h"

#include <QPainter>

bool KevaruPhasors::hasChannel(int channel) const
{
    return m_context.siteService.chan(channel).rms() != 0;
}

void KevaruPhasors::drawSecondaryPhasor(const MetrologyResult& result, int xOffset)
{
    ReportDocument& doc = m_context.document;
    ReportPhasor phasor(doc.painter(), xOffset, doc.y);
    if (hasChannel(1) && hasChannel(2))
        phasor.drawRotation(m_context.fonts.table, result.phaseVb <= result.phaseVc);
    phasor.drawFrame();
    const double magnitude[6] = {result.rmsVa, result.rmsVb, result.rmsVc, result.rmsIa, result.rmsIb, result.rmsIc};
    const double angle[6] = {0, result.phaseVb, result.phaseVc, result.phaseIa, result.phaseIb, result.phaseIc};
    for (int p = 0; p < 3; ++p) {
        if (hasChannel(p) && magnitude[p] != 0)
            phasor.drawVector(angle[p], ReportPhasor::voltageLength, m_context.phColors.at(p), false);
        if (hasChannel(p + 3) && magnitude[p + 3] != 0)
            phasor.drawVector(angle[p + 3], ReportPhasor::currentLength, m_context.phColors.at(p), true);
    }
    doc.resetPenAndBrush();
}

void KevaruPhasors::drawPrimaryPhasor(const QVector<SiteScanChanResult>& channelSlots, int xOffset)
{
    ReportDocument& doc = m_context.document;
    ReportPhasor phasor(doc.painter(), xOffset + doc.width() / 2, doc.y);
    const bool complete = channelSlots.size() == 9;
    if (complete)
        phasor.drawRotation(m_context.fonts.table, channelSlots.at(2).phase >= channelSlots.at(1).phase);
    phasor.drawFrame();
    // Without all nine channelSlots there is nothing to place the vectors by.
    for (int p = 0; complete && p < 3; ++p) {
        if (hasChannel(p) && channelSlots.at(p).rms != 0)
            phasor.drawVector(channelSlots.at(p).phase, ReportPhasor::voltageLength, m_context.phColors.at(p), false);
        if (hasChannel(p + 3) && channelSlots.at(p + 6).rms != 0)
            phasor.drawVector(channelSlots.at(p + 6).phase, ReportPhasor::currentLength, m_context.phColors.at(p), true);
    }
    doc.resetPenAndBrush();
}
