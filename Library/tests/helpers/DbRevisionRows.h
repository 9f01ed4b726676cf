#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/I_DbMiniRecord.h"
#include "Common/structs/db/I_DbRecord.h"

#include <QDateTime>
#include <QTest>

// Rows of the revision model written straight into a test database: each
// record under a chosen key, time and dirty flag, so that a test can lay out
// revisions, corrections, ties and deletion rows exactly.
namespace DbRevisionRows {

// 2024-01-01 00:00 UTC plus `minute` minutes and `ms` milliseconds.
inline QDateTime at(int minute, int ms = 0)
{
    return QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(60 * minute).addMSecs(ms).toLocalTime();
}

template<typename Record>
Record stamped(Record record, qint64 key, int minute, bool dirty = false)
{
    record.recordKey = key;
    record.insertedBy = QStringLiteral("tester");
    record.insertedDateTime = at(minute);
    record.dirty = dirty;
    return record;
}

inline bool store(DatabaseHandle& db, const I_DbRecord& record)
{
    const ErrorCodeString result = db.querySqlite3(DatabaseHandle::genInsertRecordQuery(record));
    if (result.errorCode != 0)
        qWarning() << "store" << record.getTableName() << result.toString();
    return result.errorCode == 0;
}

inline bool store(DatabaseHandle& db, const I_DbMiniRecord& record)
{
    const ErrorCodeString result = db.querySqlite3(DatabaseHandle::genInsertRecordQuery(record));
    if (result.errorCode != 0)
        qWarning() << "store" << record.getTableName() << result.toString();
    return result.errorCode == 0;
}

// A record and its child rows, the children tied to the record's key by `parentKey`.
template<typename Record, typename Child>
bool storeWith(DatabaseHandle& db, const Record& record, QVector<Child> children, qint64 Child::*parentKey)
{
    if (!store(db, record))
        return false;
    for (Child& child : children) {
        child.*parentKey = record.recordKey;
        if (!store(db, child))
            return false;
    }
    return true;
}

}
