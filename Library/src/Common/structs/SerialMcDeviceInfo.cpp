/*
 * Gathers one board's address, firmware entries, numbers and running firmware into a record and
 * moves it to and from JSON. The identity record supplies the boot loader and main application
 * entries, while the running pair comes from a separate argument. The JSON constructor,
 * toJsonObj() and operator== each list the same nine fields, so a new field has to be added to all
 * three.
 */
#include "SerialMcDeviceInfo.h"

#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/mcStructs/McDeviceData.h"

// All but the address keep their defaults, so the three versions read 0.0.0A and the names are
// empty.
SerialMcDeviceInfo::SerialMcDeviceInfo(quint8 addr) : addr(addr) {}

// The running pair is not checked against the main application entry; the two may differ.
SerialMcDeviceInfo::SerialMcDeviceInfo(quint8 addr, const McDeviceData& device, const McSwRevName& running)
    : addr(addr),
      bootLoaderVersion(device.bootLoaderInfo.appRevName.rev),
      bootLoaderSwName(device.bootLoaderInfo.appRevName.getSwName()),
      mainAppVersion(device.mainAppInfo.appRevName.rev),
      mainAppSwName(device.mainAppInfo.appRevName.getSwName()),
      partNumber(device.partNumber),
      serialNumber(device.serialNumber),
      runningAppVersion(running.rev),
      runningAppSwName(running.getSwName())
{
}

SerialMcDeviceInfo::SerialMcDeviceInfo(const QJsonValue& json)
{
    // A value that is not an object gives an empty one, so no key is found and the defaults stay.
    const QJsonObject object = json.toObject();
    // Record readers replace their target even from a missing key.
    const auto readPresent = [&object](const QString& key, auto& field) {
        // An object holding just "addr": 5 changes addr alone. Without this test the missing
        // versions and numbers would be replaced instead of keeping their defaults.
        if (object.contains(key))
            fromQJsonVal(object.value(key), field);
    };
    readPresent(QStringLiteral("addr"), addr);
    readPresent(QStringLiteral("bootLoaderVersion"), bootLoaderVersion);
    readPresent(QStringLiteral("bootLoaderSwName"), bootLoaderSwName);
    readPresent(QStringLiteral("mainAppVersion"), mainAppVersion);
    readPresent(QStringLiteral("mainAppSwName"), mainAppSwName);
    readPresent(QStringLiteral("partNumber"), partNumber);
    readPresent(QStringLiteral("serialNumber"), serialNumber);
    readPresent(QStringLiteral("runningAppVersion"), runningAppVersion);
    readPresent(QStringLiteral("runningAppSwName"), runningAppSwName);
}

QJsonObject SerialMcDeviceInfo::toJsonObj() const
{
    return {
        {QStringLiteral("addr"), toQJsonValue(addr)},
        {QStringLiteral("bootLoaderVersion"), toQJsonValue(bootLoaderVersion)},
        {QStringLiteral("bootLoaderSwName"), bootLoaderSwName},
        {QStringLiteral("mainAppVersion"), toQJsonValue(mainAppVersion)},
        {QStringLiteral("mainAppSwName"), mainAppSwName},
        {QStringLiteral("partNumber"), toQJsonValue(partNumber)},
        {QStringLiteral("serialNumber"), toQJsonValue(serialNumber)},
        {QStringLiteral("runningAppVersion"), toQJsonValue(runningAppVersion)},
        {QStringLiteral("runningAppSwName"), runningAppSwName},
    };
}

bool SerialMcDeviceInfo::operator==(const SerialMcDeviceInfo& other) const
{
    // The part and serial numbers compare by their text, the versions by their bytes.
    return addr == other.addr && bootLoaderVersion == other.bootLoaderVersion
           && bootLoaderSwName == other.bootLoaderSwName && mainAppVersion == other.mainAppVersion
           && mainAppSwName == other.mainAppSwName && partNumber == other.partNumber
           && serialNumber == other.serialNumber && runningAppVersion == other.runningAppVersion
           && runningAppSwName == other.runningAppSwName;
}
