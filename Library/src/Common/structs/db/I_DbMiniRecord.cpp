#include "I_DbMiniRecord.h"

I_DbMiniRecord::~I_DbMiniRecord() = default;

ErrorCodeString I_DbMiniRecord::isValid(bool) const
{
    return ErrorCodeString();
}
