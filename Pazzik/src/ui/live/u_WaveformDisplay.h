#pragma once

#include "Common/ui/utils/u_WaveformView.h"

#include <QColor>

#include <memory>

class QLabel;
class Ui_u_WaveformDisplay;

// Up to eight sampled waveforms over one to four cycles of 256 samples on a
// white plot: traces 0 to 2 against the voltage full scale, 3 to 7 against
// the current full scale, each rounded up at its leading digit from the
// enabled traces' largest sample; the full scales at the corners and the
// phase angles under the plot. Traces 0 (a voltage) and 3 (a current) have
// pens; the others keep their samples undrawn.
class u_WaveformDisplay : public u_WaveformView
{
    Q_OBJECT

public:
    static constexpr int numTraces = 8;
    static constexpr int numSamples = 1024;
    static constexpr int samplesPerCycle = 256;
    static constexpr int maxCycles = 4;
    // The first trace of the current scale.
    static constexpr int firstCurrentTrace = 3;

    struct WaveInfo
    {
        double dataPoints[numTraces][numSamples] = {};
        bool enable[numTraces] = {};
        qint32 numOfCycles = 1;
        double maxVolAmplitude = 0;
        double maxCurAmplitude = 0;
        bool showProbeCurrent = false;
    };

    explicit u_WaveformDisplay(QWidget* parent = nullptr);
    ~u_WaveformDisplay() override;

    void clear();
    // The full scales given are replaced by the display's own.
    void setWaveformDisplay(const WaveInfo& info);

    const WaveInfo& waveInfo() const { return *wInfo; }
    const Ui_u_WaveformDisplay* form() const { return ui; }

private:
    Ui_u_WaveformDisplay* ui;
    // On the heap: 64 KiB of samples do not belong in a widget member.
    std::unique_ptr<WaveInfo> wInfo;
};
