#pragma once

#include "workers/MetrologyEngine.h"

// The console's metrology engine with its hooks and counters opened, called
// in the test's thread.
class RingEngine : public MetrologyEngine
{
public:
    using MetrologyEngine::MetrologyEngine;
    using MetrologyEngine::_getNextAdcData;
    using MetrologyEngine::_initializeHardware;
    using MetrologyEngine::_setAdcEnabled;
    using MetrologyEngine::_setSamplingRate;
    using MetrologyEngine::gotDataCounter;
    using MetrologyEngine::readCount;
    using MetrologyEngine::adcSamplingRate;
    using MetrologyEngine::calStruct;
    using MetrologyEngine::tmpAmplitudeCorrections;
};
