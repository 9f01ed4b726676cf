#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/JArray.h"

#include <QByteArray>
#include <QMetaType>

// The active burden board's calibration-test results: upper and lower limit
// of 256 burden steps, the reply to its results command. 8192 bytes on the
// wire: 256 complex values from offset 0, 256 from 4096, each two
// little-endian 64-bit floats.
class BurdenMeas
{
public:
    static constexpr int numPoints = 256;
    static constexpr int wireSize = 8192;

    // The record from a whole reply; any other length gives 214 and leaves it.
    ErrorCodeString fromWire(const QByteArray& bytes);
    QByteArray toWire() const;

    bool operator==(const BurdenMeas& other) const
    {
        return upperLimit == other.upperLimit && lowerLimit == other.lowerLimit;
    }
    bool operator!=(const BurdenMeas& other) const { return !(*this == other); }

    JArray<Complex, numPoints> upperLimit;
    JArray<Complex, numPoints> lowerLimit;
};

Q_DECLARE_METATYPE(BurdenMeas)
