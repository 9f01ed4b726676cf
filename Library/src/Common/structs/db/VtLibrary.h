#pragma once

#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/VtLibraryRatio.h"

#include <QMetaType>
#include <QVector>

// A type of voltage transformer: model, manufacturer and the ratios the type
// offers. Library entry: the current one is the newest row that is not dirty
// with its vtModel. Its row holds no ratios: they are rows of VtLibraryRatio.
// Its messages speak of pt (potential transformer) ratios.
class VtLibrary : public I_DbRecord
{
public:
    VtLibrary() = default;
    explicit VtLibrary(const QJsonValue& json);
    explicit VtLibrary(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("VtLibrary"); }

    bool operator==(const VtLibrary& other) const;
    bool operator!=(const VtLibrary& other) const { return !(*this == other); }

    QString vtModel;
    QString vtManufacturer;
    qint32 vtDefaultRatioIndex = 0;
    QVector<VtLibraryRatio> vtRatios;
};

Q_DECLARE_METATYPE(VtLibrary)
