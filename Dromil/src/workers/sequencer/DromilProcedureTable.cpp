/*
 * Builds one procedure object per row of a static table and registers a callback for its test type
 * on the sequence engine. Each callback hands the procedure and its last prompt step to
 * EvseRunControl::step(). The callbacks hold plain pointers, so this table and the run control
 * must outlive the engine's use of them.
 */
#include "workers/sequencer/DromilProcedureTable.h"

#include "Linux/workers/SequenceEngine.h"
#include "workers/sequencer/DiodeTestProcedure.h"
#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/GfciTestProcedure.h"
#include "workers/sequencer/LoadTestProcedure.h"
#include "workers/sequencer/MitmTestProcedure.h"

namespace {
using Make = std::unique_ptr<EvseTestProcedure> (*)(I_EvseBench&, EvseRunControl&);

template<typename Procedure>
std::unique_ptr<EvseTestProcedure> make(I_EvseBench& bench, EvseRunControl& control)
{
    return std::make_unique<Procedure>(bench, control);
}

struct Row
{
    TestSetup::TestType type;
    qint32 lastPromptStep;
    Make procedure;
};

const Row rows[] = {
    {TestSetup::EvseSimulation, LoadTestProcedure::LOAD_TEST_WAIT_CCM_TO_FINISH_START_CHARGING, make<LoadTestProcedure>},
    {TestSetup::EvseGfci, GfciTestProcedure::GFCI_TEST_TELL_SCM_TO_START_GFCI_TEST, make<GfciTestProcedure>},
    {TestSetup::EvseDiode, DiodeTestProcedure::DIODE_TEST_GOTO_STATE_C, make<DiodeTestProcedure>},
    {TestSetup::EvseManInTheMiddle, MitmTestProcedure::MITM_TEST_START_TESTING, make<MitmTestProcedure>},
};
}

DromilProcedureTable::DromilProcedureTable(I_EvseBench& bench, EvseRunControl& control, SequenceEngine& engine)
{
    for (const Row& row : rows) {
        procedures.push_back(row.procedure(bench, control));
        // The vector may move its unique_ptrs as it grows, but the procedures themselves stay
        // where they are, so this pointer remains valid.
        EvseTestProcedure* procedure = procedures.back().get();
        EvseRunControl* runs = &control;
        const qint32 lastPromptStep = row.lastPromptStep;
        engine.addProcedure({row.type}, [runs, procedure, lastPromptStep] { runs->step(*procedure, lastPromptStep); });
    }
}

// Defined here because the header only forward-declares EvseTestProcedure, and unique_ptr needs
// the complete type to delete it.
DromilProcedureTable::~DromilProcedureTable() = default;
