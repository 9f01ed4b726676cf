#pragma once

#include "drivers/deviceDrivers/SlacConfig.h"

#include <QByteArray>
#include <QtGlobal>

// What one SLAC run knows: its settings, its state, its run identifier and
// what it learned of the charger. Starts zeroed; flags stay 0.
struct SlacSession
{
    enum State { Ended = 0, Disconnected = 1, Unmatched = 2, Matched = 3 };

    void configure(const SlacConfig& config);
    // The 8 bytes the messages carry, most significant first.
    QByteArray runIdBytes() const;

    QByteArray pevId;
    QByteArray nmk;
    QByteArray nid;
    quint32 attenuationThreshold = 0;
    quint32 mSoundPause = 0;
    quint32 settleTime = 0;
    quint32 chargeTime = 0;
    int state = Ended;
    quint32 flags = 0;
    quint64 runId = 0;
    QByteArray pevMac;
    QByteArray evseMac;
    QByteArray evseId;
    QByteArray forwardingStation;
    QByteArray mSoundTarget;
    quint8 numSounds = 0;
    quint8 timeOut = 0;
    quint8 responseType = 0;
};
