#pragma once

#include "Common/ui/utils/WaveTraceView.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

// Up to eight sampled waveforms over one to four cycles of 256 samples:
// slots 0 to 2 against the voltage scale on the left, 3 to 7 against the
// current scale on the right, each scale rounded up to one significant
// digit. Only slot 0 has a pen (2-pixel black); the others keep their data.
class u_WaveformDisplay : public WaveTraceView<8>
{
    Q_OBJECT

public:
    static constexpr int numSlots = 8;

    explicit u_WaveformDisplay(QWidget* parent = nullptr);

    QLabel* maxVolPos() const { return lblMaxVolPos; }
    QLabel* maxVolNeg() const { return lblMaxVolNeg; }
    QLabel* maxCurPos() const { return lblMaxCurPos; }
    QLabel* maxCurNeg() const { return lblMaxCurNeg; }

private:
    void setupUi();

    QScrollArea* scrollArea = nullptr;
    QWidget* contents = nullptr;
    QVBoxLayout* contentsLayout = nullptr;
    QLabel* lblMaxVolPos = nullptr;
    QLabel* lblMaxVolNeg = nullptr;
    QLabel* lblMaxCurPos = nullptr;
    QLabel* lblMaxCurNeg = nullptr;
    QLabel* lblXTicks = nullptr;
};
