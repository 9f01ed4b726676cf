#pragma once

#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/VtRatio.h"

#include <QMetaType>
#include <QVector>

#include <optional>

// One installed voltage transformer with its ratios. Revisable: each save is
// a new row, and the current VT is the newest row that is not dirty with its
// vtSerial. Its row holds no ratios: the database layer stores and loads them
// in table VtRatio under the VT's key.
class Vt : public I_DbRecord
{
public:
    Vt() = default;
    explicit Vt(const QJsonValue& json);
    explicit Vt(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("Vt"); }

    VtRatio getDefaultRatio() const { return getvtRatio(vtDefaultRatioIndex); }
    // The first row with that index, or a default row when there is none.
    VtRatio getvtRatio(qint32 ratioIndex) const;
    // The first row with exactly that nominal pair, or a default row.
    VtRatio getvtRatio(double priNoml, double secNoml) const;
    // Callers that must know whether a ratio exists ask these: a stored row
    // can equal the default row that the lookups above give for "none".
    std::optional<VtRatio> findVtRatio(qint32 ratioIndex) const;
    std::optional<VtRatio> findVtRatio(double priNoml, double secNoml) const;
    // Position in vtRatios (not the ratio index) of the first row with exactly
    // that nominal pair, or -1.
    qint32 getRatioIndex(double priNoml, double secNoml) const;

    bool isSameExceptRatios(const Vt& other) const;
    // A new serial or other ratios; the station editor then asks for a reason.
    bool hasMajorChangeWith(const Vt& other) const;

    bool operator==(const Vt& other) const;
    bool operator!=(const Vt& other) const { return !(*this == other); }

    QString vtSerial;
    QString vtModel;
    QString vtManufacturer;
    qint32 vtDefaultRatioIndex = 0;
    // Stored like the CT's flag, so a reference VT stays one once saved or sent.
    bool isRef = false;
    QString vtNotes;
    bool vtRetired = false;
    qint32 modificationNum = 0;
    QString revReason;
    qint64 previousKey = 0;
    QVector<VtRatio> vtRatios{VtRatio()};
};

Q_DECLARE_METATYPE(Vt)
