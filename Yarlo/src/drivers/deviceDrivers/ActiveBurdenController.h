#pragma once

#include "Projects/ActiveBurdenMainApp/ActiveBurdenCommands.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenCompStatus.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenStatus.h"
#include "Projects/ActiveBurdenMainApp/BurdenMeas.h"
#include "drivers/deviceDrivers/ConsoleBoardController.h"

// The active burden board at bus address 193: its status, the console's
// burden readings it adjusts to, and the service commands of the
// diagnostics pages.
class ActiveBurdenController : public ConsoleBoardController
{
    Q_OBJECT

public:
    // The calibration results take their line time at the bus's baud rate;
    // the board's own turnaround comes on top.
    static constexpr qint32 calResultsTurnaroundMs = 200;

    explicit ActiveBurdenController(QObject* parent = nullptr);

    ErrorCodeString getStatus(ActiveBurdenStatus& status);
    ErrorCodeString sendComparatorStatus(const ActiveBurdenCompStatus& compStatus);
    ErrorCodeString setTargetBurdenIndex(quint8 index);
    ErrorCodeString setInductorIndex(quint16 index);
    ErrorCodeString setResistorIndex(quint32 index);
    ErrorCodeString startInductorCalTest();
    ErrorCodeString startResistorCalTest();
    ErrorCodeString toggleAl6Resistor(bool value);
    // The results are replaced only by a whole, valid reply.
    ErrorCodeString getCalResults(BurdenMeas& results);

    static qint32 calResultsTimeoutMs();
};
