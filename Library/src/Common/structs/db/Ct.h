#pragma once

#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>
#include <QVector>

#include <optional>

// One installed current transformer with its ratios. Revisable: each save is
// a new row, and the current CT is the newest row that is not dirty with its
// ctSerial. Its row holds no ratios: the database layer stores and loads them
// in table CtRatio under the CT's key.
class Ct : public I_DbRecord
{
public:
    Ct() = default;
    explicit Ct(const QJsonValue& json);
    explicit Ct(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("Ct"); }

    // The first row with that index, or a default row when there is none.
    CtRatio getCtRatio(qint32 ratioIndex) const;
    // The first row with exactly that nominal pair, or a default row.
    CtRatio getCtRatio(double priNoml, double secNoml) const;
    CtRatio getDefaultRatio() const { return getCtRatio(ctDefaultRatioIndex); }
    // Callers that must know whether a ratio exists ask these: a stored row
    // can equal the default row that the lookups above give for "none".
    std::optional<CtRatio> findCtRatio(qint32 ratioIndex) const;
    std::optional<CtRatio> findCtRatio(double priNoml, double secNoml) const;
    // Position in ctRatios (not the ratio index) of the first row with exactly
    // that nominal pair, or -1.
    qint32 getRatioIndex(double priNoml, double secNoml) const;

    bool isSameExceptRatios(const Ct& other) const;
    // A new serial or other ratios; the station editor then asks for a reason.
    bool hasMajorChangeWith(const Ct& other) const;

    bool operator==(const Ct& other) const;
    bool operator!=(const Ct& other) const { return !(*this == other); }

    QString ctSerial;
    QString ctModel;
    QString ctManufacturer;
    qint32 ctDefaultRatioIndex = 0;
    bool isRef = false;
    bool ctRetired = false;
    QString ctNotes;
    qint32 modificationNum = 0;
    QString revReason;
    qint64 previousKey = 0;
    QVector<CtRatio> ctRatios{CtRatio()};
};

Q_DECLARE_METATYPE(Ct)
