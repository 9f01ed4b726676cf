#pragma once

#include "Common/structs/db/I_DbMiniRecord.h"

#include <QVector>

// One ratio a CT type offers, tied to its library entry by ctLibraryKey. Unlike
// an installed CT's row it starts empty, and a primary of 0 is refused.
class CtLibraryRatio : public I_DbMiniRecord
{
public:
    CtLibraryRatio() = default;
    explicit CtLibraryRatio(const QJsonValue& json);
    explicit CtLibraryRatio(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("CtLibraryRatio"); }

    bool operator==(const CtLibraryRatio& other) const;
    bool operator!=(const CtLibraryRatio& other) const { return !(*this == other); }

    qint64 ctLibraryKey = 0;
    qint32 ctRatioIndex = 0;
    double priNoml = 0.0;
    double secNoml = 0.0;
    QString accClass;
    QString burdenClass;
    double ratingFactor = 0.0;
    double maxTestBurden = 0.0;
};

// At most ChildRows::maxRows rows are taken from a received array.
void fromQJsonVal(const QJsonValue& json, QVector<CtLibraryRatio>& rows);
