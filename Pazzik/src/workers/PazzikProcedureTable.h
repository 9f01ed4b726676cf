#pragma once

class PazzikMeterProcedures;
class SequenceEngine;

// The meter test board's test types and the procedure that runs each, one
// row per procedure: what the unit registers on its sequence engine.
class PazzikProcedureTable
{
public:
    PazzikProcedureTable() = delete;

    static void addTo(SequenceEngine& engine, PazzikMeterProcedures& meterTests);
};
