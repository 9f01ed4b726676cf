#include "workers/PowerLineCapture.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

#include <QDir>

const QString PowerLineCapture::tool = QStringLiteral("/tmp/plc/tcpdump");

void PowerLineCapture::restart(const QString& folder, const QString& logStartText)
{
    stop();
    const QString file = QDir(RootPath::resolve(folder)).absolutePath() + QStringLiteral("/Pcap_") + logStartText
                         + QStringLiteral(".pcap");
    processId = PlatformFactory::get()->commandRunner().startWithId(
        RootPath::resolve(tool),
        {QStringLiteral("-i"), QStringLiteral("eth1"), QStringLiteral("-s"), QStringLiteral("65535"), QStringLiteral("-w"), file});
}

void PowerLineCapture::stop()
{
    if (processId <= 0)
        return;
    PlatformFactory::get()->commandRunner().stop(processId, RootPath::resolve(tool));
    processId = -1;
}
