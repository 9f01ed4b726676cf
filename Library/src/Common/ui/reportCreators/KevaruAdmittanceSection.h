#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/KeyValues.h"
#include "Common/ui/reportCreators/KevaruReportContext.h"

#include <QVector>

// The admittance history of the station's CTs: a table of the stored runs,
// newest first, on the left half and a plot against the test date, oldest on
// the left, on the right half, under the current test's heading and errors.
// Dates are shown in the instrument's local time like every other date of the
// report.
class KevaruAdmittanceSection
{
public:
    explicit KevaruAdmittanceSection(KevaruReportContext& context) : m_context(context) {}

    ErrorCodeString draw(const QVector<KeyValues>& historicalAdmResults);
    void drawAdmittancePlotter(const QVector<KeyValues>& results);

private:
    KevaruReportContext& m_context;
};
