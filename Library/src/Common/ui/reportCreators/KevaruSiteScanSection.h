#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/ui/reportCreators/KevaruReportContext.h"

// The site scan of the field tester's report: the "Site Measurements" table,
// the secondary and primary phasor diagrams side by side and the "Power"
// table, from the last scan that ended without error.
class KevaruSiteScanSection
{
public:
    explicit KevaruSiteScanSection(KevaruReportContext& context) : m_context(context) {}

    ErrorCodeString draw();

private:
    KevaruReportContext& m_context;
};
