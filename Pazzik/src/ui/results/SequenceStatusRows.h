#pragma once

#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/results/MeterTestResult.h"

#include <QStringList>
#include <QVector>

// The rows of the running sequence's status table: one per iteration of
// every test, in run order, which is the order the core files the results
// in; the n-th row shows the n-th result, the next row runs, the rest wait.
class SequenceStatusRows
{
public:
    SequenceStatusRows() = delete;

    static QStringList headers(bool useRegistration);
    static QVector<QStringList> rows(const Sequence& sequence, const QVector<MeterTestResult>& results,
                                     bool useRegistration);
};
