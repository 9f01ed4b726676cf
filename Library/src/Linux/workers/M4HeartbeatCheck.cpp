#include "Linux/workers/M4HeartbeatCheck.h"

#include "Common/drivers/WatchdogGrace.h"

#include <QDebug>

M4HeartbeatCheck::M4HeartbeatCheck(int checks, int period) : definedChecks(checks), periodMs(period)
{
}

M4HeartbeatCheck::Verdict M4HeartbeatCheck::check(quint32 value, bool compare)
{
    Verdict verdict = Verdict::Running;
    if (compare) {
        const int outageChecks = WatchdogGrace::checksForOutage(definedChecks, periodMs);
        if (value == last) {
            verdict = Verdict::Unchanged;
            if (++unchanged == outageChecks) {
                qCritical() << Q_FUNC_INFO << "M4 is not responding. Prev:" << last << " - Current:" << value;
                verdict = Verdict::OutageStarted;
            }
        } else {
            if (unchanged >= outageChecks) {
                qInfo() << Q_FUNC_INFO << "M4 is responding!!!";
                verdict = Verdict::Recovered;
            }
            unchanged = 0;
        }
    }
    last = value;
    return verdict;
}
