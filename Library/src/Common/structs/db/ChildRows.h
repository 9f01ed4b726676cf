#pragma once

#include "Common/structs/jsonable/JsonReadBudget.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonValue>
#include <QVector>

// Child rows (ratio rows, charger ports) arrive inside their parent's JSON
// from peers. A parent takes at most maxRows of them: a longer array is read
// as no rows at all, so the parent fails its own "at least one" rule instead
// of being saved with a part of what was sent.
namespace ChildRows {
constexpr int maxRows = 64;

// Acts only on a JSON array, as the JSON kit's vector reader does; an element
// that is not an object gives a default row.
template<typename Row>
void readJson(const QJsonValue& json, QVector<Row>& rows)
{
    if (!json.isArray())
        return;
    const QJsonArray array = json.toArray();
    rows.clear();
    if (array.size() > maxRows || !JsonReadBudget::take(array.size(), sizeof(Row))) {
        qWarning() << Q_FUNC_INFO << "refused" << array.size() << "rows, more than" << maxRows;
        return;
    }
    rows.reserve(array.size());
    for (const QJsonValue& entry : array)
        rows.append(Row(entry));
}

// Whether `rows` equal `previous` once the previous rows carry `key`: a new
// revision re-keys its rows, and only their content counts as a change.
template<typename Row>
bool sameRowsRekeyed(const QVector<Row>& rows, QVector<Row> previous, qint64 Row::*keyMember, qint64 key)
{
    for (Row& row : previous)
        row.*keyMember = key;
    return rows == previous;
}
}
