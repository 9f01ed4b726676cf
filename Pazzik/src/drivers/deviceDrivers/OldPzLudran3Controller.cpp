#include "OldPzLudran3Controller.h"

#include "drivers/deviceDrivers/Ludran3FileUpload.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OldPzCommands.h"
#include "drivers/deviceDrivers/OLD_PZ_Version.h"

#include <cstring>

namespace {
const Ludran3FileUpload::Commands kOldUpload{OLD_PZ_UPLOAD_FILE_START, OLD_PZ_UPLOAD_FILE_DATA, OLD_PZ_UPLOAD_FILE_END,
                                         100, 100, 1000};
}

OldPzLudran3Controller::OldPzLudran3Controller(QObject* parent)
    : PazzikSerialClient(QStringLiteral("/dev/ttymxc0"), 115200, 92, LUDRAN3_ADDRESS, parent)
{
    setMSleepAfterSendRecieve(5);
}

ErrorCodeString OldPzLudran3Controller::uploadFileProcess(const QString& fileName, const QByteArray& data)
{
    // Ends whatever upload the unit may still be in; its answer does not matter.
    send(OLD_PZ_UPLOAD_FILE_END, 0, QByteArray(2, '\0'), 1000);
    return Ludran3FileUpload::run(*this, kOldUpload, fileName, data);
}

QByteArray OldPzLudran3Controller::oldNetworkBody(const Network& net)
{
    QByteArray body(5, '\0');
    body[0] = char(net.DHCP ? 1 : 0);
    for (int octet = 0; octet < 4; ++octet)
        body[1 + octet] = char(net.ipAddress[3 - octet]);
    return body;
}

Network OldPzLudran3Controller::networkOfOldBody(const QByteArray& body)
{
    if (body.size() != 5)
        return Network();
    return Network(quint8(body[1]), quint8(body[2]), quint8(body[3]), quint8(body[4]), body[0] != 0);
}

ErrorCodeString OldPzLudran3Controller::setNetworkOld(const Network& net)
{
    return send(OLD_PZ_SET_NETWORK, 0, oldNetworkBody(net), 100);
}

ErrorCodeString OldPzLudran3Controller::getNetworkOld(Network& net)
{
    QByteArray reply;
    const ErrorCodeString result = request(OLD_PZ_GET_NETWORK, 0, QByteArray(), reply, 5, 30);
    if (result.errorCode == 0)
        net = networkOfOldBody(reply);
    return result;
}

ErrorCodeString OldPzLudran3Controller::getFpgaVersion(Version& fpgaRev)
{
    QByteArray reply;
    OLD_PZ_Version rev;
    const ErrorCodeString result = request(OLD_PZ_GET_FPGA_VERSION, 0, QByteArray(), reply, int(sizeof rev), 30);
    if (result.errorCode != 0)
        return result;
    std::memcpy(&rev, reply.constData(), sizeof rev);
    fpgaRev = Version(quint8(rev.nMajor), quint8(rev.nMinor), quint8(rev.nRevision), 'r');
    return result;
}
