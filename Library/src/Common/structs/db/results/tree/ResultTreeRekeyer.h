#pragma once

#include "Common/structs/db/results/tree/ResultTree.h"

#include <functional>
#include <type_traits>

// Puts every stored row of a result tree under a fresh key with its links
// following, so the copy is a tree of its own that reads back whole;
// identifiers and measured values are kept. A run of a station result counts
// as stored with a key or with tests: left under its old keys it would be
// written again as rows of the original. A target or metrology row exists
// only with a key.
class ResultTreeRekeyer
{
public:
    // Gives a row its fresh key and the copy's stamp.
    using Restamp = std::function<void(I_DbRecord&)>;
    // Called on each test row of the copy.
    using TestMark = std::function<void(I_TestResult&)>;

    // `movedTo`, when given, is the station whose items the runs of a
    // station result name from now on.
    explicit ResultTreeRekeyer(Restamp restamp, const MeterStation* movedTo = nullptr, TestMark markTest = {})
        : restamp(std::move(restamp)), movedTo(movedTo), markTest(std::move(markTest))
    {
    }

    template<typename Run>
    void rekey(Run& run)
    {
        restamp(run);
        ResultTree::walk(run, *this);
    }

    // The walk's visitor.
    template<typename Run>
    bool part(const MeterStationSequenceResult&, Run& run, int slot, const char*)
    {
        if (run.recordKey == 0 && run.results.isEmpty())
            return false;
        if (movedTo)
            ResultTree::name(run, ResultTree::itemOf(*movedTo, run, slot));
        restamp(run);
        return true;
    }
    template<typename Child, typename ParentKey>
    void owned(const I_DbRecord& parent, Child& child, ParentKey parentKey, const char*)
    {
        restamp(child);
        child.*parentKey = parent.recordKey;
        if constexpr (std::is_base_of_v<I_TestResult, Child>) {
            if (markTest)
                markTest(child);
        }
    }
    void embedded(const I_DbRecord&, I_DbRecord& row, const char*)
    {
        if (row.recordKey != 0)
            restamp(row);
    }

private:
    Restamp restamp;
    const MeterStation* movedTo;
    TestMark markTest;
};
