#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetHarmonics.h"
#include "sim/SimBenchPhysics.h"
#include "sim/SimBenchScenario.h"
#include "sim/SimConsoleHardware.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>

class M4Simulator;
class QFileSystemWatcher;

// The host stand-in for the console's measuring circuit: watches the relay
// lines, the converter enable and the FPGA's converter clock, works out what
// the six inputs carry for the scenario on the bench and hands each channel
// to the sample-stream simulator as converter counts, to be sampled at the
// rate the converters are clocked for. Lives on its owner's thread; changing
// the scenario takes effect at once.
class SimComparatorBench : public QObject
{
    Q_OBJECT

public:
    // The lines are files and are watched, so a write reaches the channels at
    // once without waking the owner's thread in between; the FPGA's clock
    // register tells no one of a change and is polled. The engine sets the
    // clock while it turns the converter enable line off and on, so in a
    // running console a new clock arrives with a line change anyway.
    static constexpr int clockPollIntervalMs = 250;
    static constexpr double fullScaleCounts = 8388608.0; // 2^23

    // The simulator may live in another thread; it must outlive its use here.
    SimComparatorBench(SimConsoleHardware& hardware, M4Simulator* simulator, QObject* parent = nullptr);

    // What one converter count is worth on each input of a comparator type,
    // and a metrology calibration that matches: what the console's engine
    // needs to read the bench in engineering units.
    static std::array<double, 6> unitsPerCount(YarloModel::BORX_TYPE type);
    static MetCalibration calibration(const QString& model);
    // The line the console clocks its converters for on a bench at
    // `frequency`: 50 or 60 Hz, above 55 Hz counting as 60 as the FPGA does.
    static double consoleLineFrequency(double frequency);

    ErrorCodeString loadScenario(const QString& path);
    // An invalid scenario is refused and the old one stays.
    ErrorCodeString setScenario(const SimBenchScenario& scenario);
    SimBenchScenario scenario() const { return bench; }
    SimBenchLines lines() const { return seen; }
    // The converters are clocked for another line frequency than the
    // scenario's: the bench cannot show what they would then sample.
    bool clockMismatch() const { return mismatch; }
    // Follows the lines as they are written and polls the clock.
    void start();

public slots:
    // Reads the lines and the clock and updates the channels when they changed.
    void update();

private:
    SimBenchLines readLines() const;
    // Watches the value files that exist and are not watched yet.
    void watchLines();
    // The channels in converter counts, and the samples per second the
    // converters are clocked for.
    void push(const std::array<MetHarmonics, 6>& channels, double sampleRate);

    SimConsoleHardware& hardware;
    QPointer<M4Simulator> simulator;
    QTimer* poll;
    QFileSystemWatcher* lineFiles;
    SimBenchScenario bench;
    SimBenchLines seen;
    bool mismatch = false;
    bool pushedOnce = false;
    std::array<MetHarmonics, 6> pushed;
    qint32 pushedNoise = 0;
    double pushedPulsePeriod = 0;
    double pushedSampleRate = 0;
};
