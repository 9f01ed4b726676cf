#pragma once

#include "Common/structs/ErrorCodeString.h"

// The power-line link's failures as the charger controller receives them:
// code 2 with the system's text, or code 7 for a charger that is still busy
// and is asked again.
class PlcError
{
public:
    PlcError() = delete;

    static ErrorCodeString failure(const char* text) { return ErrorCodeString(ERR_CUSTOM_MSG, QString::fromLatin1(text)); }
    static ErrorCodeString busy(const char* text) { return ErrorCodeString(ERR_BUSY, QString::fromLatin1(text)); }
};
