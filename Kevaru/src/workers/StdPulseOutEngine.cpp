#include "StdPulseOutEngine.h"

#include <QDebug>

#include <cmath>

StdPulseOutEngine* StdPulseOutEngine::singleton = nullptr;

StdPulseOutEngine* StdPulseOutEngine::getInstance()
{
    if (!singleton)
        singleton = new StdPulseOutEngine();
    return singleton;
}

StdPulseOutEngine::StdPulseOutEngine(std::shared_ptr<I_Clock> clock) : fpga(std::move(clock)) {}

StdPulseOutEngine::~StdPulseOutEngine()
{
    if (singleton == this)
        singleton = nullptr;
}

void StdPulseOutEngine::_setStdOutPulseEnabled(bool enabled)
{
    const ErrorCodeString result = fpga.setStdOutMode(enabled);
    if (result.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << result.toString();
}

void StdPulseOutEngine::_setStdOutPulseRate(double numPulses, double fundamentalFrequency)
{
    if (!fpga.isStdOutFastPulseMode())
        return;
    const double ticksPerFd = fclk * cyclesPerFd / fundamentalFrequency;
    double idealRegValue = numPulses * regSize / ticksPerFd + stdOutExtra;
    // A result that is not a number must not poison every later increment.
    if (!std::isfinite(idealRegValue))
        idealRegValue = stdOutExtra = 0;
    const double rounded = std::round(idealRegValue);
    const quint32 trueRegValue = !(rounded > 0) ? 0u : rounded >= regSize ? quint32(regSize) : quint32(rounded);
    stdOutExtra = std::fmod(idealRegValue - double(trueRegValue), 1.0);
    const ErrorCodeString result = fpga.setStdOutIncRate(trueRegValue);
    if (result.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << result.toString();
}
