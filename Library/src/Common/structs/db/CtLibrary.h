#pragma once

#include "Common/structs/db/CtLibraryRatio.h"
#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>
#include <QVector>

// A type of current transformer: model, manufacturer and the ratios the type
// offers. Library entry: the current one is the newest row that is not dirty
// with its ctModel. Its row holds no ratios: they are rows of CtLibraryRatio.
class CtLibrary : public I_DbRecord
{
public:
    CtLibrary() = default;
    explicit CtLibrary(const QJsonValue& json);
    explicit CtLibrary(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("CtLibrary"); }

    bool operator==(const CtLibrary& other) const;
    bool operator!=(const CtLibrary& other) const { return !(*this == other); }

    QString ctModel;
    QString ctManufacturer;
    qint32 ctDefaultRatioIndex = 0;
    QVector<CtLibraryRatio> ctRatios;
};

Q_DECLARE_METATYPE(CtLibrary)
