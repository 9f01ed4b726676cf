/*
 * Turns a sequence and the results filed so far into the headings and text rows of the status
 * table. One counter runs on through the iterations of all tests, and comparing it with the number
 * of results decides whether a row shows a result, runs or waits. Nothing is kept between calls.
 */
#include "SequenceStatusRows.h"

#include "ResultCells.h"

QStringList SequenceStatusRows::headers(bool useRegistration)
{
    return {QStringLiteral("INDEX"), QStringLiteral("TAG"), QStringLiteral("STATUS"),
            useRegistration ? QStringLiteral("%REG") : QStringLiteral("%ERR")};
}

QVector<QStringList> SequenceStatusRows::rows(const Sequence& sequence, const QVector<MeterTestResult>& results,
                                              bool useRegistration)
{
    QVector<QStringList> out;
    int r = 0;
    for (const TestSetup& setup : sequence.setups) {
        for (int k = 1; k <= setup.testIterations; ++k, ++r) {
            QString status;
            QString error;
            if (r < results.size()) {
                const MeterTestResult& result = results.at(r);
                if (ResultCells::isSkipped(result.testError)) {
                    status = QStringLiteral("SKIPPED");
                } else {
                    status = !result.testError.isEmpty() ? result.testError
                             : result.passed              ? QStringLiteral("PASS")
                                                          : QStringLiteral("FAIL");
                    // The percent sign stays with registration too: an error of -0.25 reads
                    // 99.750% here.
                    error = ResultCells::fixed3(ResultCells::shownError(result.percentError, useRegistration))
                            + QLatin1Char('%');
                }
            } else {
                // With 2 iterations in the first test, 1 in the second and 1 result so far, row 0
                // shows the result, row 1 is RUNNING and row 2 PENDING.
                status = r == results.size() ? QStringLiteral("RUNNING") : QStringLiteral("PENDING");
            }
            out << QStringList{QString::number(setup.testIndex + 1) + QLatin1Char('-') + QString::number(k),
                               setup.mtTag, status, error};
        }
    }
    return out;
}
