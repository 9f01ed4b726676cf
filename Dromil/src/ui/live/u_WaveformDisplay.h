#pragma once

#include "Common/ui/utils/u_WaveformView.h"

#include <memory>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// Up to eight sampled waveforms over one to four cycles of 256 samples:
// slots 0 to 2 against the voltage scale on the left, 3 to 7 against the
// current scale on the right, each scale rounded up to one significant
// digit. Only slot 0 has a pen (2-pixel black); the others keep their data.
class u_WaveformDisplay : public u_WaveformView
{
    Q_OBJECT

public:
    static constexpr int numSlots = 8;
    static constexpr int numSamples = 1024;
    static constexpr int samplesPerCycle = 256;
    static constexpr int maxCycles = 4;

    struct WaveInfo
    {
        double dataPoints[numSlots][numSamples] = {};
        bool enable[numSlots] = {};
        qint32 numOfCycles = 1;
        double maxVolAmplitude = 0;
        double maxCurAmplitude = 0;
        bool showProbeCurrent = false;
    };

    explicit u_WaveformDisplay(QWidget* parent = nullptr);

    void clear();
    void setWaveformDisplay(const WaveInfo& info);
    // ceil(m / 10^k) * 10^k with k = log10(m) truncated; 0 for no peak.
    static double roundUpAmplitude(double peak);

    const WaveInfo& waveInfo() const { return *wInfo; }
    QLabel* maxVolPos() const { return lblMaxVolPos; }
    QLabel* maxVolNeg() const { return lblMaxVolNeg; }
    QLabel* maxCurPos() const { return lblMaxCurPos; }
    QLabel* maxCurNeg() const { return lblMaxCurNeg; }

private:
    void setupUi();

    // On the heap: eight rows of samples are too big for a widget member.
    std::unique_ptr<WaveInfo> wInfo;
    QScrollArea* scrollArea = nullptr;
    QWidget* contents = nullptr;
    QVBoxLayout* contentsLayout = nullptr;
    QLabel* lblMaxVolPos = nullptr;
    QLabel* lblMaxVolNeg = nullptr;
    QLabel* lblMaxCurPos = nullptr;
    QLabel* lblMaxCurNeg = nullptr;
    QLabel* lblXTicks = nullptr;
};
