#pragma once

#include "Sim/SimMcFault.h"

#include <QVector>

// The faults switched on for a board and how many requests each still lets
// through or acts on.
class SimMcFaultPlan
{
public:
    void add(const SimMcFault& fault) { faults.append(fault); }
    void clear() { faults.clear(); }
    bool isEmpty() const { return faults.isEmpty(); }

    // The faults acting on this request, in the order they were added; the
    // counters move on.
    QVector<SimMcFault> take(quint8 cmd0);

private:
    QVector<SimMcFault> faults;
};
