#include "CanFrameLengthFilter.h"

#include <QDebug>

bool CanFrameLengthFilter::admits(const CanFrame& frame)
{
    if (frame.length <= frame.data.size()) {
        inRun = false;
        return true;
    }
    if (!inRun) {
        qWarning() << Q_FUNC_INFO << "Dropped a CAN frame of" << frame.length << "bytes with identifier"
                   << QStringLiteral("0x%1").arg(frame.id, 0, 16)
                   << "(a classic frame carries 8 at most); those that follow it before one that fits are dropped unlogged";
        inRun = true;
    }
    return false;
}
