#pragma once

#include "Common/ui/reportCreators/KevaruReportContext.h"

// Page 1 of the field tester's report: device, station, meter, CT, VT and
// test-session information as a form of boxes; ends by starting page 2.
class KevaruFirstPage
{
public:
    explicit KevaruFirstPage(KevaruReportContext& context) : m_context(context) {}

    void draw();

private:
    KevaruReportContext& m_context;
};
