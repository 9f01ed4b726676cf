/*
 * Binds the test types to the methods that carry them out, as lambdas the sequence engine can call
 * without knowing the procedure classes.
 */
#include "workers/KevaruProcedureTable.h"

#include "Linux/workers/SequenceEngine.h"
#include "workers/CtTestProcedures.h"
#include "workers/MeterTestProcedures.h"
#include "workers/SiteScanProcedure.h"
#include "workers/VerificationProcedures.h"

void KevaruProcedureTable::addTo(SequenceEngine& engine, MeterTestProcedures& meterTests, CtTestProcedures& ctTests,
                                 VerificationProcedures& verifications, SiteScanProcedure& siteScan)
{
    using T = TestSetup;
    // The lambdas copy these pointers and outlive this call, so the procedure objects must outlive
    // the engine's use of them. KevaruCore declares them before its engine, which is therefore
    // destroyed first.
    MeterTestProcedures* meter = &meterTests;
    CtTestProcedures* ct = &ctTests;
    VerificationProcedures* verify = &verifications;
    SiteScanProcedure* scan = &siteScan;
    engine.addProcedure({T::MeterAccuracy, T::MeterTimeRun}, [meter] { meter->processMeterAccuracyTimeRunTest(); });
    engine.addProcedure({T::MeterDrive}, [meter] { meter->processMeterDriveTest(); });
    engine.addProcedure({T::MeterTimedRegister}, [meter] { meter->processMeterTimedRegTest(); });
    engine.addProcedure({T::MeterEnergyDelivery}, [meter] { meter->processMeterEnergyDeliveryTest(); });
    engine.addProcedure({T::MeterDemand}, [meter] { meter->processMeterDemandTest(); });
    // Three types share one procedure: a CtBurden test and a CtRatio test both end in this call.
    // The lambda passes no type along, so the procedure cannot tell them apart by an argument.
    engine.addProcedure({T::CtRatio, T::CtBurden, T::CtRatioAndBurden}, [ct] { ct->processCtBurdenAndRatioTest(); });
    engine.addProcedure({T::CtAdmittance}, [ct] { ct->processCtAdmittanceTest(); });
    engine.addProcedure({T::CtDemagnetization}, [ct] { ct->processCtDemagTest(); });
    engine.addProcedure({T::CtVerification}, [verify] { verify->processCtVerificationTest(); });
    engine.addProcedure({T::VtVerification}, [verify] { verify->processVtVerificationTest(); });
    // This row alone has a second callback, which passes a chosen option's number to the scan and
    // returns its answer to the engine.
    engine.addProcedure({T::SiteScanSimple, T::SiteScanPlus}, [scan] { scan->processSiteScanTest(); },
                        [scan](qint32 option) { return scan->optionChosen(option); });
}
