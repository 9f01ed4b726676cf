/*
 * Registers the callable for each test type on the sequence engine. Each one holds a plain pointer
 * to the same procedures object, so that object must live as long as the engine may call them.
 * Accuracy and time-run tests share one procedure.
 */
#include "workers/PazzikProcedureTable.h"

#include "Linux/workers/SequenceEngine.h"
#include "workers/PazzikMeterProcedures.h"

void PazzikProcedureTable::addTo(SequenceEngine& engine, PazzikMeterProcedures& meterTests)
{
    using T = TestSetup;
    PazzikMeterProcedures* meter = &meterTests;
    engine.addProcedure({T::MeterAccuracy, T::MeterTimeRun}, [meter] { meter->processMeterAccuracyTimeRunTest(); });
    engine.addProcedure({T::MeterDrive}, [meter] { meter->processMeterDriveTest(); });
    engine.addProcedure({T::MeterTimedRegister}, [meter] { meter->processMeterTimedRegTest(); });
    engine.addProcedure({T::MeterEnergyDelivery}, [meter] { meter->processMeterEnergyDeliveryTest(); });
    engine.addProcedure({T::MeterDemand}, [meter] { meter->processMeterDemandTest(); });
    engine.addProcedure({T::MeterReadings}, [meter] { meter->processMeterReadingsTest(); });
}
