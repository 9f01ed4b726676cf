#pragma once

#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/Version.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

struct McDeviceData;
struct McSwRevName;

// What a program keeps about one microcontroller board: the identity record's
// firmware entries and numbers, and what the running firmware reports.
class SerialMcDeviceInfo : public I_Jsonable
{
public:
    SerialMcDeviceInfo() = default;
    explicit SerialMcDeviceInfo(quint8 addr);
    SerialMcDeviceInfo(quint8 addr, const McDeviceData& device, const McSwRevName& running);
    explicit SerialMcDeviceInfo(const QJsonValue& json);

    QJsonObject toJsonObj() const;
    QJsonValue toJsonVal() const override { return toJsonObj(); }

    bool operator==(const SerialMcDeviceInfo& other) const;
    bool operator!=(const SerialMcDeviceInfo& other) const { return !(*this == other); }

    quint8 addr = 0; // bus address
    Version bootLoaderVersion;
    QString bootLoaderSwName;
    Version mainAppVersion;
    QString mainAppSwName;
    PartNumber partNumber;
    SerialNumber serialNumber;
    Version runningAppVersion;
    QString runningAppSwName;
};

Q_DECLARE_METATYPE(SerialMcDeviceInfo)
