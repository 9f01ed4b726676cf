#include "Common/structs/db/results/SequenceResultStamp.h"

void SequenceResultStamp::row(I_DbRecord& record) const
{
    record.insertedBy = user;
    record.insertedDateTime = when;
}
