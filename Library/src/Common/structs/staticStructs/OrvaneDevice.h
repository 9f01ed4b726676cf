#pragma once

#include <QJsonValue>

// The kinds of instrument in the family.
class OrvaneDevice
{
public:
    enum ORVANE_DEVICE_TYPE : qint32 {
        UNKNOWN = -1,
        PAZZIK = 0,
        YARLO = 1,
        FEXO19 = 2,
        DROMIL = 3,
        MITM = 4,
    };

    OrvaneDevice() = delete;

    // True for the types that have a name (all but UNKNOWN and values out of range).
    static bool isValid(ORVANE_DEVICE_TYPE type);
    static bool isMeterTestCapable(ORVANE_DEVICE_TYPE type);
};

// By name; a type without a name writes "Unknown" and an unknown name reads
// as UNKNOWN. A JSON value that is not a string leaves the target unchanged.
QJsonValue toQJsonValue(OrvaneDevice::ORVANE_DEVICE_TYPE type);
void fromQJsonVal(const QJsonValue& json, OrvaneDevice::ORVANE_DEVICE_TYPE& type);
