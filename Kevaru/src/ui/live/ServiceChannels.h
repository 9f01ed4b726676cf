#pragma once

#include "Common/structs/MetPowerPair.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"

#include <QString>
#include <QStringList>

class KevaruStatus;

// Which channels a live view shows and how it captions them: channel
// presence in a service, usable probes and the meter form's power pairs.
class ServiceChannels
{
public:
    ServiceChannels() = delete;

    static const QStringList& phaseLetters();

    static bool hasChannel(const Service& service, int channel) { return service.chan(channel).rms() != 0; }
    // Forms 5 and 45 take phase B as the second voltage of pairs 1 and 3.
    static MetPowerPairsSet screenPowerPairs(const MeterFormInfo& form);
    // "A" for 0, "B" for 1 or -1, "C" for 2 or -2, "N" for anything else.
    static QString secondVoltageLetter(qint32 v2);

    // A probe counts when calibrated, or any probe in external calibration.
    static bool probeUsable(const KevaruStatus& status, int probe);
};
