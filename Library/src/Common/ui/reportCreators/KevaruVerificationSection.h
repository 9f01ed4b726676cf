#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/results/CtTestResult.h"
#include "Common/structs/db/results/VtTestResult.h"
#include "Common/ui/reportCreators/KevaruReportContext.h"

#include <QVector>

// The CT and VT verification tables of one test index, and the
// as-found/as-left table of the meter's accuracy at its four load points.
class KevaruVerificationSection
{
public:
    explicit KevaruVerificationSection(KevaruReportContext& context) : m_context(context) {}

    ErrorCodeString drawCt(const QVector<CtTestResult>& results);
    ErrorCodeString drawVt(const QVector<VtTestResult>& results);
    ErrorCodeString drawAfAl();

private:
    struct Slot
    {
        bool held = false;
        qint32 testIndex = 0;
        qint32 testIteration = 0;
        bool passed = false;
        QString testError;
        qint32 primary = 0;
        qint32 secondary = 0;
    };
    ErrorCodeString drawSlots(const Slot (&ctSlots)[3], const QString& kind);

    KevaruReportContext& m_context;
};
