#pragma once

#include "Common/structs/db/I_DbMiniRecord.h"

#include <QVector>

// One ratio a VT type offers, tied to its library entry by vtLibraryKey.
// Unlike an installed VT's row, a primary of 0 is refused.
class VtLibraryRatio : public I_DbMiniRecord
{
public:
    VtLibraryRatio() = default;
    explicit VtLibraryRatio(const QJsonValue& json);
    explicit VtLibraryRatio(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("VtLibraryRatio"); }

    bool operator==(const VtLibraryRatio& other) const;
    bool operator!=(const VtLibraryRatio& other) const { return !(*this == other); }

    qint64 vtLibraryKey = 0;
    qint32 vtRatioIndex = 0;
    double priNoml = 200.0;
    double secNoml = 5.0;
    QString accClass = QStringLiteral("0.3");
    QString burdenClass = QStringLiteral("W");
};

// At most ChildRows::maxRows rows are taken from a received array.
void fromQJsonVal(const QJsonValue& json, QVector<VtLibraryRatio>& rows);
