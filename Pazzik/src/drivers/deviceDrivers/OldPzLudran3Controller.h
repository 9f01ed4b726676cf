#pragma once

#include "Common/structs/Network.h"
#include "Common/structs/Version.h"
#include "drivers/deviceDrivers/PazzikSerialClient.h"

#include <QByteArray>
#include <QString>

// A generator unit that still runs the older software: file upload, its
// network record and its FPGA version.
class OldPzLudran3Controller : public PazzikSerialClient
{
    Q_OBJECT

public:
    explicit OldPzLudran3Controller(QObject* parent = nullptr);

    ErrorCodeString uploadFileProcess(const QString& fileName, const QByteArray& data);
    // The five-byte record: DHCP flag, then the octets in printed order.
    static QByteArray oldNetworkBody(const Network& net);
    static Network networkOfOldBody(const QByteArray& body);
    ErrorCodeString setNetworkOld(const Network& net);
    ErrorCodeString getNetworkOld(Network& net);
    // Three little-endian integers; the low byte of each makes the version.
    ErrorCodeString getFpgaVersion(Version& fpgaRev);
};
