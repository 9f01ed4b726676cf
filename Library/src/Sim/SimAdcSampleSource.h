#pragma once

#include "Linux/workers/I_MetrologyEngine.h"

#include <QMutex>
#include <QVector>

#include <functional>
#include <random>

// Sample sets as the companion core writes them into its shared ring: raw
// converter counts of every channel (a DC value, harmonics with their
// phases and seeded noise, in engineering units scaled to counts, the
// waveform and noise of the test-channel convention, SimTestChannel) and the
// status inputs (meter pulses as a square wave, with the position of each
// edge within its sample interval). An engine subclass hands
// getNextAdcData() its hook's arguments.
//
// Samples are produced on demand: tests make a number of sample sets
// available at a time; a simulated instrument sets a clock, and sets become
// available as time passes, at the sampling rate. Thread-safe.
class SimAdcSampleSource
{
public:
    struct Harmonic
    {
        qint32 order = 1;
        double rms = 0;
        double phaseDegrees = 0; // of the cosine, at time 0
    };

    struct Channel
    {
        double unitsPerCount = 1; // what one converter count is worth
        double dc = 0;
        QVector<Harmonic> harmonics;
        double noiseRms = 0; // white, Gaussian
    };

    struct PulseTrain
    {
        double frequency = 0;    // pulses per second; 0: the input stays low
        double firstRise = 0;    // seconds; high for the first half of each period
    };

    enum Fault {
        NoFault,
        Stall, // the core stops writing: nothing becomes available
    };

    using Clock = std::function<qint64()>; // monotonic nanoseconds

    explicit SimAdcSampleSource(quint64 seed = 1);

    void setChannel(qint32 chan, const Channel& channel);
    // Frequency of the site's fundamental, independent of the sampling rate.
    void setSignalFrequency(double hz);
    // What the engine's _setSamplingRate asks for: fundamental * pointsPerCycle.
    void setSamplingRate(double fundamental, qint32 pointsPerCycle);
    double samplingRate() const;
    void setPulseTrain(qint32 input, const PulseTrain& train);
    void setFault(Fault fault);

    void makeAvailable(qint64 count);
    // Paced by a clock instead; a null clock returns to makeAvailable only.
    void setClock(Clock clock);
    qint64 delivered() const;

    bool getNextAdcData(I_MetrologyEngine::AdcData& adcData, I_MetrologyEngine::StatusData& statusData);

    // The value a channel carries at a time, without noise: what tests
    // compare the engine against.
    double valueAt(qint32 chan, double seconds) const;

private:
    void restartPacing();
    void catchUpWithClock();
    double valueOf(qint32 chan, double seconds) const;
    double gaussian();
    double pulsePhase(qint32 input, double seconds) const;

    mutable QMutex mutex;
    std::array<Channel, I_MetrologyEngine::maxAdcChannels> channels;
    std::array<PulseTrain, I_MetrologyEngine::numStatusFlags> pulseTrains;
    double signalFrequency = 60;
    double rate = 60.0 * I_MetrologyEngine::pointsPerCycle;
    Fault fault = NoFault;
    qint64 produced = 0;  // sample sets handed out so far
    qint64 available = 0; // sample sets waiting
    Clock clock;
    qint64 clockOrigin = 0;
    qint64 producedAtOrigin = 0;
    std::mt19937_64 random;
};
