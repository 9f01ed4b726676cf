#pragma once

#include "Common/ui/utils/WaveTraceView.h"

#include <QColor>

class QLabel;
class Ui_u_WaveformDisplay;

// Up to eight sampled waveforms over one to four cycles of 256 samples on a
// white plot: traces 0 to 2 against the voltage full scale, 3 to 7 against
// the current full scale, each rounded up at its leading digit from the
// enabled traces' largest sample; the full scales at the corners and the
// phase angles under the plot. Traces 0 (a voltage) and 3 (a current) have
// pens; the others keep their samples undrawn.
class u_WaveformDisplay : public WaveTraceView<8>
{
    Q_OBJECT

public:
    static constexpr int numTraces = 8;
    // The first trace of the current scale.
    static constexpr int firstCurrentTrace = 3;

    explicit u_WaveformDisplay(QWidget* parent = nullptr);
    ~u_WaveformDisplay() override;

    const Ui_u_WaveformDisplay* form() const { return ui; }

private:
    Ui_u_WaveformDisplay* ui;
};
