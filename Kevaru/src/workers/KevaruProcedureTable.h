#pragma once

class CtTestProcedures;
class MeterTestProcedures;
class SequenceEngine;
class SiteScanProcedure;
class VerificationProcedures;

// The field tester's test types and the procedure that runs each, one row
// per procedure: the table the unit registers on its sequence engine, and a
// bench without a unit too, so that both run the same procedures.
class KevaruProcedureTable
{
public:
    KevaruProcedureTable() = delete;

    static void addTo(SequenceEngine& engine, MeterTestProcedures& meterTests, CtTestProcedures& ctTests,
                      VerificationProcedures& verifications, SiteScanProcedure& siteScan);
};
