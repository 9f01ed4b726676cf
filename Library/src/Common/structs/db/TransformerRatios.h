#pragma once

// What CTs, VTs and their library entries share about their ratio rows: the
// lookups, the rules on the list as a whole and the major-change comparison.
// Rows have priNoml and secNoml; their index and key members are passed in.

#include "Common/structs/ErrorCodeString.h"

#include <QString>
#include <QVector>

#include <optional>

namespace TransformerRatios {

// The first row with that ratio index. Empty when there is none: a stored row
// may well equal a default row, so the default row cannot mean "missing".
template<typename Row>
std::optional<Row> findByIndex(const QVector<Row>& rows, qint32 Row::*indexMember, qint32 ratioIndex)
{
    for (const Row& row : rows) {
        if (row.*indexMember == ratioIndex)
            return row;
    }
    return std::nullopt;
}

// The position of the first row with exactly that nominal pair, or -1.
template<typename Row>
qint32 positionByNominal(const QVector<Row>& rows, double priNoml, double secNoml)
{
    for (qint32 i = 0; i < rows.size(); ++i) {
        if (rows.at(i).priNoml == priNoml && rows.at(i).secNoml == secNoml)
            return i;
    }
    return -1;
}

template<typename Row>
std::optional<Row> findByNominal(const QVector<Row>& rows, double priNoml, double secNoml)
{
    const qint32 position = positionByNominal(rows, priNoml, secNoml);
    return position < 0 ? std::nullopt : std::optional<Row>(rows.at(position));
}

// How one kind of record words the rules on its list of rows.
struct ListWording
{
    const char* negativeDefault;
    const char* noRows;
    const char* invalidRow; // followed by the row's own message
    const char* defaultMissing;
};

// CTs and CT library entries word their list rules alike.
constexpr ListWording ctListWording = {"ctDefaultRatioIndex should not be less than 0!",
                                       "There should be at least 1 ct ratio!", "One or more ctRatio is invalid: ",
                                       "ctDefaultRatioIndex not found in ctRatio list!"};

// The reason of the first failing list rule, or an empty text.
template<typename Row>
QString listProblem(const QVector<Row>& rows, qint32 Row::*indexMember, qint32 defaultIndex, bool checkRecordKey,
                    const ListWording& wording)
{
    if (defaultIndex < 0)
        return QString::fromLatin1(wording.negativeDefault);
    if (rows.isEmpty())
        return QString::fromLatin1(wording.noRows);
    bool defaultFound = false;
    for (const Row& row : rows) {
        const ErrorCodeString rowResult = row.isValid(checkRecordKey);
        if (rowResult.errorCode != ERR_NONE)
            return QString::fromLatin1(wording.invalidRow) + rowResult.errorString;
        defaultFound = defaultFound || row.*indexMember == defaultIndex;
    }
    return defaultFound ? QString() : QString::fromLatin1(wording.defaultMissing);
}
}
