#pragma once

#include <memory>
#include <vector>

class EvseRunControl;
class EvseTestProcedure;
class I_EvseBench;
class SequenceEngine;

// The charger tester's test types and the procedure that runs each, one row
// a test type, registered on the unit's sequence engine. A row also names
// the last step at which a worker's error offers to try again: up to there
// the procedure only asks the workers to start; past it the test has begun
// and the error ends it instead. A new test type is one procedure class and
// one row here.
class DromilProcedureTable
{
public:
    DromilProcedureTable(I_EvseBench& bench, EvseRunControl& control, SequenceEngine& engine);
    ~DromilProcedureTable();
    DromilProcedureTable(const DromilProcedureTable&) = delete;
    DromilProcedureTable& operator=(const DromilProcedureTable&) = delete;

private:
    std::vector<std::unique_ptr<EvseTestProcedure>> procedures;
};
