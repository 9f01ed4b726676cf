#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/staticStructs/YarloModel.h"
#include "Projects/Yarlo/YarloStatus.h"

// The transformer a client names for the comparison: refused on a
// comparator of the other type, during a run, or when it or its ratio is
// invalid; ratio -1 is its default ratio.
class TransformerUnderTest
{
public:
    TransformerUnderTest() = delete;

    static ErrorCodeString checkCt(const Ct& ct, qint32* ratioIndex, const YarloStatus& status, const YarloModel& model);
    static ErrorCodeString checkVt(const Vt& vt, qint32* ratioIndex, const YarloStatus& status, const YarloModel& model);

private:
    static ErrorCodeString unitRefusal(YarloModel::BORX_TYPE needed, const YarloStatus& status, const YarloModel& model);
};
