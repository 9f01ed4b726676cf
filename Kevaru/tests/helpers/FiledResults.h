#pragma once

#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QStringList>

// The results a station's sequence result has filed, meter tests first, then
// CT and VT tests phase by phase, then site scans, each as
// "index.iteration.phase" and "pass", "fail" or its error.
inline QStringList filedResults(const MeterStationSequenceResult& tree)
{
    QStringList filed;
    const auto add = [&](const auto& r, int phase) {
        const QString verdict = !r.testError.isEmpty() ? r.testError
                                : r.passed                ? QStringLiteral("pass")
                                                          : QStringLiteral("fail");
        filed << QStringLiteral("%1.%2.%3 %4").arg(r.testIndex).arg(r.testIteration).arg(phase).arg(verdict);
    };
    for (const MeterTestResult& r : tree.meterSequenceResult.results)
        add(r, 0);
    for (int p = 0; p < 3; ++p) {
        for (const CtTestResult& r : tree.ctSequenceResult[p].results)
            add(r, p);
        for (const VtTestResult& r : tree.vtSequenceResult[p].results)
            add(r, p);
    }
    for (const SiteScanTestResult& r : tree.ssResults)
        add(r, 0);
    return filed;
}
