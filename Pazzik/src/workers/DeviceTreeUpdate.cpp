/*
 * Picks the device tree resource for a model, copies it to a temporary file, compares that with
 * the installed volume and writes the volume only on a difference. The result tells the caller
 * whether a restart is needed; nothing here restarts the unit.
 */
#include "workers/DeviceTreeUpdate.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString DeviceTreeUpdate::volume = QStringLiteral("/dev/ubi0_1");
const QString DeviceTreeUpdate::temporaryTree = QStringLiteral("/tmp/deviceTree.dtb");

namespace {
const QString treePrefix = QStringLiteral(":/resources/deviceTrees/imx7d-colibri-ORVANE_");
constexpr int diffFound = 1;
}

QString DeviceTreeUpdate::resourceOf(const QString& model, const QString& nameRevision)
{
    if (model == QLatin1String("Ludran1") || model == QLatin1String("Ludran3") || model == QLatin1String("Ludran4"))
        return treePrefix + model + QStringLiteral(".dtb");
    // This model needs a matching name revision as well: "A" gives the tree ending in
    // "Ludran2_RevA.dtb", while "B" gives an empty name and run then does nothing.
    if (model == QLatin1String("Ludran2") && (nameRevision == QLatin1String("A") || nameRevision == QLatin1String("P")))
        return treePrefix + QStringLiteral("Ludran2_Rev") + nameRevision + QStringLiteral(".dtb");
    return QString();
}

ErrorCodeString DeviceTreeUpdate::run(const QString& model, const QString& nameRevision)
{
    const QString resource = resourceOf(model, nameRevision);
    if (resource.isEmpty())
        return ErrorCodeString();
    const QString copy = RootPath::resolve(temporaryTree);
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // QFile::copy does not overwrite, so a file left by an earlier run would otherwise be compared
    // and installed in place of the resource.
    QFile::remove(copy);
    QFile::copy(resource, copy);
    // Only a difference found counts: a comparison that cannot run leaves
    // the installed tree as it is.
    int compared = 0;
    const QByteArray differences =
        ComplexSystemCommand::execute(QStringLiteral("diff"), {copy, RootPath::resolve(volume)}, &compared);
    ErrorCodeString result;
    // diff exits with 0 for equal, 1 for different and a higher value for trouble; only the first
    // two can lead to a write, the first only when there was output.
    if (compared == diffFound || (compared == 0 && !differences.isEmpty())) {
        int written = 0;
        ComplexSystemCommand::execute(QStringLiteral("ubiupdatevol"), {RootPath::resolve(volume), copy}, &written);
        if (written == 0) {
            result = ErrorCodeString(ERR_CORE_REBOOT_NEEDED, QStringLiteral("Reboot required. Shutting down..."));
        } else {
            result = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to update the device tree"));
            qCritical().noquote() << Q_FUNC_INFO << result.toString();
        }
    }
    QFile::remove(copy);
    return result;
}
