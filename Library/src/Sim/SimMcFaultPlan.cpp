/*
 * Asks every stored fault by reference, so its counters advance in the plan, and returns copies of
 * those that act.
 */
#include "SimMcFaultPlan.h"

QVector<SimMcFault> SimMcFaultPlan::take(quint8 cmd0)
{
    QVector<SimMcFault> acting;
    for (SimMcFault& fault : faults) {
        if (fault.acts(cmd0))
            acting.append(fault);
    }
    return acting;
}
