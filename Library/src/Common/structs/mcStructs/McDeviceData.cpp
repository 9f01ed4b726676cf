/*
 * Converts a board's identity record to and from JSON, maintains its CRC16 and upgrades records of
 * the first layout in place. The methods work on the object's own bytes, so member offsets matter
 * as much as values. The checksum is not kept up to date by itself: call updateCRC16() after the
 * last change to any other member.
 */
#include "McDeviceData.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/jsonable/JsonConvert.h"

#include <QtEndian>

#include <cstring>

namespace {
// Where the first layout (1.0.0 with a zero patch byte) kept its values.
constexpr int oldBootLoaderAt = 12;
// Each old block spans 40 bytes: 12, 52, 92, 132.
constexpr int oldMainAppAt = 52;
constexpr int oldPartNumberAt = 92;
constexpr int oldSerialNumberAt = 132;
static_assert(oldSerialNumberAt + sizeof(SerialNumber) <= sizeof(McDeviceData), "old layout fits the image");

// Major, minor and build as 32-bit words (low bytes taken), then size and CRC.
McApplicationInfo oldApplication(const uchar* image, int at)
{
    // The old block supplies no name or padding here, so those keep their defaults; the patch
    // letter is always set to r.
    McApplicationInfo info;
    info.appRevName.rev = Version(quint8(qFromLittleEndian<quint32>(image + at)),
                                  quint8(qFromLittleEndian<quint32>(image + at + 4)),
                                  quint8(qFromLittleEndian<quint32>(image + at + 8)), 'r');
    info.appSize = qFromLittleEndian<quint32>(image + at + 12);
    info.appCrc16 = qFromLittleEndian<quint16>(image + at + 16);
    return info;
}
}

// Starts from 0.0.0A rather than the current revision, so JSON without "rev"
// is told apart from a current record.
McDeviceData::McDeviceData(const QJsonValue& json) : rev()
{
    const QJsonObject object = json.toObject();
    if (object.contains(QStringLiteral("rev")))
        rev = Version(object.value(QStringLiteral("rev")));
    if (object.contains(QStringLiteral("bootLoaderInfo")))
        bootLoaderInfo = McApplicationInfo(object.value(QStringLiteral("bootLoaderInfo")));
    if (object.contains(QStringLiteral("mainAppInfo")))
        mainAppInfo = McApplicationInfo(object.value(QStringLiteral("mainAppInfo")));
    if (object.contains(QStringLiteral("partNumber")))
        partNumber = PartNumber(object.value(QStringLiteral("partNumber")));
    if (object.contains(QStringLiteral("serialNumber")))
        serialNumber = SerialNumber(object.value(QStringLiteral("serialNumber")));
    const QByteArray bytes = QByteArray::fromBase64(object.value(QStringLiteral("padding")).toString().toUtf8());
    // Copies at most 786 bytes. Shorter or missing padding leaves the rest zero.
    std::memcpy(padding, bytes.constData(), static_cast<size_t>(qMin(bytes.size(), paddingSize)));
    // Taken as given, not recomputed, so isChecksumValid() can still tell whether the JSON was
    // consistent.
    fromQJsonVal(object.value(QStringLiteral("checkSum")), checkSum);
}

QJsonObject McDeviceData::toJsonObj() const
{
    return {
        {QStringLiteral("rev"), rev.toJsonVal()},
        {QStringLiteral("bootLoaderInfo"), bootLoaderInfo.toJsonObj()},
        {QStringLiteral("mainAppInfo"), mainAppInfo.toJsonObj()},
        {QStringLiteral("partNumber"), partNumber.toJsonVal()},
        {QStringLiteral("serialNumber"), serialNumber.toJsonVal()},
        {QStringLiteral("padding"), paddingToBase64()},
        {QStringLiteral("checkSum"), toQJsonValue(checkSum)},
    };
}

QString McDeviceData::paddingToBase64() const
{
    const QByteArray bytes(reinterpret_cast<const char*>(padding), paddingSize);
    return QString::fromLatin1(bytes.toBase64());
}

void McDeviceData::updateCRC16()
{
    // The length of 1022 stops just before checkSum, so the stored value never feeds into its own
    // calculation.
    checkSum = CRC16(this, crcLength);
}

bool McDeviceData::isChecksumValid() const
{
    return checkSum == CRC16(this, crcLength);
}

void McDeviceData::updateFromPrevRev()
{
    if (rev != Version(1, 0, 0, '\0'))
        return;
    // A copy is needed because the layouts overlap: the new bootLoaderInfo covers bytes 4 to 79,
    // while the old main application starts at 52.
    uchar old[sizeof(McDeviceData)];
    std::memcpy(old, this, sizeof old);
    *this = McDeviceData();
    bootLoaderInfo = oldApplication(old, oldBootLoaderAt);
    mainAppInfo = oldApplication(old, oldMainAppAt);
    std::memcpy(&partNumber, old + oldPartNumberAt, sizeof partNumber);
    std::memcpy(&serialNumber, old + oldSerialNumberAt, sizeof serialNumber);
    // Comes last, since the CRC covers everything copied above.
    updateCRC16();
}

bool McDeviceData::operator==(const McDeviceData& other) const
{
    return std::memcmp(this, &other, sizeof(McDeviceData)) == 0;
}
