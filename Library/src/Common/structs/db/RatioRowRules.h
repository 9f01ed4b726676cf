#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "Common/structs/staticStructs/CtBurdenClass.h"
#include "Common/structs/staticStructs/VtAccuracyClass.h"
#include "Common/structs/staticStructs/VtBurdenClass.h"

#include <QString>
#include <QVector>

// The rules every CT and VT ratio row applies, in their order, each kind of
// row with its own wording. Rows have priNoml, secNoml, accClass and
// burdenClass; CT rows also ctRatioIndex, ratingFactor and maxTestBurden, VT
// rows vtRatioIndex. Values that are not numbers fail none of the numeric rules.
namespace RatioRowRules {

struct Wording
{
    const char* keyZero;
    const char* indexNegative;
    // Library rows refuse a primary of 0; installed transformers accept it.
    bool zeroPrimaryFails;
    const char* primary;
    const char* secondary;
};

// Key (only with the key check), index, primary and secondary nominal: the
// reason of the first that fails, or an empty text.
QString keyAndNominalProblem(const Wording& wording, bool checkRecordKey, qint64 key, qint32 ratioIndex,
                             double priNoml, double secNoml);

// Exact, case-sensitive names.
QString classProblem(const QString& accClass, const QVector<QString>& accuracyNames, const QString& burdenClass,
                     const QVector<QString>& burdenNames);

// The two rules only CT rows have.
QString ctLimitsProblem(double ratingFactor, double maxTestBurden);

// Code 4 with the reason as it stands, or success for an empty reason.
ErrorCodeString toResult(const QString& reason);

template<typename Row>
ErrorCodeString checkCtRow(const Row& row, const Wording& wording, bool checkRecordKey, qint64 key)
{
    QString reason = keyAndNominalProblem(wording, checkRecordKey, key, row.ctRatioIndex, row.priNoml, row.secNoml);
    if (reason.isEmpty())
        reason = classProblem(row.accClass, CtAccuracyClass::allAccuracyClassNames, row.burdenClass,
                              CtBurdenClass::allBurdenClassNames);
    if (reason.isEmpty())
        reason = ctLimitsProblem(row.ratingFactor, row.maxTestBurden);
    return toResult(reason);
}

template<typename Row>
ErrorCodeString checkVtRow(const Row& row, const Wording& wording, bool checkRecordKey, qint64 key)
{
    QString reason = keyAndNominalProblem(wording, checkRecordKey, key, row.vtRatioIndex, row.priNoml, row.secNoml);
    if (reason.isEmpty())
        reason = classProblem(row.accClass, VtAccuracyClass::allAccuracyClassNames, row.burdenClass,
                              VtBurdenClass::allBurdenClassNames);
    return toResult(reason);
}
}
