#pragma once

#include "Common/structs/jsonable/JArray.h"

// One analysis block of 1024 samples; the result records hold it in list form
// (toQVector()).
using MetWaveform = JArray<double, 1024>;
