#include "SlacSession.h"

#include <QtEndian>

void SlacSession::configure(const SlacConfig& config)
{
    pevId = config.vehicleIdentifier;
    nmk = config.networkMembershipKey;
    nid = config.networkIdentifier;
    attenuationThreshold = config.attenuationThreshold;
    mSoundPause = config.mSoundPause;
    settleTime = config.settleTime;
    chargeTime = config.chargeTime;
}

QByteArray SlacSession::runIdBytes() const
{
    QByteArray bytes(8, '\0');
    qToBigEndian(runId, bytes.data());
    return bytes;
}
