#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/ui/reportCreators/KevaruReportContext.h"

// The harmonics of the last error-free site scan: one bar chart per voltage
// and current channel of the station's service, orders 0 to 50 as a
// percentage of the fundamental, on a linear and on a logarithmic scale.
// The harmonic phasors are RMS values like the fundamental, so a pure sine
// reads 100 % at order 1; a channel whose fundamental is 0 gets an empty chart.
class KevaruHarmonicsCharts
{
public:
    explicit KevaruHarmonicsCharts(KevaruReportContext& context) : m_context(context) {}

    ErrorCodeString drawLinear() { return draw(false); }
    ErrorCodeString drawLogarithmic() { return draw(true); }

private:
    ErrorCodeString draw(bool logarithmic);
    void drawChart(int channel, const SiteScanChanResult& result, bool logarithmic);

    KevaruReportContext& m_context;
};
