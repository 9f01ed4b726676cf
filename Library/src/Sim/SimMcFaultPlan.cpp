#include "SimMcFaultPlan.h"

QVector<SimMcFault> SimMcFaultPlan::take(quint8 cmd0)
{
    QVector<SimMcFault> acting;
    for (SimMcFault& fault : faults) {
        if (fault.onlyCmd0 >= 0 && fault.onlyCmd0 != cmd0)
            continue;
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        if (fault.count == 0)
            continue;
        if (fault.count > 0)
            --fault.count;
        acting.append(fault);
    }
    return acting;
}
