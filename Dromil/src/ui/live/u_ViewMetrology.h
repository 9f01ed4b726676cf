#pragma once

#include "ui/u_Page.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QStackedWidget;
class u_WaveformDisplay;

// The eight metrology channels live: frequency- and time-domain averages,
// their difference in ppm, phase and distortion; F1 steps through each
// channel's waveform and back to the table.
class u_ViewMetrology : public u_Page
{
    Q_OBJECT

public:
    static constexpr int numChannels = 8;
    enum Column { FdRms, Phase, TdRms, Diff, Thd, numColumns };

    explicit u_ViewMetrology(u_MainWindow* window);

    QString cellText(int channel, int column) const;
    qint32 shownChannel() const { return waveChan; }
    const u_WaveformDisplay* waveform() const { return plotter; }
    QString waveTitle() const;

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;

protected:
    void processShowEvent() override;

private:
    void buildForm();
    void fillTable(const DromilStatus& status);
    void showWaveform(const DromilStatus& status);
    void showView(qint32 channel);

    QStackedWidget* stack;
    QVector<QLineEdit*> cells; // row by row
    QLabel* lblWaveTitle;
    u_WaveformDisplay* plotter;
    qint32 waveChan = -1;
};
