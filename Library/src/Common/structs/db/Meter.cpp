#include "Meter.h"

#include "Common/drivers/ImageSignature.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/db/MeterRules.h"
#include "Common/structs/db/RecordFields.h"
#include "Common/structs/staticStructs/MeterClassInfo.h"

#include <QDebug>
#include <QRegularExpression>

namespace {
constexpr auto meterFields = std::make_tuple(recordField("meterSerial", &Meter::meterSerial),
                                             recordField("meterForm", &Meter::meterForm),
                                             recordField("meterBase", &Meter::meterBase),
                                             recordField("meterVoltage", &Meter::meterVoltage),
                                             recordField("meterKh", &Meter::meterKh),
                                             recordField("meterKt", &Meter::meterKt),
                                             recordField("meterClass", &Meter::meterClass),
                                             recordField("meterTA", &Meter::meterTA),
                                             recordField("meterAccuracyClass", &Meter::meterAccuracyClass),
                                             recordField("multiplier", &Meter::multiplier),
                                             recordField("meterModel", &Meter::meterModel),
                                             recordField("meterManufacturer", &Meter::meterManufacturer),
                                             recordField("meterCatalogNum", &Meter::meterCatalogNum),
                                             recordField("meterUtilitySerial", &Meter::meterUtilitySerial),
                                             recordField("meterComSerial", &Meter::meterComSerial),
                                             recordField("hasDemand", &Meter::hasDemand),
                                             recordField("hasKYZ", &Meter::hasKYZ),
                                             recordField("isBidirectional", &Meter::isBidirectional),
                                             recordField("vectorialArithmatic", &Meter::vectorialArithmatic),
                                             recordField("meterNotes", &Meter::meterNotes),
                                             recordField("meterRetired", &Meter::meterRetired),
                                             recordField("meterFunctionalityCode", &Meter::meterFunctionalityCode),
                                             recordField("defaultSequence", &Meter::defaultSequence),
                                             recordField("modificationNum", &Meter::modificationNum),
                                             recordField("revReason", &Meter::revReason),
                                             recordField("previousKey", &Meter::previousKey));
// Read from JSON on its own, with the size limit.
constexpr auto imageField = std::make_tuple(recordField("meterImage", &Meter::meterImage));
constexpr auto allFields = std::tuple_cat(meterFields, imageField);

// Base64 text longer than this holds more than maxImageBytes.
constexpr int maxImageText = (Meter::maxImageBytes + 2) / 3 * 4;

void readImage(const QJsonObject& object, QByteArray& image)
{
    const QJsonValue json = object.value(QStringLiteral("meterImage"));
    if (json.isString() && json.toString().size() > maxImageText) {
        qWarning() << Q_FUNC_INFO << "picture of" << json.toString().size() << "Base64 characters cut at the limit";
        // Four more characters decode to more than the limit, which validation then refuses.
        fromQJsonVal(QJsonValue(json.toString().left(maxImageText + 4)), image);
        return;
    }
    fromQJsonVal(json, image);
}
}

Meter::Meter(uint8_t form)
{
    const MeterFormInfo info(form);
    meterForm = info.form();
    meterBase = QStringLiteral("S");
    meterVoltage = info.voltage();
    meterKh = info.kh();
    meterKt = info.kh();
    meterClass = info.meterClass();
    meterTA = MeterClassInfo::getMeterClass(double(meterClass)).FL();
}

Meter::Meter(const MeterLibrary& entry)
{
    meterForm = entry.meterForm;
    meterBase = entry.meterBase;
    meterVoltage = entry.meterVoltage;
    meterKh = entry.meterKh;
    meterKt = entry.meterKt;
    meterClass = entry.meterClass;
    meterTA = entry.meterTA;
    meterAccuracyClass = entry.meterAccuracyClass;
    multiplier = entry.multiplier;
    meterModel = entry.meterModel;
    meterManufacturer = entry.meterManufacturer;
    meterCatalogNum = entry.meterCatalogNum;
    hasDemand = entry.hasDemand;
    hasKYZ = entry.hasKYZ;
    isBidirectional = entry.isBidirectional;
    vectorialArithmatic = entry.vectorialArithmatic;
    meterFunctionalityCode = entry.meterFunctionalityCode;
}

Meter::Meter(const QJsonValue& json) : I_DbRecord(json)
{
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, meterFields);
    readImage(object, meterImage);
}

Meter::Meter(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, allFields);
}

QJsonObject Meter::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, allFields);
    return object;
}

KeyValues Meter::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, allFields);
    return row;
}

ErrorCodeString Meter::isValid(bool checkRecordKey) const
{
    // Anchored on the whole text: "$" alone would let a final line break through.
    static const QRegularExpression alphanumeric(QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9]+")));
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    if (checkRecordKey && meterSerial.isEmpty())
        return invalidEntry(QStringLiteral("Serial number cannot be empty!"));
    const QString unknownForm = QStringLiteral("Invalid Meter - Unknown meter form!");
    if (const QString reason = MeterRules::nameplateProblem(*this, unknownForm); !reason.isEmpty())
        return invalidEntry(reason);
    if (!MeterRules::isSupportedAccuracyClass(meterAccuracyClass))
        return invalidEntry(QStringLiteral("Unsupported Meter accuracy class"));
    if (!meterFunctionalityCode.isEmpty() && !alphanumeric.match(meterFunctionalityCode).hasMatch())
        return invalidEntry(QStringLiteral("Meter Functionality Code should only contain Alphanumeric characters"));
    if (const QString reason = MeterRules::multiplierProblem(multiplier); !reason.isEmpty())
        return invalidEntry(reason);
    if (meterImage.size() > maxImageBytes)
        return invalidEntry(QStringLiteral("Meter picture cannot be larger than %1 bytes!").arg(maxImageBytes));
    if (!meterImage.isEmpty() && !ImageSignature::isImage(meterImage))
        return invalidEntry(QStringLiteral("Meter picture is not a PNG, JPEG, GIF or BMP image!"));
    return ErrorCodeString();
}

bool Meter::hasMajorChangeWith(const Meter& other) const
{
    return meterSerial != other.meterSerial || meterForm != other.meterForm;
}

bool Meter::operator==(const Meter& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, allFields);
}
