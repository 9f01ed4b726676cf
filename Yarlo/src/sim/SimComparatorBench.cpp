/*
 * Keeps the sample-stream simulator supplied with what the six inputs of the bench carry. A
 * changed line file, a tick of the poll timer or a new scenario leads to update(), which reads the
 * lines and the converter clock, lets SimBenchPhysics work out the phasors and turns them into
 * peak counts. push() then hands them to the simulator's thread if something differs from the last
 * time. Until start() is called, neither the lines nor the clock are followed.
 */
#include "sim/SimComparatorBench.h"

#include "drivers/deviceDrivers/RelayBoardController.h"
#include "drivers/deviceDrivers/YarloFpga.h"
#include "Sim/SimGpioLines.h"
#include "workers/M4Simulator.h"

#include <QDebug>
#include <QFile>
#include <QFileSystemWatcher>
#include <QThread>

#include <cmath>

namespace {
constexpr qint32 ratioMismatchLine = 141;
// The lines the bench follows: relays, ratio mismatch, FPGA reset, converter enable.
const qint32 benchLines[] = {RelayBoardController::relayC, RelayBoardController::relayEB1, RelayBoardController::relayE,
                             RelayBoardController::relayS, ratioMismatchLine, YarloFpga::resetGpio,
                             YarloFpga::adcEnableGpio};
// Peak values at full scale: burden voltage (coarse and fine), the spare
// voltage input, reference, error and TUT currents of a current comparator;
// reference, error and TUT voltages and burden current (coarse and fine) of
// a voltage comparator.
constexpr std::array<double, 6> currentFullScale{400, 4, 400, 32, 4, 32};
constexpr std::array<double, 6> voltageFullScale{200, 4, 200, 20, 4, 20};
}

SimComparatorBench::SimComparatorBench(SimConsoleHardware& hw, M4Simulator* sim, QObject* parent)
    : QObject(parent), hardware(hw), simulator(sim), poll(new QTimer(this)), lineFiles(new QFileSystemWatcher(this))
{
    connect(poll, &QTimer::timeout, this, [this] {
        // Repeated on each tick so that a value file created after start() comes under watch too.
        watchLines();
        update();
    });
    // A file replaced or removed drops out of the watch: watch it again.
    connect(lineFiles, &QFileSystemWatcher::fileChanged, this, [this] {
        watchLines();
        // Runs after the file is watched again, so that a value written while it was unwatched is
        // picked up here.
        update();
    });
}

std::array<double, 6> SimComparatorBench::unitsPerCount(YarloModel::BORX_TYPE type)
{
    // An input with 400 V at full scale gives 400 / 8388608, about 0.0000477 V per count.
    std::array<double, 6> units = type == YarloModel::VoltageComparator ? voltageFullScale : currentFullScale;
    for (double& u : units)
        u /= fullScaleCounts;
    return units;
}

MetCalibration SimComparatorBench::calibration(const QString& model)
{
    const std::array<double, 6> units = unitsPerCount(YarloModel(model).borxType());
    MetCalibration cal;
    cal.model = model;
    cal.technician = QStringLiteral("Simulated bench");
    // A fixed date makes the result the same on each call; SimConsole puts the current time in its
    // place before saving.
    cal.calDate = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    cal.meteringPhasors = false;
    cal.chan.resize(6);
    for (int c = 0; c < 6; ++c) {
        MetCalibration::MetChanCalibration& chan = cal.chan[c];
        chan.chanType = c < 3 ? MetCalibration::MetVoltageChannel : MetCalibration::MetCurrentChannel;
        chan._chanIndex = c;
        chan.calPtsChan = c;
        // The same factor that update() divides by, so that the engine's reading undoes the
        // conversion to counts. Both take it from unitsPerCount() and must go on doing so.
        chan.engCoef[1] = units[size_t(c)];
    }
    return cal;
}

double SimComparatorBench::consoleLineFrequency(double frequency)
{
    // 55 itself still counts as 50: 45 and 55 give 50, while 56 and 62 give 60.
    return frequency > 55 ? 60 : 50;
}

ErrorCodeString SimComparatorBench::loadScenario(const QString& path)
{
    SimBenchScenario read = bench;
    const ErrorCodeString result = SimBenchScenario::fromFile(path, read);
    if (result.errorCode != ERR_NONE)
        return result;
    return setScenario(read);
}

ErrorCodeString SimComparatorBench::setScenario(const SimBenchScenario& scenario)
{
    // Checked before the bench takes it over, because update() uses the harmonic orders as array
    // indexes without a check of its own.
    const ErrorCodeString valid = scenario.isValid();
    if (valid.errorCode != ERR_NONE)
        return valid;
    bench = scenario;
    update();
    return ErrorCodeString();
}

void SimComparatorBench::start()
{
    // Watching begins before the first reading, so that a write between the two steps still raises
    // a signal. The update then fills the channels without waiting for the first tick.
    watchLines();
    update();
    poll->start(clockPollIntervalMs);
}

