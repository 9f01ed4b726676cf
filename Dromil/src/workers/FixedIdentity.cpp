/*
 * Fills the identity fields from the program, the kernel, the calibration and the caller's
 * revisions, overwriting them on each call.
 */
#include "workers/FixedIdentity.h"

#include "Common/drivers/BuildStamp.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "workers/DromilVersion.h"

void FixedIdentity::refresh(DromilFixedConfig& fixed, const MetCalibration& cal, const Version& fpgaRev,
                            const Version& schemaRev)
{
    fixed.softwareRev = DromilVersion::software();
    QByteArray release = ComplexSystemCommand::execute(QStringLiteral("uname"), {QStringLiteral("-r")});
    // The output is cut at its first NUL, so no bytes after it reach the text.
    const int nul = release.indexOf('\0');
    if (nul >= 0)
        release.truncate(nul);
    fixed.linuxRev = QString::fromUtf8(release).remove(QStringLiteral("-dirty"), Qt::CaseSensitive);
    fixed.fpgaRev = fpgaRev;
    fixed.deviceModel = cal.model;
    fixed.deviceSerial = cal.serialNo;
    fixed.deviceCalDate = cal.calDate;
    fixed.dbSchemaRev = schemaRev;
    // The stamp is the time this source file was compiled.
    fixed.buildDate = BuildStamp::date(__DATE__ " " __TIME__);
    fixed.buildTime = BuildStamp::time(__DATE__ " " __TIME__);
}
