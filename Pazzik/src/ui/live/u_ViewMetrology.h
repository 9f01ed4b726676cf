#pragma once

#include "Linux/ui/FormOwner.h"
#include "u_WaveformDisplay.h"
#include "ui/u_Page.h"

#include <memory>

class MetFdResults;
class Ui_u_ViewMetrology;

// "VIEW METROLOGY": the latest samples of one metrology channel (F1 steps
// through Va, Vb, Vc, Ia, Ib, Ic) over two cycles, redrawn at every status.
// A voltage channel is drawn against the volt scale, a current channel
// against the ampere scale.
class u_ViewMetrology : public FormOwner<u_Page, Ui_u_ViewMetrology>
{
    Q_OBJECT

public:
    static constexpr int numChannels = 6;
    static constexpr int firstCurrentChannel = 3;

    explicit u_ViewMetrology(u_MainWindow* mWindow);

    // The picture of one channel of the results; missing samples are 0.
    static std::unique_ptr<u_WaveformDisplay::WaveInfo> getWaveInfo(const MetFdResults& results, int channel);

    int shownChannel() const { return waveChan; }
    u_WaveformDisplay* display() const { return plotter; }

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;

protected:
    void processShowEvent() override;

private:
    void selectNextChannel();

    u_WaveformDisplay* plotter;
    int waveChan = 0;
};
