#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>

// The keys and the one stamp of a save on a sequence result and its test
// results: a key where a record has none (the result's id is its key), each
// test linked to its result. Records that have a key keep it, so a second
// save stores the same rows under the same keys.
class SequenceResultStamp
{
public:
    using KeyMaker = std::function<qint64()>;

    SequenceResultStamp(const QString& user, const QDateTime& when, KeyMaker newKey)
        : user(user), when(when), newKey(std::move(newKey))
    {
    }

    // resultKey is the test result's member that names its sequence result.
    template<typename Result, typename ResultKey>
    void stamp(Result& result, ResultKey resultKey) const
    {
        if (result.recordKey == 0) {
            result.recordKey = newKey();
            result.sequenceResultId = QString::number(result.recordKey);
        }
        row(result);
        for (auto& test : result.results) {
            if (test.recordKey == 0)
                test.recordKey = newKey();
            test.*resultKey = result.recordKey;
            row(test);
        }
    }

    void row(I_DbRecord& record) const;

private:
    QString user;
    QDateTime when;
    KeyMaker newKey;
};
