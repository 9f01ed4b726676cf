#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/ui/reportCreators/KevaruCtSlots.h"

#include <QMap>

// One CT ratio, burden or ratio-with-burden test of the field tester's
// report: the ratio table with its accuracy plot and error lines, then by
// test type the TCF plots, the ratio-change chart and the measurement tables
// at zero and at maximum burden, or the delta-current chart.
class KevaruRatioBurdenSection
{
public:
    explicit KevaruRatioBurdenSection(KevaruReportContext& context) : m_context(context) {}

    ErrorCodeString draw(const QVector<CtTestResult>& results);

    void drawRatioWithBurdenMeasurementsTable(const QString& headerText, const KevaruCtSlots& ctSlots,
                                              const QVector<CtTestResult>& results, const JArray<double, 3>& burdens);
    static QMap<unsigned char, CtBurdenAndRatioMeasurement>
    getMeasurementsPerPhaseAtBurdenClass(const KevaruCtSlots& ctSlots, const QVector<CtTestResult>& results,
                                         const JArray<double, 3>& burdens);

private:
    bool drawRatioTable(const KevaruCtSlots& ctSlots, const QVector<CtTestResult>& results);
    // A heading in the 12 pt font and a chart below it; `lineHeight` is the
    // step the heading takes.
    template<typename Chart>
    void chartBlock(const QString& heading, double lineHeight, Chart chart);

    KevaruReportContext& m_context;
};
