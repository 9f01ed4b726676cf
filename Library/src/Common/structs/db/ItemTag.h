#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// One link of a tag name to one item, given by the kind of item and the
// item's identifying text.
class ItemTag : public I_DbRecord
{
public:
    // Equipment kinds are named by their table, sequence kinds by their device type.
    enum TagType : qint32 {
        TagTypeUnknown = -1,
        TagTypeMeter = 0,
        TagTypeCt = 1,
        TagTypeVt = 2,
        TagTypeMeterStation = 3,
        TagTypeCharger = 4,
        TagTypeSequencePzThreePhase = 5,
        TagTypeSequencePzSeriesParallel = 6,
        TagTypeSequenceKevaru = 7,
        TagTypeSequenceDromil = 8,
    };

    ItemTag() = default;
    explicit ItemTag(const QJsonValue& json);
    explicit ItemTag(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("ItemTag"); }

    // Empty for a value outside the table.
    static QString toTagTypeString(const TagType& type);
    // TagTypeUnknown for a text that names no kind.
    static TagType toTagType(const QString& text);

    bool operator==(const ItemTag& other) const;
    bool operator!=(const ItemTag& other) const { return !(*this == other); }

    QString tagName;
    TagType itemType = TagTypeUnknown;
    QString itemId;
};

QString toQString(ItemTag::TagType type);
void fromQString(const QString& text, ItemTag::TagType& type);
QJsonValue toQJsonValue(ItemTag::TagType type);
void fromQJsonVal(const QJsonValue& json, ItemTag::TagType& type);

Q_DECLARE_METATYPE(ItemTag)
