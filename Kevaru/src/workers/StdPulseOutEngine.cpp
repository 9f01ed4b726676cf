#include "workers/StdPulseOutEngine.h"

StdPulseOutEngine* StdPulseOutEngine::singleton = nullptr;

StdPulseOutEngine* StdPulseOutEngine::getInstance()
{
    if (!singleton)
        singleton = new StdPulseOutEngine();
    return singleton;
}

StdPulseOutEngine::StdPulseOutEngine(std::shared_ptr<I_Clock> clock) : FpgaStdPulseOutEngine(std::move(clock)) {}

StdPulseOutEngine::~StdPulseOutEngine()
{
    if (singleton == this)
        singleton = nullptr;
}
