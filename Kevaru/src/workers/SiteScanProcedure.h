#pragma once

#include <QtGlobal>

class I_KevaruBench;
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

    explicit SiteScanProcedure(I_KevaruBench& bench) : bench(bench) {}

    void processSiteScanTest();
    // The answer to the low-load question: 0 cancels the sequence, 2 goes
    // on without load. False when the sequence is to be cancelled.
    bool optionChosen(qint32 option);

    // Whether x lies within the double-ratio band of a primary rating.
    static bool twiceTheRatio(double x, double priNoml) { return x >= 1.9 * priNoml && x <= 2.1 * priNoml; }

private:
    SiteScanTestResult& result();
    void verify();
    void promptUser();
    void measure();
    void fill(SiteScanChanResult& out, const MetFdChan& chan, bool probe, bool withSamples) const;

    I_KevaruBench& bench;
    double CTW = 1;
    bool byPassMinLoad = false;
};
