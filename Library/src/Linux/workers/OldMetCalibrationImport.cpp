#include "Linux/workers/OldMetCalibrationImport.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/I_MetrologyEngine.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "Projects/Yarlo/YarloMetrologyStructsOld.h"

#include <QDebug>
#include <QFile>

void OldMetCalibrationImport::run(I_MetrologyEngine& engine, const QString& oldFile, const QString& calibrationFile,
                                  qint32 channels)
{
    const QString oldPath = RootPath::resolve(oldFile);
    QFile file(oldPath);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    // Never more than the record: a longer file's tail is not ours.
    const QByteArray bytes = file.read(qint64(sizeof(ME_CAL_STRUCT)));
    file.close();

    MetCalibration converted;
    ErrorCodeString result = convert(bytes, channels, converted);
    if (result.errorCode == ERR_NONE)
        result = MetCalibrationFile::save(RootPath::resolve(calibrationFile), converted);
    if (result.errorCode != ERR_NONE) {
        qWarning() << Q_FUNC_INFO << "Old calibration" << oldPath << "not converted:" << result.toString();
        return;
    }
    engine.setCalibration(converted, false, {});
    if (!QFile::remove(oldPath))
        qWarning() << Q_FUNC_INFO << "Converted, but cannot remove" << oldPath;
    else
        qInfo() << Q_FUNC_INFO << "Converted old calibration" << oldPath;
}

ErrorCodeString OldMetCalibrationImport::convert(const QByteArray& bytes, qint32 channels, MetCalibration& converted)
{
    // A short file is refused whole: converting the bytes it has would read
    // past its end or make up the rest.
    ME_CAL_STRUCT old;
    ErrorCodeString result = ME_CAL_STRUCT::fromFileBytes(bytes, old);
    if (result.errorCode != ERR_NONE)
        return result;
    const MetCalibration_2_0_1 older = old.toMetCalibrationNew();
    result = older.isValid();
    if (result.errorCode != ERR_NONE)
        return result;
    // The current layout converts the older one from its JSON form.
    converted = MetCalibration(older.toJsonObj());
    if (converted.chan.size() != channels)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Expecting %1 channels").arg(channels));
    for (qint32 c = 0; c < channels; ++c)
        converted.chan[c]._chanIndex = c;
    return converted.isValid();
}
