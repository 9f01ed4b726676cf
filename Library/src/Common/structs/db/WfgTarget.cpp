/*
 * Builds the operating point kept with a test result, either from a service or from the setup that
 * was used, and checks its channels against a service. The cleared variants work on copies and
 * leave the original as it was.
 */
#include "WfgTarget.h"

#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/staticStructs/Service.h"

WfgTarget::WfgTarget(const Service& service)
{
    takeServiceChannels(service, true);
}

WfgTarget::WfgTarget(const WfgSetup& setup)
{
    copyChannels(setup);
}

ErrorCodeString WfgTarget::isValid(bool checkRecordKey, const Service& service) const
{
    // The one-argument check covers the base record only, so a bad waveform does not stop the
    // check here.
    if (ErrorCodeString own = isValid(checkRecordKey); own.errorCode != ERR_NONE)
        return own;
    for (int i = 0; i < channelCount; ++i) {
        if (ErrorCodeString available = channelAvailableIn(i, service); available.errorCode != ERR_NONE)
            return available;
    }
    return ErrorCodeString();
}

WfgTarget WfgTarget::clearedVoltages() const
{
    WfgTarget target = *this;
    target.clearVoltages();
    return target;
}

WfgTarget WfgTarget::clearedCurrents() const
{
    WfgTarget target = *this;
    target.clearCurrents();
    return target;
}
