#pragma once

#include "Common/structs/db/I_DbMiniRecord.h"

#include <QVector>

// One ratio (tap) of a voltage transformer, tied to its VT by vtKey. The VT's
// vtDefaultRatioIndex names one of its rows by vtRatioIndex.
class VtRatio : public I_DbMiniRecord
{
public:
    VtRatio() = default;
    explicit VtRatio(const QJsonValue& json);
    explicit VtRatio(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("VtRatio"); }

    bool operator==(const VtRatio& other) const;
    bool operator!=(const VtRatio& other) const { return !(*this == other); }

    qint64 vtKey = 0;
    qint32 vtRatioIndex = 0;
    double priNoml = 0.0;
    double secNoml = 120.0;
    QString accClass = QStringLiteral("0.3");
    QString burdenClass = QStringLiteral("W");
};

// At most ChildRows::maxRows rows are taken from a received array.
void fromQJsonVal(const QJsonValue& json, QVector<VtRatio>& rows);
