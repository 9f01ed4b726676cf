#pragma once

#include "Common/structs/db/I_DbMiniRecord.h"

#include <QVector>

// One ratio (tap) of a current transformer, tied to its CT by ctKey. The CT's
// ctDefaultRatioIndex names one of its rows by ctRatioIndex.
class CtRatio : public I_DbMiniRecord
{
public:
    CtRatio() = default;
    explicit CtRatio(const QJsonValue& json);
    explicit CtRatio(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("CtRatio"); }

    bool operator==(const CtRatio& other) const;
    bool operator!=(const CtRatio& other) const { return !(*this == other); }

    qint64 ctKey = 0;
    qint32 ctRatioIndex = 0;
    double priNoml = 0.0;
    double secNoml = 5.0;
    QString accClass = QStringLiteral("0.3");
    QString burdenClass = QStringLiteral("0.2");
    double ratingFactor = 4.0;
    double maxTestBurden = 1.0;
};

// At most ChildRows::maxRows rows are taken from a received array.
void fromQJsonVal(const QJsonValue& json, QVector<CtRatio>& rows);
