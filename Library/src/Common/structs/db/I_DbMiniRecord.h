#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/KeyValues.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QString>

// Base of a child row without a key of its own (ratio rows, charger ports): it
// names itself by its parent's key among its own fields, so this base adds no
// key, no column and no rule, and any two bases are equal.
class I_DbMiniRecord : public I_Jsonable
{
public:
    I_DbMiniRecord() = default;
    explicit I_DbMiniRecord(const QJsonValue&) {}
    explicit I_DbMiniRecord(const KeyValues&) {}
    ~I_DbMiniRecord() override;

    QJsonValue toJsonVal() const override { return toJsonObj(); }
    virtual QJsonObject toJsonObj() const { return QJsonObject(); }
    virtual KeyValues toKeyValues() const { return KeyValues(); }
    virtual ErrorCodeString isValid(bool checkRecordKey) const;
    virtual QString getTableName() const = 0;

    bool operator==(const I_DbMiniRecord&) const { return true; }
    bool operator!=(const I_DbMiniRecord&) const { return false; }

protected:
    I_DbMiniRecord(const I_DbMiniRecord&) = default;
    I_DbMiniRecord& operator=(const I_DbMiniRecord&) = default;
};
