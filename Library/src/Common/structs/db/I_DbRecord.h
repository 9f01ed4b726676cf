#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/KeyValues.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// Base of every keyed row of the database: the row key, who inserted the row
// and when, and whether the row records a deletion. Each record extends the
// JSON form, the row form and the validity check with its own members and
// names its table, which is also its class name.
class I_DbRecord : public I_Jsonable
{
public:
    I_DbRecord() = default;
    // Reads only the keys present with the expected JSON type.
    explicit I_DbRecord(const QJsonValue& json);
    // Reads every base column; a missing one counts as the empty text.
    explicit I_DbRecord(const KeyValues& row);
    ~I_DbRecord() override;

    QJsonValue toJsonVal() const override { return toJsonObj(); }
    virtual QJsonObject toJsonObj() const;
    virtual KeyValues toKeyValues() const;
    // The key check is asked for by whoever is about to save the row.
    virtual ErrorCodeString isValid(bool checkRecordKey) const;
    virtual QString getTableName() const = 0;

    // Code 4 with "Invalid <table> entry - <reason>".
    ErrorCodeString invalidEntry(const QString& reason) const;

    bool operator==(const I_DbRecord& other) const;
    bool operator!=(const I_DbRecord& other) const { return !(*this == other); }

    // 0 until the database layer's key generator gives one.
    qint64 recordKey = 0;
    QString insertedBy;
    QDateTime insertedDateTime;
    bool dirty = false;

protected:
    I_DbRecord(const I_DbRecord&) = default;
    I_DbRecord& operator=(const I_DbRecord&) = default;
};
