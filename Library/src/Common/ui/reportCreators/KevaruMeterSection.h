#pragma once

#include "Common/structs/db/results/MeterTestResult.h"
#include "Common/ui/reportCreators/KevaruReportContext.h"

// One meter test of the field tester's report: its heading, then either its
// error line or a table of its figures beside the secondary phasor diagram of
// the snapshot taken with it.
class KevaruMeterSection
{
public:
    explicit KevaruMeterSection(KevaruReportContext& context) : m_context(context) {}

    // Draws the result as a test of that kind (one of the five drawn meter
    // test kinds), which decides the rows, the heading and the space below.
    void draw(const MeterTestResult& result, TestSetup::TestType kind);

private:
    KevaruReportContext& m_context;
};
