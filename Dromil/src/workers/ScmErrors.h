#pragma once

#include "Common/structs/ErrorCodeString.h"

// What the serial peripheral worker's machines make of an exchange's error.
namespace ScmErrors {
// The board did not acknowledge, or its acknowledgement was cut short: it is gone.
inline bool isAckTimeout(qint32 code)
{
    return code >= qint32(ERR_BPP_ACK_STX_TIMEOUT) && code <= qint32(ERR_BPP_ACK_TAIL_TIMEOUT);
}

inline ErrorCodeString prefixed(const ErrorCodeString& err, const QString& prefix)
{
    return ErrorCodeString(err.errorCode, prefix + err.errorString);
}
}
