#pragma once

#include "Linux/workers/I_MetrologyEngine.h"
#include "Linux/workers/SampleRingReader.h"

// A metrology engine fed by a companion core's shared sample ring: the reader
// and what a program's engine and its tests ask of it. The program's engine
// attaches the ring once its shared window is mapped and does the rest
// (converters, clocks, calibration).
class SampleRingMetrologyEngine : public I_MetrologyEngine
{
    Q_OBJECT

public:
    // Ring words written and not yet read; 0 without a window.
    qint32 getNumAvailableData() const;
    // True when every word of the record carries its tag; a failure is
    // logged once per record counter value.
    bool isRawDataValid(const quint32* record, qint64 counter);

signals:
    // Records were lost while an acquisition ran: its energies and pulse
    // count miss (or bridge) that stretch and measure nothing sound.
    void samplesLostWhileAcquiring();
    // Records were lost, acquiring or not: an average over that stretch
    // (a calibration's) measures nothing sound either.
    void samplesLost();

protected:
    SampleRingMetrologyEngine(const QString& calFilePath, const SampleRingLayout& layout,
                              const SampleRingReader::Options& options);

    void attachRing(void* window) { ring.attach(window); }
    void setRecordCountCheck(bool on) { ring.setCountCheck(on); }
    bool _getNextAdcData(AdcData& adcData, StatusData& statusData) override;

    // Records taken from the ring and the record count expected next.
    qint64 gotDataCounter() const { return ring.recordCounter(); }
    qint32 readCount() const { return ring.expectedCount(); }

private:
    SampleRingReader ring;
};
