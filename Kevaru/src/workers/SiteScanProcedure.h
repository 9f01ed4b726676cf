#pragma once

#include <QtGlobal>

class KevaruCore;
class MetFdChan;
class SiteScanChanResult;
class SiteScanTestResult;

// The site scan of the sequence engine: once voltage and load are present
// and the probes' readings fit the station's CT ratios (a coil wrapped twice
// doubles the reading), one snapshot of the live service, channel by channel
// with harmonics (and waveforms for the plus variant) and a summary of the
// three power pairs.
class SiteScanProcedure
{
public:
    enum State : qint32 {
        SS_VERIFY,
        SS_ENTER_CL_STATE,
        SS_PROMPT_USER,
        SS_SET_CTW,
        SS_MEASURE,
    };
    static constexpr int harmonics = 51;
    static constexpr int samples = 1024;

    explicit SiteScanProcedure(KevaruCore& core) : core(core) {}

    void processSiteScanTest();

    // Whether x lies within the double-ratio band of a primary rating.
    static bool twiceTheRatio(double x, double priNoml) { return x >= 1.9 * priNoml && x <= 2.1 * priNoml; }

private:
    SiteScanTestResult& result();
    void verify();
    void promptUser();
    void measure();
    void fill(SiteScanChanResult& out, const MetFdChan& chan, bool probe, bool withSamples) const;

    KevaruCore& core;
    double CTW = 1;
};