void SimComparatorBench::watchLines()
{
    const QStringList watched = lineFiles->files();
    for (qint32 line : benchLines) {
        const QString path = SimGpioLines::valueFile(line);
        // A line whose file does not exist yet is passed over and tried again at the next tick.
        if (!watched.contains(path) && QFile::exists(path))
            lineFiles->addPath(path);
    }
}

SimBenchLines SimComparatorBench::readLines() const
{
    SimBenchLines lines;
    lines.c = SimGpioLines::isHigh(RelayBoardController::relayC);
    lines.eb1 = SimGpioLines::isHigh(RelayBoardController::relayEB1);
    lines.e = SimGpioLines::isHigh(RelayBoardController::relayE);
    lines.s = SimGpioLines::isHigh(RelayBoardController::relayS);
    lines.ratioMismatch = SimGpioLines::isHigh(ratioMismatchLine);
    // The FPGA counts as running while its reset line is high; while it is low, the physics leaves
    // all six inputs empty.
    lines.fpgaRunning = SimGpioLines::isHigh(YarloFpga::resetGpio);
    lines.convertersOn = SimGpioLines::isHigh(YarloFpga::adcEnableGpio);
    return lines;
}

void SimComparatorBench::update()
{
    seen = readLines();
    const double sampleRate = hardware.fpga()->converterSampleRate();
    // The scenario expects 256 samples per cycle: 15360 per second at 60 Hz. At 62 Hz it expects
    // 15872, so converters clocked for 60 Hz count as wrongly clocked.
    const bool wrongClock = sampleRate != 256 * bench.frequency;
    // mismatch still holds the previous result here, so a lasting mismatch is reported once and
    // not on each tick. Switching the converters off clears it, and the warning can then come
    // again.
    if (wrongClock && !mismatch && seen.convertersOn)
        qWarning() << Q_FUNC_INFO << "Converters clocked for" << sampleRate << "samples/s on a" << bench.frequency
                   << "Hz line";
    mismatch = wrongClock && seen.convertersOn;

    const SimBenchPhysics::Inputs inputs = SimBenchPhysics::inputs(bench, seen);
    const std::array<double, 6> units = unitsPerCount(YarloModel(bench.model).borxType());
    std::array<MetHarmonics, 6> channels;
    for (size_t c = 0; c < channels.size(); ++c) {
        // Indexed by harmonic order, 1 to 50, with slot 0 unused. Entries of the same order add up
        // as phasors: 2 and 1 percent of the third harmonic, in phase, make 3 percent.
        std::array<std::complex<double>, 51> sums{};
        for (const SimBenchPhysics::Component& component : inputs[c])
            sums[size_t(component.order)] += component.phasor;
        // The simulator takes peak counts and the phase of a sine.
        for (size_t order = 1; order < sums.size(); ++order) {
            // RMS becomes peak through the square root of two. 5 A on an input with 32 A at full
            // scale is 7.07 A peak, or about 1.85 million counts. Orders that sum to zero are left
            // out.
            if (sums[order] != std::complex<double>())
                channels[c][int(order)] = Complex(std::abs(sums[order]) * M_SQRT2 / units[c],
                                                  std::arg(sums[order]) * 180 / M_PI);
        }
    }
    push(channels, sampleRate);
}

void SimComparatorBench::push(const std::array<MetHarmonics, 6>& channels, double sampleRate)
{
    // The QPointer turns null when the simulator is destroyed; the bench then goes on following
    // its lines without a receiver.
    if (!simulator)
        return;
    // Stops unchanged ticks, four a second, from reaching the simulator's thread. pushedOnce lets
    // the first push through even when the channels are empty and equal the initial values.
    if (pushedOnce && channels == pushed && pushedNoise == bench.noise && pushedPulsePeriod == bench.meterPulsePeriod
        && pushedSampleRate == sampleRate)
        return;
    pushed = channels;
    pushedNoise = bench.noise;
    pushedPulsePeriod = bench.meterPulsePeriod;
    pushedSampleRate = sampleRate;
    pushedOnce = true;

    // Local copies, so that the lambda touches no member of the bench when it runs in the
    // simulator's thread.
    M4Simulator* sim = simulator;
    const qint32 noise = bench.noise;
    const double period = bench.meterPulsePeriod;
    const auto apply = [sim, channels, noise, period, sampleRate] {
        for (quint8 c = 0; c < channels.size(); ++c)
            sim->setChannelData(c, 0, channels[c], noise);
        sim->setMeterPulseRate(period);
        sim->setSampleRate(sampleRate);
    };
    // A blocking call queued to the current thread would wait for itself forever, hence the direct
    // call. In the other case this thread waits until the simulator's event loop has run the
    // lambda, so that loop must be running and must not be waiting for this thread.
    if (sim->thread() == QThread::currentThread())
        apply();
    else
        QMetaObject::invokeMethod(sim, apply, Qt::BlockingQueuedConnection);
}
