#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/jsonable/JArray.h"

#include <QMetaType>

// Harmonics 0 (DC) to 50 of one analysis block, index = harmonic order. The
// result records hold them in list form (toQVector()).
using MetHarmonics = JArray<Complex, 51>;

Q_DECLARE_METATYPE(MetHarmonics)
