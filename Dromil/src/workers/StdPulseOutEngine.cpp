#include "workers/StdPulseOutEngine.h"

#include <QDebug>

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
    const ErrorCodeString result = fpga.setStdOutIncRate(increment.next(numPulses, fundamentalFrequency));
    if (result.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << result.toString();
}
