/*
 * Decides whether a client's transformer may be used and settles its ratio index. Both checks ask
 * unitRefusal first, then the transformer's own isValid, and only then look at the index, so the
 * first obstacle is the one reported.
 */
#include "workers/TransformerUnderTest.h"

ErrorCodeString TransformerUnderTest::unitRefusal(YarloModel::BORX_TYPE needed, const YarloStatus& status,
                                                  const YarloModel& model)
{
    if (model.borxType() != needed)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid TUT type"));
    if (status.holdAndMeasureMode != YarloStatus::YRL_HAM_IDLE)
        return ErrorCodeString(ERR_WRONG_STATE,
                               QStringLiteral("Device is busy! Cannot set TUT information while test is in progress"));
    return ErrorCodeString();
}

ErrorCodeString TransformerUnderTest::checkCt(const Ct& ct, qint32* ratioIndex, const YarloStatus& status,
                                              const YarloModel& model)
{
    ErrorCodeString refusal = unitRefusal(YarloModel::CurrentComparator, status, model);
    // Validity is examined only when the unit has not refused; otherwise isValid would overwrite
    // the earlier refusal.
    if (refusal.errorCode == ERR_NONE)
        refusal = ct.isValid(false);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    // The default is written back through the pointer, so the caller holds a usable index
    // afterwards. Other indexes are looked up, and a default-constructed ratio means there is
    // none.
    if (*ratioIndex == -1)
        *ratioIndex = ct.ctDefaultRatioIndex;
    else if (ct.getCtRatio(*ratioIndex) == CtRatio())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid ratioIndex"));
    return ErrorCodeString();
}

ErrorCodeString TransformerUnderTest::checkVt(const Vt& vt, qint32* ratioIndex, const YarloStatus& status,
                                              const YarloModel& model)
{
    ErrorCodeString refusal = unitRefusal(YarloModel::VoltageComparator, status, model);
    if (refusal.errorCode == ERR_NONE)
        refusal = vt.isValid(false);
    if (refusal.errorCode != ERR_NONE)
        return refusal;
    if (*ratioIndex == -1)
        *ratioIndex = vt.vtDefaultRatioIndex;
    else if (vt.getvtRatio(*ratioIndex) == VtRatio())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid ratioIndex"));
    return ErrorCodeString();
}
